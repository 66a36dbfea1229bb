#pragma once
// The consistency check read step by step, with the candidate flags written as
// plain sweeps write them. The program's check must make exactly the same moves.
// With scanBoxes false it is the reading in which the duplicate scan skips boxes.

#include "classic/consistency_check.h"
#include "classic/propagation.h"
#include "core/assumption_stack.h"

namespace ana::testing {

using namespace ana::classic;

template <bool scanBoxes>
void plainCheck(ClassicModel& m, Canvas& canvas) {
    using E = StackEntry<ClassicVariant>;
    const int w = m.workingSlot;
    m.advancedFlag = 0;
    for (;;) {
        if (m.stackTop < 2 || m.advancedFlag == 1) return;
        const int r = E::row(m.stack[m.stackTop]);
        const int c = E::column(m.stack[m.stackTop]);
        const int v = E::value(m.stack[m.stackTop]);
        m.at(c, r, w) = static_cast<int16_t>(v);
        bool clash = false;
        for (int i = 1; i <= 9 && !clash; ++i) {
            if (m.at(i, r, w) == v && i != c)
                clash = true;
            else if (m.at(c, i, w) == v && i != r)
                clash = true;
        }
        for (int b = 1, found = 0; b <= 9 && !found && !clash; ++b) {
            for (int j = 1; j <= 9; ++j) found |= m.boxMember(b, j) == r * 10 + c;
            if (!found) continue;
            for (int j = 1; j <= 9 && !clash; ++j) {
                const int code = m.boxMember(b, j);
                clash = m.at(code % 10, code / 10, w) == v && code != r * 10 + c;
            }
        }
        if (!clash) {
            m.clearUpTo(9);
            markUnits(m);
            m.filledCount = 0;
            for (int y = 1; y <= 9; ++y) {
                for (int x = 1; x <= 9; ++x) {
                    int firstOpen = 0;
                    if (m.at(x, y, w) == 0 && excludedCount(m, x, y, firstOpen) == 8) {
                        m.at(x, y, w) = static_cast<int16_t>(firstOpen);
                        m.changedFlag = Change::Again;
                    }
                    if (m.at(x, y, w) != 0) ++m.filledCount;
                }
            }
            for (int y = 1; y <= 9 && !clash; ++y) {
                for (int x = 1; x <= 9 && !clash; ++x) {
                    const int h = m.at(x, y, w);
                    for (int i = 1; h != 0 && i <= 9 && !clash; ++i) {
                        clash = (m.at(x, i, w) == h && i != y) || (m.at(i, y, w) == h && i != x);
                    }
                }
            }
            if (scanBoxes && !clash) clash = hasRepeatedValue(m, w);
        }
        if (clash) {
            if (v == 9)
                backtrack(m);
            else
                nextValue(m);
            continue;
        }
        m.outcomeState = Outcome::Proceeds;
        if (m.filledCount < 81) return;
        ++m.solutionCount;
        mergeSolution(m);
        canvas.setFontSize(18);
        canvas.setFontColour(colour::kCounterRed);
        canvas.textOut(20, 410, "仮定法" + std::to_string(m.solutionCount) + "回目");
        if (m.solutionCount < m.assumptionLimit - 1) {
            if (m.solutionCount >= 2) canvas.setLabel(3, "赤色はＮＧ：青はＯＫ");
            if (E::value(m.stack[m.stackTop]) == 9)
                backtrack(m);
            else
                nextValue(m);
            return;
        }
        canvas.setLabel(4, "多数解の為打ち切り");
        canvas.setLabel(3, "仮定数" + std::to_string(assumptionCount(m)));
        m.outcomeState = Outcome::Stopped;
        return;
    }
}

}  // namespace ana::testing
