#include "classic/consistency_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "classic/analysis_run.h"
#include "classic/propagation.h"
#include "classic_fixture.h"
#include "plain_check.h"

namespace ana::classic {
namespace {

using testing::layerLine;
using testing::prepareSearch;
using testing::RunFixture;
using testing::setEntry;

// Folds every drawing, in order, into one number; the clock's text is left out.
class DigestCanvas : public Canvas {
  public:
    void textOut(int x, int y, std::string_view text) override {
        if (x == ClassicDrawing::kElapsedX && y == ClassicDrawing::kStatusY) return;
        mix(x), mix(y), mix(fontSize()), mix(fontColour()), mix(brushColour());
        for (char ch : text) mix(static_cast<unsigned char>(ch));
    }
    void fillRect(const Rect& r) override { mix(r.left), mix(r.top), mix(r.width), mix(r.height); }
    void setLabel(int n, std::string_view text) override {
        mix(n);
        for (char ch : text) mix(static_cast<unsigned char>(ch));
    }
    uint64_t digest() const { return m_hash; }

  private:
    void mix(uint64_t v) { m_hash = (m_hash ^ v) * 1099511628211ull; }
    uint64_t m_hash = 14695981039346656037ull;
};

struct Search {
    long long checks = 0;
    long long rounds = 0;
};

template <class Check>
Search search(ClassicModel& m, Canvas& canvas, Check check) {
    ClassicRules rules{check};
    const SearchCounts counts = searchRounds(m, canvas, rules);
    return Search{counts.checks, counts.rounds};
}

// Rows and columns hold each value once; boxes do not.
std::string latinSquare() {
    std::string s;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) s += static_cast<char>('1' + (r + c) % 9);
    }
    return s;
}

TEST(ConsistencyCheck, MakesTheSameMovesAsThePlainReading) {
    std::vector<std::string> puzzles;
    // Counted cases with 0 to 13 solutions, and some 17-clue puzzles.
    std::ifstream counted(ANA_TEST_DATA "/classic/counted_cases.txt");
    for (std::string line; std::getline(counted, line);) {
        if (std::stoi(line.substr(82)) <= 13) puzzles.push_back(line.substr(0, 81));
    }
    std::ifstream clues(ANA_TEST_DATA "/classic/17clue_sample.txt");
    for (std::string line; std::getline(clues, line) && puzzles.size() < 50;) {
        puzzles.push_back(line);
    }
    for (const std::string& p : puzzles) {
        ClassicModel plain, fast;
        DigestCanvas plainCanvas, fastCanvas;
        prepareSearch(plain, p, plainCanvas, 100);
        prepareSearch(fast, p, fastCanvas, 100);
        if (plain.filledCount == 81) continue;
        const Search a = search(plain, plainCanvas, testing::plainCheck<true>);
        const Search b = search(fast, fastCanvas, consistencyCheck);
        ASSERT_EQ(a.checks, b.checks) << p;
        EXPECT_EQ(a.rounds, b.rounds) << p;
        EXPECT_EQ(plain.solutionCount, fast.solutionCount) << p;
        EXPECT_EQ(plain.changedFlag, fast.changedFlag) << p;
        EXPECT_EQ(plain.filledCount, fast.filledCount) << p;
        EXPECT_EQ(plain.stackTop, fast.stackTop) << p;
        EXPECT_EQ(plain.stack, fast.stack) << p;
        for (int slot : {plain.workingSlot, plain.answerSlot, plain.checkpointSlot}) {
            EXPECT_EQ(layerLine(plain, slot), layerLine(fast, slot)) << p << " slot " << slot;
        }
        EXPECT_EQ(plainCanvas.digest(), fastCanvas.digest()) << p;  // the same drawings
    }
}

TEST(ConsistencyCheck, ANineThatClashesBacktracksAndReturnsAtOnce) {
    ClassicModel m;
    RecordingCanvas canvas;
    m.at(5, 1, m.baseSlot) = 9;  // row 1 already holds 9
    m.copyLayer(m.workingSlot, m.baseSlot);
    m.stackTop = 3;
    m.stack[2] = 224;
    m.stack[3] = 119;
    m.changedFlag = Change::Settled;
    consistencyCheck(m, canvas);
    EXPECT_EQ(m.stackTop, 2);
    EXPECT_EQ(m.stack[2], 225);
    EXPECT_EQ(m.advancedFlag, 1);
    EXPECT_EQ(m.changedFlag, Change::Again);
    EXPECT_EQ(m.at(2, 2, m.workingSlot), 5);  // restarted, not yet tested
}

