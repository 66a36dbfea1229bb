#pragma once
// The generated colour puzzles of tests/data/colour with their expected outcome, as
// labelled by an independent counter: "name:genre:diag:box:entries:colours:count:answer",
// count "100+" for a hundred or more or "refused" with the message as the answer (a
// message holds no colon).

#include <fstream>
#include <string>
#include <vector>

#include "colour/colour_checks.h"
#include "colour/colour_model.h"
#include "data_lines.h"

namespace ana::testing {

struct ColourCase {
    std::string name;
    Genre genre = Genre::Plain;
    bool diagonal = false;
    bool box = true;
    std::string entries;  // N * N cell characters, '.' empty
    std::string colours;  // N * N, '0' none
    int count = 0;        // 100 for "100+", -1 for a refusal
    std::string answer;   // the solution, the cells all solutions agree on ('.' elsewhere),
                          // the refusal's message, or "-"
};

inline int colourCharValue(char ch) {
    return ch >= '1' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'c' ? ch - 'a' + 10 : 0;
}

inline std::vector<ColourCase> colourCases(const std::string& program) {
    std::vector<ColourCase> cases;
    std::ifstream in(std::string(ANA_TEST_DATA) + "/colour/" + program + ".txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = splitFields(line);
        if (f.size() != 8) continue;
        ColourCase c{f[0],
                     static_cast<Genre>(std::stoi(f[1])),
                     f[2] == "1",
                     f[3] == "1",
                     f[4],
                     f[5],
                     f[6] == "100+" ? 100 : f[6] == "refused" ? -1 : std::stoi(f[6]),
                     f[7]};
        cases.push_back(c);
    }
    return cases;
}

// A fresh model holding the case: genre, options, entries and colours.
template <class V>
void setColourCase(ColourModel<V>& m, const ColourCase& c) {
    m.genre = c.genre;
    m.diagonalOption = c.diagonal;
    m.boxOption = c.box;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int col = 1; col <= V::kSide; ++col) {
            const auto at = static_cast<std::size_t>((r - 1) * V::kSide + col - 1);
            m.at(col, r, m.entrySlot) = static_cast<int16_t>(colourCharValue(c.entries[at]));
            m.at(col, r, m.kColourSlot) = static_cast<int16_t>(colourCharValue(c.colours[at]));
        }
    }
}

}  // namespace ana::testing
