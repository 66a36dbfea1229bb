#pragma once
// The large family's consistency check read step by step, with the candidate flags of
// the records written phase by phase as the propagation pass writes them. The program's
// check must make exactly the same moves. The duplicate scan covers boxes, and the
// diagonals while ana16's option is on, so that no board with a repeat counts as solved.

#include <string>

#include "large/analysis_run.h"

namespace ana::testing {

template <class V>
bool plainClash(const LargeModel<V>& m, int r, int c, int v) {
    using M = LargeModel<V>;
    constexpr int n = V::kSide;
    const int w = m.workingSlot;
    if (V::kRules.savedFlagTest && m.at(c, r, n + v) == 1) return true;
    for (int i = 1; i <= n; ++i) {
        if (i != c && m.at(i, r, w) == v) return true;
        if (i != r && m.at(c, i, w) == v) return true;
    }
    const int own = V::cellCode(c, r);
    for (int b = 1; b <= n; ++b) {
        bool member = false;
        for (int j = 1; j <= n; ++j) member |= m.boxMember(b, j) == own;
        if (!member) continue;
        for (int j = 1; j <= n; ++j) {
            const int code = m.boxMember(b, j);
            if (code != own && m.at(M::codeColumn(code), M::codeRow(code), w) == v) return true;
        }
        break;
    }
    if (m.unitsInForce() & kDiagonalUnits) {
        if (r == c) {
            for (int k = 1; k <= n; ++k) {
                if (k != r && m.at(k, k, w) == v) return true;
            }
        }
        if (r == n + 1 - c) {
            for (int k = 1; k <= n; ++k) {
                if (k != c && m.at(k, n + 1 - k, w) == v) return true;
            }
        }
    }
    return false;
}

// Rows and columns cell by cell, then every box and diagonal in force.
template <class V>
bool plainRepeat(const LargeModel<V>& m) {
    constexpr int n = V::kSide;
    const int w = m.workingSlot;
    for (int y = 1; y <= n; ++y) {
        for (int x = 1; x <= n; ++x) {
            const int h = m.at(x, y, w);
            for (int i = 1; h != 0 && i <= n; ++i) {
                if ((i != y && m.at(x, i, w) == h) || (i != x && m.at(i, y, w) == h)) return true;
            }
        }
    }
    const Units<V>& units = Units<V>::table();
    for (int u = 2 * n + 1; u <= Units<V>::kCount; ++u) {
        if (!(Units<V>::kindOf(u) & m.unitsInForce())) continue;
        for (const CellRef& a : units.members(u)) {
            for (const CellRef& b : units.members(u)) {
                const int va = m.at(a.column, a.row, w);
                if (va != 0 && (a.column != b.column || a.row != b.row) &&
                    va == m.at(b.column, b.row, w)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The first phase pass by pass on the records' flags, as the phases are written.
template <class V>
void plainFirstPhase(LargeModel<V>& m) {
    m.changedFlag = Change::Again;
    for (int pass = 0; pass < V::kRules.passLimit; ++pass) {
        if (m.changedFlag != Change::Again) break;
        m.changedFlag = Change::Settled;
        large::propagationPass(m);
    }
}

template <class V>
void plainCheck(LargeModel<V>& m, Canvas& canvas) {
    using E = StackEntry<V>;
    constexpr int n = V::kSide;
    constexpr LargeRulesTable t = V::kRules;
    m.advancedFlag = 0;
    for (;;) {
        if (m.stackTop < 2 || m.advancedFlag == 1) return;
        const int r = E::row(m.stack[m.stackTop]);
        const int c = E::column(m.stack[m.stackTop]);
        const int v = E::value(m.stack[m.stackTop]);
        m.at(c, r, m.workingSlot) = static_cast<int16_t>(v);
        bool clash = plainClash(m, r, c, v);
        if (!clash) {
            m.clearUpTo(n);
            large::markUnits(m);
            for (int round = 0; round < t.checkRounds; ++round) {
                large::hiddenSingles(m);
                large::pointing(
                    m, large::PointingSizes{t.checkRow, t.checkColumn, t.checkList, false});
            }
            large::nakedSingles(m, false);
            clash = plainRepeat(m);
        }
        if (clash) {
            large::stepOn(m);
            continue;
        }
        m.outcomeState = Outcome::Proceeds;
        if (m.filledCount < n * n) return;
        ++m.solutionCount;
        mergeSolution(m);
        large::progressDisplay(m, canvas);
        large::periodicBreakStep(m, canvas);
        large::boardRedraw(m, canvas);
        canvas.setFontSize(V::kDrawing.statusSize);
        canvas.setFontColour(0x2288CC);
        canvas.textOut(20, V::kDrawing.statusY,
                       "仮定法" + std::to_string(m.solutionCount) + "回目");
        if (m.solutionCount < 100) {
            if (m.solutionCount >= 2) canvas.setLabel(3, "赤色はＮＧ：青・緑はＯＫ");
            large::stepOn(m);
            return;
        }
        canvas.setLabel(4, "多数解の為打ち切り");
        canvas.setLabel(3, "仮定数" + std::to_string(assumptionCount(m)));
        m.outcomeState = Outcome::Stopped;
        return;
    }
}

}  // namespace ana::testing
