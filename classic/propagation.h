#pragma once
// The propagation pass: marks, for every cell, the values present in its row, column
// and box, then fills every empty cell with exactly one value left (a naked single),
// drawing it red. Flags are only ever set here; the run clears them once before its
// first pass. A value placed in the sweep updates no flag until the next pass.

#include "classic/board_view.h"
#include "core/board_model.h"
#include "core/canvas.h"
#include "core/marks.h"

namespace ana::classic {

// Phases 1 and 2: rows, columns and boxes.
template <class V>
void markUnits(BoardModel<V>& m) {
    markUnits(m, kClassicUnits);
}

// Number of candidate flags 1..N equal to exactly 1 (the details view's markers 5 and
// 17 do not count), and the smallest value whose flag is not 1.
template <class V>
int excludedCount(const BoardModel<V>& m, int c, int r, int& firstOpen) {
    int count = 0;
    firstOpen = 0;
    for (int v = 1; v <= V::kSide; ++v) {
        if (m.at(c, r, v) == 1) {
            ++count;
        } else if (firstOpen == 0) {
            firstOpen = v;
        }
    }
    return count;
}

inline void propagationPass(ClassicModel& m, Canvas& canvas) {
    constexpr int n = ClassicVariant::kSide;
    markUnits(m);
    m.filledCount = 0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            int16_t& cell = m.at(c, r, m.workingSlot);
            if (cell == 0) {
                int firstOpen = 0;
                const int count = excludedCount(m, c, r, firstOpen);
                m.at(c, r, m.exclusionSlot) = static_cast<int16_t>(count);
                if (count == m.singleThreshold) {
                    cell = static_cast<int16_t>(firstOpen);
                    m.changedFlag = Change::Again;
                    drawCellText(m, canvas, c, r, colour::kRed, valueText(firstOpen));
                }
            }
            if (cell != 0) ++m.filledCount;
        }
    }
}

// Repeats the pass until one places nothing.
inline void propagateUntilSettled(ClassicModel& m, Canvas& canvas) {
    m.changedFlag = Change::Again;
    while (m.changedFlag == Change::Again) {
        m.changedFlag = Change::Settled;
        propagationPass(m, canvas);
    }
}

}  // namespace ana::classic