TEST(ConsistencyCheck, TwoSinglesMeetingInARowStepTheTopAssumptionOn) {
    // Row 1 misses 8 and 9; columns 8 and 9 each exclude 9 below, so both cells of
    // row 1 see only 8 once the top assumption sits elsewhere.
    ClassicModel m;
    RecordingCanvas canvas;
    setEntry(m, "1234567..");
    m.copyLayer(m.baseSlot, m.entrySlot);
    m.at(8, 5, m.baseSlot) = 9;
    m.at(9, 7, m.baseSlot) = 9;
    m.copyLayer(m.workingSlot, m.baseSlot);
    m.stackTop = 2;
    m.stack[2] = 951;  // row 9, column 5, value 1: passes its own tests
    m.changedFlag = Change::Settled;
    consistencyCheck(m, canvas);
    // 1 passes, the singles clash, 2 is tried next and the same happens up to 9.
    EXPECT_EQ(m.stackTop, 1);
    EXPECT_EQ(m.stack[1], 1);
    EXPECT_EQ(m.solutionCount, 0);
}

TEST(ConsistencyCheck, ARepeatedValueInABoxIsNeverASolution) {
    // A solution with columns 3 and 4 swapped, a few cells removed: rows and columns
    // hold each value once, boxes do not, and a scan of rows and columns alone finds
    // two solutions.
    const std::string puzzle =
        "6542839179718624353194756288.7..61497981245634..619.72263948751542791.86186..7294";

    ClassicModel plain;
    RecordingCanvas canvas;
    prepareSearch(plain, puzzle, canvas, 100);
    search(plain, canvas, testing::plainCheck<false>);
    EXPECT_EQ(plain.solutionCount, 2) << "the fault this guards against";

    RunFixture f;
    f.run(puzzle);
    EXPECT_EQ(f.m.solutionCount, 0);
    EXPECT_EQ(f.canvas.label(2), "ばっど");
}

TEST(ConsistencyCheck, ACompleteBoardWithARepeatedValueEndsAsNoSolution) {
    RunFixture f;
    const RunResult r = f.run(latinSquare());
    EXPECT_EQ(f.m.filledCount, 81);
    EXPECT_EQ(f.canvas.label(2), "ばっど");  // not "かんぺき", and no "Perfect-"
    EXPECT_EQ(f.canvas.label(3), "");
    EXPECT_EQ(f.m.tentativeFlag, 1);
    EXPECT_TRUE(fileExists(f.file("123456789+234567891+仮.txt")));
    EXPECT_EQ(r.answer, latinSquare());
}

TEST(ConsistencyCheck, ACellWithoutCandidateEndsTheRunAsNoSolution) {
    // Cell (9, 1) sees 1..8 in its row and 9 in its column; the rest is open.
    std::string puzzle = "12345678." + std::string(72, '.');
    puzzle[4 * 9 + 8] = '9';
    RunFixture f;
    const RunResult r = f.run(puzzle);
    EXPECT_EQ(r.checks, 0);
    EXPECT_EQ(f.m.solutionCount, 0);
    EXPECT_EQ(f.canvas.label(2), "ばっど");
    EXPECT_TRUE(fileExists(f.file("12345678++仮.txt")));

    // Had the search started, that cell would never be chosen: with every other cell
    // filled the board stays incomplete and no assumption can be pushed.
    ClassicModel m;
    RecordingCanvas canvas;
    prepareSearch(m, puzzle, canvas, 100);
    ASSERT_TRUE(hasCellWithoutCandidate(m));
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            if (m.at(c, r, m.workingSlot) == 0 && !(c == 9 && r == 1))
                m.at(c, r, m.workingSlot) = 1;
        }
    }
    m.stackTop = 2;
    push(m);
    EXPECT_EQ(m.stackTop, 2);
}

}  // namespace
}  // namespace ana::classic
