// The exact verdict of every program, reached as the windows and anabatch reach it
// (load, analyse request, the program's puzzle): its count, answer and fixed cells against
// the independent counters' labels of every generated set, and its verdict against the
// program's own search wherever that search ends by itself.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "classic_fixture.h"
#include "colour/puzzle_file.h"
#include "colour_cases.h"
#include "core/outcome.h"
#include "exact/exact_verdict.h"
#include "large_cases.h"
#include "programs/registry.h"

namespace {

using ana::exact::Verdict;

constexpr int kCap = 100;  // the labels count up to 100

// A program holding one puzzle file, after its analyse request.
struct Loaded {
    std::unique_ptr<ana::Program> program;
    ana::NullCanvas canvas;
    bool analysable = false;
    Loaded(const char* name, const std::string& fileBytes, const ana::testing::TempFolder& dir) {
        const ana::ProgramRecord& record = *ana::findProgram(name);
        program = record.make(dir.path(), dir.path() + "/" + record.saveFolder());
        const std::string path = dir.path() + "/puzzle.txt";
        EXPECT_TRUE(ana::writeFileAtomically(path, fileBytes));
        program->emptyBoardForLoad(canvas);
        EXPECT_TRUE(program->loadChosenFile(canvas, path));
        analysable = static_cast<bool>(program->analyseRequest(canvas));
    }
    Verdict exact(int cap = kCap) {
        ana::exact::Limits limits;
        limits.cap = cap;
        return ana::exact::solve(program->exactPuzzle(), limits);
    }
};

// Cells as the labels write them: '.' where solutions differ.
std::string labelCells(const std::vector<int>& values, int side) {
    std::string s(static_cast<std::size_t>(side * side), '.');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] != 0) s[i] = ana::symbolCharacter(values[i], side);
    }
    return s;
}

// The count and the cells of every solution, as the counter labelled them.
void expectLabel(const Verdict& v, int count, const std::string& answer, int side) {
    ASSERT_TRUE(v.decided);
    EXPECT_EQ(v.solutions, std::min(count, kCap));
    EXPECT_EQ(v.capped, count >= kCap);
    if (count == 0) {
        EXPECT_TRUE(v.fixed.empty());
    } else if (count < kCap) {
        EXPECT_EQ(labelCells(v.fixed, side), answer);
    }
    if (count == 1) {
        EXPECT_EQ(labelCells(v.answer, side), answer);
    }
}

// The program's run ended by itself says what the exact verdict says.
void expectSameAsTheSearch(Loaded& l, const Verdict& v) {
    const ana::RunResult run = l.program->run(l.canvas);
    if (run.stopped() || !run.error.empty()) return;
    const int found = run.oneAnswer() ? 1 : run.solutions >= 2 ? run.solutions : 0;
    EXPECT_EQ(found, v.solutions) << static_cast<int>(run.verdict);
}

struct Program {
    const char* name;
    int side;
};

class LargeExact : public ::testing::TestWithParam<Program> {};

TEST_P(LargeExact, AgreesWithTheCounterAndTheSearch) {
    const Program p = GetParam();
    for (const ana::testing::LargeCase& c : ana::testing::largeCases(p.name)) {
        SCOPED_TRACE(c.name);
        ana::testing::TempFolder dir;
        Loaded l(p.name, ana::testing::largePuzzleFile(c, p.side), dir);
        ASSERT_TRUE(l.analysable);
        const Verdict v = l.exact();
        expectLabel(v, c.count, c.answer, p.side);
        expectSameAsTheSearch(l, v);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, LargeExact,
                         ::testing::Values(Program{"ana15", 15}, Program{"ana16", 16},
                                           Program{"ana25", 25}, Program{"ana28", 28}),
                         [](const auto& info) { return std::string(info.param.name); });

template <class V>
std::string colourFile(const ana::testing::ColourCase& c) {
    ana::ColourModel<V> m;
    ana::testing::setColourCase(m, c);
    return ana::colour::puzzleFileContents(m);
}

// Every genre and option of both colour programs; a colouring the analyse button refuses
// has no exact verdict.
TEST(ColourExact, AgreesWithTheCounterAndTheSearch) {
    for (const auto& [name, side] : {std::pair{"ana9c", 9}, std::pair{"ana12c", 12}}) {
        for (const ana::testing::ColourCase& c : ana::testing::colourCases(name)) {
            SCOPED_TRACE(std::string(name) + " " + c.name);
            ana::testing::TempFolder dir;
            Loaded l(name, side == 9 ? colourFile<ana::Colour9>(c) : colourFile<ana::Colour12>(c),
                     dir);
            ASSERT_EQ(l.analysable, c.count >= 0);
            if (!l.analysable) continue;
            const Verdict v = l.exact();
            expectLabel(v, c.count, c.answer, side);
            expectSameAsTheSearch(l, v);
        }
    }
}

// ana9x9: the counted cases (no cells labelled beyond the count) and the 17-clue sample.
TEST(ClassicExact, AgreesWithTheCounterAndTheSearch) {
    for (const char* set : {"counted_cases.txt", "17clue_sample.txt"}) {
        std::ifstream in(std::string(ANA_TEST_DATA) + "/classic/" + set);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.size() < 81 || line[0] == '#') continue;
            SCOPED_TRACE(std::string(set) + " line " + std::to_string(++n));
            const std::size_t colon = line.find(':');
            const int count = colon == std::string::npos ? 1 : std::stoi(line.substr(colon + 1));
            ana::testing::TempFolder dir;
            Loaded l("ana9x9", ana::testing::puzzleFileOf(line.substr(0, 81)), dir);
            const Verdict v = l.exact(1000);
            ASSERT_TRUE(v.decided);
            EXPECT_EQ(v.solutions, count);
            if (count == 1) {
                EXPECT_EQ(labelCells(v.answer, 9), labelCells(v.fixed, 9));
            }
            expectSameAsTheSearch(l, v);
        }
    }
}

