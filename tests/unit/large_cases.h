#pragma once
// The generated large-grid puzzles of tests/data/large with their expected outcome, as
// labelled by an independent counter: "name:diag:puzzle:count:answer", count "100+" for
// a hundred or more, answer the solution (one), the agreed cells ('.' elsewhere; two to
// 99) or "-".

#include <fstream>
#include <string>
#include <vector>

#include "large/large_model.h"
#include "large/puzzle_file.h"
#include "data_lines.h"

namespace ana::testing {

struct LargeCase {
    std::string name;
    bool diagonal = false;
    std::string puzzle;  // N * N cell characters, '.' empty
    int count = 0;       // 100 for "100+"
    std::string answer;
};

// folder: where the files are; the generated sets by default.
inline std::vector<LargeCase> largeCases(const std::string& program,
                                         const std::string& folder = ANA_TEST_DATA "/large") {
    std::vector<LargeCase> cases;
    std::ifstream in(folder + "/" + program + ".txt");
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = splitFields(line);
        if (f.size() != 5) continue;
        cases.push_back({f[0], f[1] == "1", f[2], f[3] == "100+" ? 100 : std::stoi(f[3]), f[4]});
    }
    return cases;
}

// The puzzle as a file of a program of that side; only ana16 writes its option.
inline std::string largePuzzleFile(const LargeCase& c, int side) {
    std::string bytes = side == 16 ? std::string(c.diagonal ? "1" : "0") + "    " : "     ";
    bytes += "\r\n";
    for (int r = 0; r < side; ++r) {
        for (int col = 0; col < side; ++col) {
            const char ch = c.puzzle[static_cast<std::size_t>(r * side + col)];
            bytes += ch == '.' ? ' ' : ch;
        }
        bytes += "\r\n";
    }
    return bytes;
}

// The entry layer of a fresh model from the puzzle, with ana16's option.
template <class V>
void setLargeEntry(LargeModel<V>& m, const LargeCase& c) {
    large::readPuzzleBytes(m, largePuzzleFile(c, V::kSide), [](int, int, int) {});
}

}  // namespace ana::testing
