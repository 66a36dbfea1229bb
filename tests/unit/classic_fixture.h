#pragma once
// Shared helpers of the engine tests: puzzles as 81-character lines ('.' or '0' empty),
// a fresh model with a temporary save folder, and a run on a recording canvas.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classic/analysis_run.h"
#include "classic/propagation.h"

namespace ana::testing {

using namespace ana::classic;

inline void setEntry(ClassicModel& m, const std::string& line) {
    for (int i = 0; i < 81; ++i) {
        const char ch = i < static_cast<int>(line.size()) ? line[i] : '.';
        m.at(i % 9 + 1, i / 9 + 1, m.entrySlot) =
            static_cast<int16_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
    }
}

// The puzzle file of an 81-character line: nine rows of nine bytes and CR LF.
inline std::string puzzleFileOf(const std::string& line) {
    std::string bytes;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const char ch = line[r * 9 + c];
            bytes += ch >= '1' && ch <= '9' ? ch : ' ';
        }
        bytes += "\r\n";
    }
    return bytes;
}

// A complete grid, in file characters, whose rows, columns and boxes hold 1..9 once
// each and which keeps every given of the puzzle line.
inline bool solves(const std::string& puzzle, const std::string& grid) {
    if (grid.size() != 81) return false;
    for (int u = 0; u < 9; ++u) {
        unsigned row = 0, column = 0, box = 0;
        for (int k = 0; k < 9; ++k) {
            const auto bit = [](char ch) { return ch >= '1' && ch <= '9' ? 1u << (ch - '0') : 1u; };
            row |= bit(grid[u * 9 + k]);
            column |= bit(grid[k * 9 + u]);
            box |= bit(grid[(u / 3 * 3 + k / 3) * 9 + u % 3 * 3 + k % 3]);
        }
        if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
    }
    for (int i = 0; i < 81; ++i) {
        if (puzzle[i] >= '1' && puzzle[i] <= '9' && puzzle[i] != grid[i]) return false;
    }
    return true;
}

// A layer as an 81-character line, '.' for 0 and '*' for the ambiguous marker.
inline std::string layerLine(const ClassicModel& m, int slot) {
    std::string s;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int v = m.at(c, r, slot);
            s += v == 0 ? '.' : v == 25 ? '*' : static_cast<char>('0' + v);
        }
    }
    return s;
}

// Steps 5 to 7 of a run: the board as the search receives it.
inline void prepareSearch(ClassicModel& m, const std::string& puzzle, Canvas& canvas, int limit) {
    setEntry(m, puzzle);
    m.assumptionLimit = limit;
    m.solutionCount = 0;
    m.outcomeState = Outcome::Proceeds;
    m.clearUpTo(m.workingSlot);
    m.copyLayer(m.workingSlot, m.entrySlot);
    m.copyLayer(m.givenSlot, m.workingSlot);
    propagateUntilSettled(m, canvas);
    m.copyLayer(m.answerSlot, m.workingSlot);
}

// The lines of a puzzle set, at most `most` of them.
inline std::vector<std::string> readPuzzleSet(const std::string& path, std::size_t most) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line) && out.size() < most;) {
        if (line.size() >= 81) out.push_back(line.substr(0, 81));
    }
    return out;
}

class TempFolder {
  public:
    TempFolder() {
        char tmpl[] = "/tmp/ana-run-XXXXXX";
        m_path = ::mkdtemp(tmpl);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
};

// A model whose save folder lies in a fresh temporary folder.
struct RunFixture {
    TempFolder folder;
    ClassicModel m;
    RecordingCanvas canvas;
    SharedText limit{"100"};
    RunFixture() {
        m.saveFolderRoot = folder.path() + "/解析";
        m.saveFolder = m.saveFolderRoot + "/数独";
    }
    RunResult run(const std::string& puzzle, const std::string& limitText = "100") {
        setEntry(m, puzzle);
        limit.set(limitText);
        m.runningFlag = 1;
        return runAnalysis(m, canvas, limit);
    }
    std::string file(const std::string& name) const { return m.saveFolder + "/" + name; }
};

}  // namespace ana::testing