// Each rule decides: the same board with and without the diagonals (ana16), the colour
// regions (ジグザグ, ﾂｰﾄﾝｶﾗｰ) or the parity (偶数奇数) has one solution with the rule and
// several without it, somewhere in the generated sets.
TEST(ExactRules, EachRuleDecidesAPairOfPuzzles) {
    bool diagonals = false;
    for (const ana::testing::LargeCase& c : ana::testing::largeCases("ana16")) {
        if (c.name.rfind("diag-matters", 0) != 0) continue;
        ana::testing::LargeCase without = c;
        without.diagonal = !c.diagonal;
        ana::testing::TempFolder a, b;
        Loaded with("ana16", ana::testing::largePuzzleFile(c, 16), a);
        Loaded other("ana16", ana::testing::largePuzzleFile(without, 16), b);
        const int on = c.diagonal ? with.exact().solutions : other.exact().solutions;
        const int off = c.diagonal ? other.exact().solutions : with.exact().solutions;
        EXPECT_EQ(on, 1) << c.name;
        diagonals |= on == 1 && off >= 2;
    }
    EXPECT_TRUE(diagonals);

    for (const ana::Genre genre : {ana::Genre::Jigsaw, ana::Genre::TwoTone, ana::Genre::EvenOdd}) {
        bool decided = false;
        for (const ana::testing::ColourCase& c : ana::testing::colourCases("ana9c")) {
            if (c.genre != genre || c.count != 1) continue;
            ana::testing::ColourCase plain = c;
            plain.genre = ana::Genre::Plain;
            // Jigsaw regions stand in for the boxes; without them the boxes come back, so
            // the pair keeps the boxes off.
            if (genre == ana::Genre::Jigsaw) plain.box = false;
            ana::testing::TempFolder a, b;
            Loaded with("ana9c", colourFile<ana::Colour9>(c), a);
            Loaded without("ana9c", colourFile<ana::Colour9>(plain), b);
            if (!with.analysable || !without.analysable) continue;
            EXPECT_EQ(with.exact().solutions, 1) << c.name;
            if (without.exact().solutions >= 2) decided = true;
        }
        EXPECT_TRUE(decided) << "genre " << static_cast<int>(genre);
    }
}

// The stop flag and the time bound end the verdict at once, undecided.
TEST(ExactRules, StopAndTimeBoundLeaveItUndecided) {
    ana::testing::TempFolder dir;
    std::string empty28 = std::string(5, ' ') + "\r\n";
    for (int r = 0; r < 28; ++r) empty28 += std::string(28, ' ') + "\r\n";
    Loaded l("ana28", empty28, dir);
    const std::atomic<bool> stop{true};
    ana::exact::Limits stopped;
    stopped.stop = &stop;
    EXPECT_FALSE(ana::exact::solve(l.program->exactPuzzle(), stopped).decided);
    ana::exact::Limits bounded;
    bounded.cap = 10000;
    bounded.seconds = 0.05;
    EXPECT_FALSE(ana::exact::solve(l.program->exactPuzzle(), bounded).decided);
}

}  // namespace
