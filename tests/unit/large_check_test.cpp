// The large family's check and search: the program's check (and the benchmark's
// reference check) against the plain reading, move for move, and the deductions and
// stops that matter, on small fixtures.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "large/analysis_run.h"
#include "large/requests.h"
#include "bench/large_reference.h"
#include "digest_canvas.h"
#include "large_cases.h"
#include "large_plain_check.h"

namespace ana {
namespace {

// A clock one second further at every reading, so the progress display draws each time.
struct SteppingClock {
    double days = 1000.0;
    double operator()() { return days += 1.0 / 86400.0; }
};

// The run up to its search: the entry layer copied and the first phase made.
template <class V>
void prepareSearch(LargeModel<V>& m, const testing::LargeCase& c) {
    testing::setLargeEntry(m, c);
    m.clock = SteppingClock{};
    m.startTime = 1000.0;
    m.analysedFlag = 1;
    m.solutionCount = 0;
    m.outcomeState = Outcome::Proceeds;
    large::firstPhaseFromEntry(m);
}

template <class V>
void sameMovesAsThePlainReading(const char* program, std::size_t most) {
    std::size_t compared = 0;
    for (const testing::LargeCase& c : testing::largeCases(program)) {
        if (compared == most) break;
        LargeModel<V> plain, fast, reference;
        prepareSearch(plain, c);
        prepareSearch(fast, c);
        prepareSearch(reference, c);
        if (plain.filledCount == V::kSide * V::kSide || hasCellWithoutCandidate(plain)) continue;
        ++compared;
        testing::DigestCanvas plainCanvas, fastCanvas, referenceCanvas;
        using Rules = large::LargeRules<V, void (*)(LargeModel<V>&, Canvas&)>;
        Rules plainRules{testing::plainCheck<V>}, referenceRules{bench::referenceCheck<V>};
        auto fastRules = large::programRules<V>();
        const SearchCounts a = searchRounds(plain, plainCanvas, plainRules);
        const SearchCounts b = searchRounds(fast, fastCanvas, fastRules);
        const SearchCounts d = searchRounds(reference, referenceCanvas, referenceRules);
        SCOPED_TRACE(std::string(program) + " " + c.name);
        testing::expectSameMoves(plain, fast, a, b, plainCanvas, fastCanvas);
        // The benchmark's straightforward check, which the program is measured against.
        testing::expectSameMoves(plain, reference, a, d, plainCanvas, referenceCanvas);
    }
    EXPECT_GE(compared, 6u) << program;
}

// The first phase on masks leaves every slot of every record as the passes on the flags
// do, with the diagonals of ana16 on and off.
template <class V>
void firstPhaseAsThePlainReading(const char* program) {
    for (const testing::LargeCase& c : testing::largeCases(program)) {
        LargeModel<V> plain, fast;
        for (LargeModel<V>* m : {&plain, &fast}) {
            testing::setLargeEntry(*m, c);
            m->clearUpTo(m->workingSlot);
            m->copyLayer(m->workingSlot, m->entrySlot);
            m->copyLayer(m->givenSlot, m->workingSlot);
        }
        testing::plainFirstPhase(plain);
        large::firstPhase(fast);
        SCOPED_TRACE(std::string(program) + " " + c.name);
        EXPECT_EQ(plain.changedFlag, fast.changedFlag);
        EXPECT_EQ(plain.filledCount, fast.filledCount);
        int differ = 0;
        for (int r = 1; r <= V::kSide; ++r) {
            for (int col = 1; col <= V::kSide; ++col) {
                for (int s = 0; s < V::kSlots; ++s) differ += plain.at(col, r, s) != fast.at(col, r, s);
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST(LargePropagation, FirstPhaseOnMasksLeavesThePlainReadingsRecords) {
    firstPhaseAsThePlainReading<Large15>("ana15");
    firstPhaseAsThePlainReading<Large16>("ana16");
    firstPhaseAsThePlainReading<Large25>("ana25");
    firstPhaseAsThePlainReading<Large28>("ana28");
}

TEST(LargeCheck, MakesTheSameMovesAsThePlainReading) {
    sameMovesAsThePlainReading<Large15>("ana15", 20);
    sameMovesAsThePlainReading<Large16>("ana16", 20);
    sameMovesAsThePlainReading<Large25>("ana25", 20);
    sameMovesAsThePlainReading<Large28>("ana28", 20);
}

// ana15's boxes are 5 wide and 3 tall: value 1 open only in the four cells of one box
// row is excluded from the rest of that row by the first phase.
TEST(LargePropagation, FourOpenCellsInOneRowOfABoxClearTheRestOfTheRow) {
    LargeModel<Large15> m;
    // Box at columns 1..5, rows 1..3: 1 stands in columns 6 and 11 of rows 2 and 3 (other
    // boxes of the band), so in that box only row 1 may hold 1; column 5 holds 1 lower down.
    m.at(6, 2, m.workingSlot) = 1;
    m.at(11, 3, m.workingSlot) = 1;
    m.at(5, 10, m.workingSlot) = 1;
    large::markUnits(m);
    large::pointing(m, large::PointingSizes{sizes(2, 4), sizes(2, 3), 4, true});
    EXPECT_EQ(m.changedFlag, Change::Again);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.at(c, 1, 1), 0) << "open cell " << c;
    for (int c = 12; c <= 15; ++c) EXPECT_EQ(m.at(c, 1, 1), 1) << "rest of row 1, column " << c;
}

// The top cell's tests: the first phase's exclusions (not in ana16), and ana16's
// diagonals only while its option is on.
TEST(LargeCheck, RejectsAnExcludedValueAndADiagonalRepeatWhereTheProgramHoldsToThem) {
    LargeModel<Large15> m15;
    m15.at(3, 12, m15.savedFlagsSlot + 6) = 1;  // value 7 excluded at column 3, row 12
    EXPECT_TRUE(large::topCellClashes(m15, 12, 3, 7));
    EXPECT_FALSE(large::topCellClashes(m15, 12, 3, 8));

    LargeModel<Large16> m16;
    m16.at(9, 9, m16.workingSlot) = 5;  // main diagonal
    EXPECT_FALSE(large::topCellClashes(m16, 2, 2, 5));
    m16.diagonalOption = true;
    EXPECT_TRUE(large::topCellClashes(m16, 2, 2, 5));
    EXPECT_FALSE(large::topCellClashes(m16, 2, 3, 5)) << "off both diagonals";
}

TEST(LargeStack, EntriesCarryRowColumnAndValueInTwoDigitGroups) {
    using E = StackEntry<Large15>;
    EXPECT_EQ(E::make(12, 3, 7), 120307);
    EXPECT_EQ(E::row(120307), 12);
    EXPECT_EQ(E::column(120307), 3);
    EXPECT_EQ(E::value(120307), 7);

    // An entry at the last value is removed and the one below advances.
    LargeModel<Large15> m;
    m.stackTop = 3;
    m.stack[2] = E::make(1, 1, 4);
    m.stack[3] = E::make(1, 2, 15);
    large::stepOn(m);
    EXPECT_EQ(m.stackTop, 2);
    EXPECT_EQ(m.stack[2], E::make(1, 1, 5));
    EXPECT_EQ(m.stack[3], 0);

    m.stackTop = 5;
    m.stack[2] = E::make(1, 1, 3);
    m.stack[3] = E::make(1, 2, 12);
    m.stack[4] = E::make(1, 3, 1);
    m.stack[5] = E::make(1, 4, 5);
    EXPECT_EQ(assumptionCount(m), 3120105) << "groups 3, 12, 01, 05";
}

// The run on fixtures that end without a verdict of one answer.
// The solution counter has one size whether the progress display or a solution draws it,
// so a count never shows a tail of one drawn larger before it.
template <class V>
void counterInOneSize(const char* program) {
    for (const testing::LargeCase& c : testing::largeCases(program)) {
        if (c.name.rfind("several", 0) != 0) continue;
        LargeModel<V> m;
        prepareSearch(m, c);
        RecordingCanvas canvas;
        auto rules = large::programRules<V>();
        searchRounds(m, canvas, rules);
        const auto counters = canvas.textsAt(LargeDrawing::kCounterX, V::kDrawing.statusY);
        ASSERT_GE(counters.size(), 2u) << program;
        for (const auto& op : counters) EXPECT_EQ(op.fontSize, V::kDrawing.statusSize) << program;
        return;
    }
    ADD_FAILURE() << "no puzzle with several solutions for " << program;
}

TEST(LargeRun, TheSolutionCounterKeepsOneSize) {
    counterInOneSize<Large15>("ana15");
    counterInOneSize<Large16>("ana16");
    counterInOneSize<Large25>("ana25");
    counterInOneSize<Large28>("ana28");
}

TEST(LargeRun, EndsInOrderWhereNoSearchCanGoOn) {
    {
        // ana28 on an empty board: no exclusion anywhere, so no unit weighs anything and
        // the first push finds no cell; the run stops at once and says why, never as a
        // puzzle without a solution.
        LargeModel<Large28> m;
        NullCanvas canvas;
        large::analyseRequest(m);
        auto rules = large::programRules<Large28>();
        const RunResult r = large::runAnalysis(m, canvas, rules, {.files = FileActions{false}});
        EXPECT_EQ(canvas.label(2), "ばっど");
        EXPECT_EQ(canvas.label(4), large::text::kNoCell);
        EXPECT_EQ(m.outcomeState, Outcome::Stopped) << "stopped";
        EXPECT_EQ(m.solutionCount, 0);
        EXPECT_EQ(r.checks, 0);
        EXPECT_EQ(m.runningFlag, 0);
        EXPECT_EQ(m.abortFlag, Abort::None);
    }
    {
        // ana15: a cell whose row holds 1..14 and whose column holds 15 has no value left.
        LargeModel<Large15> m;
        NullCanvas canvas;
        for (int c = 2; c <= 15; ++c) m.at(c, 1, m.entrySlot) = static_cast<int16_t>(c - 1);
        m.at(1, 15, m.entrySlot) = 15;
        large::analyseRequest(m);
        auto rules = large::programRules<Large15>();
        const RunResult r = large::runAnalysis(m, canvas, rules, {.files = FileActions{false}});
        EXPECT_EQ(canvas.label(2), "ばっど");
        EXPECT_EQ(r.checks, 0) << "no search for a puzzle without a solution";
        EXPECT_EQ(m.solutionCount, 0);
    }
}

// A push never writes past the stack: the search stops and says why.
TEST(LargeSearch, AFullStackStopsTheRunInOrder) {
    LargeModel<Large15> m;
    NullCanvas canvas;
    m.stackTop = Large15::kStackCapacity - 1;
    EXPECT_EQ(pushEntry(m, 1, 1), PushResult::Full);
    EXPECT_EQ(m.stackTop, Large15::kStackCapacity - 1);

    auto rules = large::programRules<Large15>();
    m.at(1, 1, m.exclusionSlot) = 3;  // a cell to choose
    m.outcomeState = Outcome::Proceeds;
    EXPECT_FALSE(detail::pushNext(m, canvas, rules));
    EXPECT_EQ(m.outcomeState, Outcome::Stopped);
    EXPECT_EQ(canvas.label(4), large::text::kStackFull);
}

}  // namespace
}  // namespace ana
