#pragma once
// anabatch's pieces: the options, the file's run through the program's interface as its
// load and analyse buttons would, on a canvas that draws nothing, and its JSON line.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_verdict.h"
#include "programs/registry.h"

namespace anabatch {

struct Options {
    std::string limit = "100";  // ana9x9's limit box
    bool save = false;
    std::string saveFolder;  // empty: the program's own under ~/解析
    bool saveFolderGiven = false;
    long long abortAfterChecks = 0;  // large family: the abort pressed after that check
    double maxSeconds = 0;           // the abort pressed once a run took that long; 0: never
    bool exact = false;              // the exact verdict beside the program's analysis
    bool exactOnly = false;          // the exact verdict alone
    int exactCap = 2;
    bool fixedCells = false;  // the exact verdict also finds the cells fixed in every solution
    bool suggest = false;     // the maker's questions beside the exact verdict
    bool redundant = false;
    bool conflict = false;
};

// What anabatch reads: a puzzle file, or a line of --strings, which stays in memory.
struct Input {
    std::string path;                 // the file read
    std::string shown;                // the name its line gives
    std::optional<std::string> text;  // the line of --strings, read in place of a file
};

// --max-seconds for one line: the run and the exact verdict together, counted from the
// line's start; the run looks at it after each check. Without a bound the clock is never
// read.
class Deadline {
  public:
    explicit Deadline(double seconds);
    // True at the first look past the bound, when the abort is to be pressed.
    bool due();
    bool passed() const { return m_passed; }
    // The seconds left of the bound, 0 once past it; unbounded: infinity.
    double remaining() const;

  private:
    bool m_bounded;
    bool m_passed = false;
    std::chrono::steady_clock::time_point m_at;
};

// One file or line through a freshly made program: its JSON line.
std::string analyseFile(const ana::ProgramRecord& program, const Options& o, const Input& in);

// A line of --strings as the bytes of the program's puzzle file, as read by the same
// reader (ana::fileLineForm); the large programs' header line left out is five spaces.
// A failure with the reader's reason for a line that is no such file.
ana::Result<std::string> puzzleFileFromText(const ana::ProgramRecord& program,
                                            std::string_view text);

// The maker's answers for the exact verdict's object of a decided verdict, each field with
// its leading comma: "differ" for several solutions, and as the options ask "suggest",
// "redundant", or "suspects" and "conflict"; each question has what the deadline left.
std::string makerFields(const ana::exact::Puzzle& puzzle, const ana::exact::Verdict& v,
                        const Options& o, const Deadline& deadline);

// The exact verdict beside a run, for its line.
struct ExactBeside {
    std::string json;           // the verdict's JSON object, empty when it did not run
    std::optional<bool> agree;  // whether the two verdicts mean the same, where told
};

// The JSON line of an analysed file: the run's result (its labels as the window shows
// them), and of a file that could not be read.
std::string resultLine(const std::string& path, const ana::RunResult& run, int side,
                       const ExactBeside& exact = {});
std::string errorLine(const std::string& path, const std::string& reason);
// The line of the exact verdict alone.
std::string exactLine(const std::string& path, const std::string& exact);
// A file whose colouring the analyse button refuses, with the message it shows.
std::string refusedLine(const std::string& path, const std::string& message);

// JSON pieces of the lines.
std::string jsonString(const std::string& s);
// Rows of N file characters as a JSON array.
std::string jsonRows(const std::string& cells, int side);

// Splits a save folder into root and folder, as the programs keep them.
void splitSaveFolder(const std::string& folder, std::string& root, std::string& saveFolder);

}  // namespace anabatch
