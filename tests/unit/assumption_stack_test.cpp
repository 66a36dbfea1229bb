#include "core/assumption_stack.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "classic/classic_model.h"

namespace ana::classic {
namespace {

using E = StackEntry<ClassicVariant>;

// Entries from index 2 on; the sentinel at index 1 is 0.
void setStack(ClassicModel& m, std::initializer_list<int32_t> entries) {
    m.stack.fill(0);
    m.stackTop = 1;
    for (int32_t e : entries) m.stack[++m.stackTop] = e;
}

TEST(AssumptionStack, EntriesEncodeRowColumnValue) {
    EXPECT_EQ(E::make(4, 7, 3), 473);
    EXPECT_EQ(E::row(473), 4);
    EXPECT_EQ(E::column(473), 7);
    EXPECT_EQ(E::value(473), 3);
}

TEST(AssumptionStack, AssumptionCountReadsTheFirstFourValueDigits) {
    struct Case {
        std::initializer_list<int32_t> entries;
        int count;
    };
    const Case cases[] = {
        {{113, 221, 332}, 3120},  // fourth level unused
        {{117}, 7000},
        {{}, 0},
        {{111, 222, 333, 444, 555}, 1234},  // a fifth level does not count
    };
    for (const Case& c : cases) {
        ClassicModel m;
        setStack(m, c.entries);
        EXPECT_EQ(assumptionCount(m), c.count);
    }
}

TEST(AssumptionStack, PushTakesTheMostExcludedCellWithTwoCandidatesLeft) {
    ClassicModel m;
    m.at(5, 2, m.exclusionSlot) = 6;
    m.at(3, 4, m.exclusionSlot) = 7;  // the most excluded that still has two candidates
    m.at(8, 4, m.exclusionSlot) = 7;  // same count, later column
    m.at(2, 6, m.exclusionSlot) = 7;  // same count, later row
    m.at(1, 1, m.exclusionSlot) = 8;  // one candidate left: never chosen
    m.at(2, 1, m.exclusionSlot) = 9;  // no candidate left: never chosen
    m.at(9, 1, m.exclusionSlot) = 7;  // filled, so not a candidate for an assumption
    m.at(9, 1, m.workingSlot) = 5;
    m.stackTop = 1;
    push(m);
    EXPECT_EQ(m.stackTop, 2);
    EXPECT_EQ(m.stack[2], 431);
}

TEST(AssumptionStack, PushAddsNothingWhenEveryEmptyCellHasOneOrNoCandidate) {
    ClassicModel m;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) m.at(c, r, m.exclusionSlot) = (r + c) % 2 ? 8 : 9;
    }
    m.stackTop = 1;
    push(m);
    EXPECT_EQ(m.stackTop, 1);
    EXPECT_EQ(m.stack[2], 0);
}

TEST(AssumptionStack, RestartRebuildsFromTheBaseLayerPlusEveryEntry) {
    ClassicModel m;
    m.at(1, 1, m.baseSlot) = 9;
    m.at(2, 2, m.baseSlot) = 25;    // ambiguous marker: copied as empty
    m.at(5, 5, m.workingSlot) = 3;  // stale working value, not in the base
    setStack(m, {124, 337});
    restart(m);
    EXPECT_EQ(m.at(1, 1, m.workingSlot), 9);
    EXPECT_EQ(m.at(2, 2, m.workingSlot), 0);
    EXPECT_EQ(m.at(5, 5, m.workingSlot), 0);
    EXPECT_EQ(m.at(2, 1, m.workingSlot), 4);
    EXPECT_EQ(m.at(3, 3, m.workingSlot), 7);
}

TEST(AssumptionStack, NextValueLeavesTheOldValueInTheWorkingLayer) {
    ClassicModel m;
    setStack(m, {124});
    nextValue(m);
    EXPECT_EQ(m.stack[2], 125);
    EXPECT_EQ(m.at(2, 1, m.workingSlot), 4);
}

TEST(AssumptionStack, BacktrackUnwindsARunOfNines) {
    ClassicModel m;
    setStack(m, {113, 229, 339});
    backtrack(m);
    EXPECT_EQ(m.stackTop, 2);
    EXPECT_EQ(m.stack[2], 114);
    EXPECT_EQ(m.stack[3], 0);
    EXPECT_EQ(m.stack[4], 0);
    EXPECT_EQ(m.changedFlag, Change::Again);
    EXPECT_EQ(m.advancedFlag, 1);
    EXPECT_EQ(m.at(1, 1, m.workingSlot), 4);  // restarted from the entries left
    EXPECT_EQ(m.at(2, 2, m.workingSlot), 0);
}

TEST(AssumptionStack, CarryThroughNinesEmptiesTheStackAndSetsTheSentinel) {
    ClassicModel m;
    setStack(m, {119, 229, 339});
    m.at(7, 7, m.workingSlot) = 6;  // a carry that empties the stack leaves the working layer
    backtrack(m);
    EXPECT_EQ(m.stackTop, 1);
    EXPECT_EQ(m.stack[1], 1);
    EXPECT_EQ(m.stack[2], 0);
    EXPECT_EQ(m.at(7, 7, m.workingSlot), 6);
}

TEST(AssumptionStack, StepOnAdvancesOrBacktracksByTheTopValue) {
    ClassicModel m;
    setStack(m, {113, 224});
    stepOn(m);
    EXPECT_EQ(m.stackTop, 3);
    EXPECT_EQ(m.stack[3], 225);
    setStack(m, {113, 229});
    stepOn(m);
    EXPECT_EQ(m.stackTop, 2);
    EXPECT_EQ(m.stack[2], 114);
}

TEST(AssumptionStack, ClearStackKeepsTheTop) {
    ClassicModel m;
    setStack(m, {113, 224});
    clearStack(m);
    EXPECT_EQ(m.stackTop, 3);
    for (int32_t e : m.stack) EXPECT_EQ(e, 0);
}

}  // namespace
}  // namespace ana::classic
