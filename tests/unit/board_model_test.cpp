#include <gtest/gtest.h>

#include "classic/classic_model.h"

namespace ana::classic {
namespace {

TEST(BoardModel, StartUpSetsTheLayerSlotsBoxTableAndFlags) {
    ClassicModel m;
    EXPECT_EQ(m.side, 9);
    EXPECT_EQ(m.singleThreshold, 8);
    EXPECT_EQ(m.baseSlot, 10);
    EXPECT_EQ(m.checkpointSlot, 11);
    EXPECT_EQ(m.givenSlot, 12);
    EXPECT_EQ(m.exclusionSlot, 13);
    EXPECT_EQ(m.answerSlot, 14);
    EXPECT_EQ(m.workingSlot, 15);
    EXPECT_EQ(m.entrySlot, 16);
    EXPECT_EQ(m.selectedSymbol, "  ");
    EXPECT_EQ(m.selectedValue, 0);
    EXPECT_EQ(m.changedFlag, Change::Again);
    EXPECT_EQ(m.outcomeState, Outcome::Proceeds);
    EXPECT_EQ(m.runningFlag.load(), 0);
    EXPECT_EQ(m.abortFlag.load(), Abort::None);
    EXPECT_EQ(m.dirtyFlag, 0);

    const int expected[10][10] = {
        {},
        {0, 11, 12, 13, 21, 22, 23, 31, 32, 33},
        {0, 14, 15, 16, 24, 25, 26, 34, 35, 36},
        {0, 17, 18, 19, 27, 28, 29, 37, 38, 39},
        {0, 41, 42, 43, 51, 52, 53, 61, 62, 63},
        {0, 44, 45, 46, 54, 55, 56, 64, 65, 66},
        {0, 47, 48, 49, 57, 58, 59, 67, 68, 69},
        {0, 71, 72, 73, 81, 82, 83, 91, 92, 93},
        {0, 74, 75, 76, 84, 85, 86, 94, 95, 96},
        {0, 77, 78, 79, 87, 88, 89, 97, 98, 99},
    };
    for (int b = 1; b <= 9; ++b) {
        for (int mm = 1; mm <= 9; ++mm) EXPECT_EQ(m.boxMember(b, mm), expected[b][mm]) << b;
    }
}

TEST(BoardModel, CopyTurnsTheAmbiguousMarkerIntoEmptyAndKeepsEverythingElse) {
    ClassicModel m;
    m.at(1, 1, m.answerSlot) = 25;
    m.at(2, 1, m.answerSlot) = 7;
    m.at(3, 1, m.answerSlot) = 0;
    m.at(3, 1, m.workingSlot) = 4;  // overwritten by the 0 copied
    m.at(9, 9, m.answerSlot) = 25;
    m.copyLayer(m.workingSlot, m.answerSlot);
    EXPECT_EQ(m.at(1, 1, m.workingSlot), 0);
    EXPECT_EQ(m.at(2, 1, m.workingSlot), 7);
    EXPECT_EQ(m.at(3, 1, m.workingSlot), 0);
    EXPECT_EQ(m.at(9, 9, m.workingSlot), 0);
    EXPECT_EQ(m.at(1, 1, m.answerSlot), 25);
}

TEST(BoardModel, BoardLoopsNeverTouchColumnOrRowZero) {
    ClassicModel m;
    m.at(0, 5, m.answerSlot) = 3;
    m.at(5, 0, m.answerSlot) = 4;
    m.at(0, 5, 1) = 1;
    m.copyLayer(m.workingSlot, m.answerSlot);
    m.clearUpTo(m.entrySlot);
    EXPECT_EQ(m.at(0, 5, m.workingSlot), 0);
    EXPECT_EQ(m.at(0, 5, m.answerSlot), 3);
    EXPECT_EQ(m.at(5, 0, m.answerSlot), 4);
    EXPECT_EQ(m.at(0, 5, 1), 1);
}

TEST(BoardModel, ClearUpToKeepsSlotZeroAndEverythingAboveK) {
    struct Case {
        const char* name;
        int k;
        int firstKept;  // lowest layer slot that keeps its value
    };
    ClassicModel probe;
    const Case cases[] = {
        {"candidate flags", 9, 10},
        {"answer slot", probe.answerSlot, probe.workingSlot},
        {"working slot: the puzzle survives", probe.workingSlot, probe.entrySlot},
        {"entry slot: empty board", probe.entrySlot, 17},
    };
    for (const Case& c : cases) {
        ClassicModel m;
        for (int s = 0; s < 20; ++s) m.at(4, 6, s) = static_cast<int16_t>(s + 1);
        m.clearUpTo(c.k);
        EXPECT_EQ(m.at(4, 6, 0), 1) << c.name;
        for (int s = 1; s <= c.k; ++s) EXPECT_EQ(m.at(4, 6, s), 0) << c.name << " slot " << s;
        for (int s = c.firstKept; s < 20; ++s) EXPECT_EQ(m.at(4, 6, s), s + 1) << c.name;
    }
}

}  // namespace
}  // namespace ana::classic
