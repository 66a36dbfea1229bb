#pragma once
// The propagation pass of the large family, phase by phase, as flags in the cell
// records: mark rows and columns, mark boxes (and ana16's diagonals while the option is
// on), hidden singles, pointing, naked singles. The first phase of a run repeats the
// pass; the check runs the same phases with its own sizes. The phases below, written on
// the flags, are the reading the tests hold the program to: the first phase at the end
// runs them on a mask per cell, and the check in consistency_check.h on value masks.
//
// A value placed by a phase updates no flag: later phases and boxes see it only
// through the working layer, so two placements can meet in one unit. The duplicate
// scans of the check catch that.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/hardware.h"
#include "core/marks.h"
#include "large/box_rounds.h"
#include "large/large_model.h"

namespace ana::large {

// Cells of box (band i, stack j), rows outer, columns inner.
template <class V, class F>
void forBoxCells(int i, int j, F&& f) {
    for (int r = V::kBoxHeight * (i - 1) + 1; r <= V::kBoxHeight * i; ++r) {
        for (int c = V::kBoxWidth * (j - 1) + 1; c <= V::kBoxWidth * j; ++c) f(c, r);
    }
}

// Boxes in band order: row bands outer, column bands inner.
template <class V, class F>
void forBandBoxes(F&& f) {
    for (int i = 1; i <= V::kSide / V::kBoxHeight; ++i) {
        for (int j = 1; j <= V::kSide / V::kBoxWidth; ++j) f(i, j);
    }
}

// Phases 1 and 2: rows, columns, boxes, and the diagonals while they are in force.
template <class V>
void markUnits(LargeModel<V>& m) {
    ana::markUnits(m, m.unitsInForce());
}

// Phase 3: a value with one open cell in a box goes there.
template <class V>
void hiddenSingles(LargeModel<V>& m) {
    constexpr int n = V::kSide;
    const int w = m.workingSlot;
    for (int v = 1; v <= n; ++v) {
        forBandBoxes<V>([&](int i, int j) {
            int count = 0, lastC = 0, lastR = 0;
            forBoxCells<V>(i, j, [&](int c, int r) {
                if (m.at(c, r, v) == 1 || m.at(c, r, w) != 0) {
                    ++count;
                } else {
                    lastC = c;
                    lastR = r;
                }
            });
            if (count == n - 1) {
                m.at(lastC, lastR, w) = static_cast<int16_t>(v);
                m.changedFlag = Change::Again;
            }
        });
    }
}

struct PointingSizes {
    uint32_t row;
    uint32_t column;
    int listed;          // open cells kept in the list
    bool reportsChange;  // the pass reports a change, the check does not
};

// Phase 4: when the open cells of a value in a box lie in one row (column), the value
// is excluded from the rest of that row (column).
template <class V>
void pointing(LargeModel<V>& m, const PointingSizes& sizes) {
    constexpr int n = V::kSide;
    const int w = m.workingSlot;
    for (int v = 1; v <= n; ++v) {
        forBandBoxes<V>([&](int i, int j) {
            int count = 0, listed = 0;
            int cols[n], rows[n];
            forBoxCells<V>(i, j, [&](int c, int r) {
                if (m.at(c, r, v) == 1 || m.at(c, r, w) != 0) {
                    ++count;
                } else if (listed < sizes.listed) {
                    cols[listed] = c;
                    rows[listed] = r;
                    ++listed;
                }
            });
            const int k = n - count;
            if (k > listed) return;
            bool oneRow = true, oneColumn = true;
            for (int t = 1; t < k; ++t) {
                oneRow &= rows[t] == rows[0];
                oneColumn &= cols[t] == cols[0];
            }
            if ((sizes.row >> k & 1) && oneRow) {
                if (sizes.reportsChange) m.changedFlag = Change::Again;
                for (int c = 1; c <= n; ++c) m.at(c, rows[0], v) = 1;
                for (int t = 0; t < k; ++t) m.at(cols[t], rows[t], v) = 0;
            }
            if ((sizes.column >> k & 1) && oneColumn) {
                if (sizes.reportsChange) m.changedFlag = Change::Again;
                for (int r = 1; r <= n; ++r) m.at(cols[0], r, v) = 1;
                for (int t = 0; t < k; ++t) m.at(cols[t], rows[t], v) = 0;
            }
        });
    }
}

// Phase 5: naked singles and the filled count; the pass also keeps each empty cell's
// exclusion count and its first four open values.
template <class V>
void nakedSingles(LargeModel<V>& m, bool keepCounts) {
    constexpr int n = V::kSide;
    const int w = m.workingSlot;
    m.filledCount = 0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            int16_t& cell = m.at(c, r, w);
            if (cell == 0) {
                int count = 0, open = 0, firstOpen = 0;
                for (int v = 1; v <= n; ++v) {
                    if (m.at(c, r, v) == 1) {
                        ++count;
                        continue;
                    }
                    if (firstOpen == 0) firstOpen = v;
                    if (keepCounts && open < 4) {
                        m.at(c, r, m.openValuesSlot + open) = static_cast<int16_t>(v);
                        ++open;
                    }
                }
                if (keepCounts) m.at(c, r, m.exclusionSlot) = static_cast<int16_t>(count);
                if (count == n - 1) {
                    cell = static_cast<int16_t>(firstOpen);
                    m.changedFlag = Change::Again;
                }
            }
            if (cell != 0) ++m.filledCount;
        }
    }
}

// One pass of the first phase.
template <class V>
void propagationPass(LargeModel<V>& m) {
    constexpr LargeRulesTable t = V::kRules;
    markUnits(m);
    hiddenSingles(m);
    pointing(m, PointingSizes{t.passRow, t.passColumn, t.passList, true});
    nakedSingles(m, true);
}

// The first phase: passes until one changes nothing, at most the program's limit. A
// pass that meets any pointing pattern reports a change, so this often runs to the limit.
//
// The passes above, on masks: each cell's flags 0..N as the bits of one word, read from
// the records once and written back once, since nothing else reads the flags in between;
// hidden singles and pointing on the box masks of box_rounds.h. The same loops in the
// same order make the same placements and leave the same records. A pass is a function
// of the flags and values alone, so once one leaves both as it found them, every pass up
// to the limit would repeat it word for word: the phase ends there, still reporting the
// change.
template <class V>
ANA_HARDWARE_CLONES void firstPhase(LargeModel<V>& m) {
    using Rounds = BoxRounds<V>;
    constexpr int n = V::kSide;
    constexpr LargeRulesTable t = V::kRules;
    const int w = m.workingSlot;
    Rounds b;
    b.rowSizes = t.passRow;
    b.columnSizes = t.passColumn;
    uint32_t* flags = b.excluded;  // bit 0 too: an empty cell in a unit marks flag 0
    int8_t* work = b.work;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            uint32_t f = 0;
            for (int v = 0; v <= n; ++v) f |= uint32_t{m.at(c, r, v) != 0} << v;
            flags[(r - 1) * n + c - 1] = f;
            work[(r - 1) * n + c - 1] = static_cast<int8_t>(m.at(c, r, w));
        }
    }
    uint32_t read[n * n], before[n * n];
    int8_t workBefore[n * n];
    std::copy(flags, flags + n * n, read);
    const Units<V>& units = Units<V>::table();
    const unsigned inForce = m.unitsInForce();
    auto place = [&](int i, int v) {
        work[i] = static_cast<int8_t>(v);
        m.at(i % n + 1, i / n + 1, w) = static_cast<int16_t>(v);
        m.changedFlag = Change::Again;
    };

    m.changedFlag = Change::Again;
    for (int pass = 0; pass < t.passLimit; ++pass) {
        if (m.changedFlag != Change::Again) break;
        m.changedFlag = Change::Settled;
        std::copy(flags, flags + n * n, before);
        std::copy(work, work + n * n, workBefore);
        // Rows, columns, boxes and the diagonals in force.
        for (int u = 1; u <= Units<V>::kCount; ++u) {
            if (!(Units<V>::kindOf(u) & inForce)) continue;
            uint32_t used = 0;
            for (const CellRef& a : units.members(u))
                used |= 1u << work[(a.row - 1) * n + a.column - 1];
            for (const CellRef& a : units.members(u)) flags[(a.row - 1) * n + a.column - 1] |= used;
        }
        b.findOpenCells();
        b.hiddenSingles(place);
        b.pointing([&] { m.changedFlag = Change::Again; });
        // Naked singles, keeping each empty cell's exclusion count and first open values.
        m.filledCount = 0;
        for (int i = 0; i < n * n; ++i) {
            const int r = i / n + 1, c = i % n + 1;
            if (work[i] == 0) {
                const uint32_t excluded = flags[i] & Rounds::kAll;
                const int count = std::popcount(excluded);
                int open = 0, firstOpen = 0;
                for (uint32_t o = ~excluded & Rounds::kAll; o != 0 && open < 4; o &= o - 1) {
                    const int v = std::countr_zero(o);
                    if (firstOpen == 0) firstOpen = v;
                    m.at(c, r, m.openValuesSlot + open) = static_cast<int16_t>(v);
                    ++open;
                }
                m.at(c, r, m.exclusionSlot) = static_cast<int16_t>(count);
                if (count == n - 1) place(i, firstOpen);
            }
            if (work[i] != 0) ++m.filledCount;
        }
        if (m.changedFlag == Change::Again && std::equal(flags, flags + n * n, before) &&
            std::equal(work, work + n * n, workBefore)) {
            break;
        }
    }
    // Only the flags that changed are written: the records hold 0 or 1 there, and a
    // flag left alone keeps what it held.
    for (int i = 0; i < n * n; ++i) {
        for (uint32_t d = flags[i] ^ read[i]; d != 0; d &= d - 1) {
            const int v = std::countr_zero(d);
            m.at(i % n + 1, i / n + 1, v) = static_cast<int16_t>(flags[i] >> v & 1);
        }
    }
}

// A fresh start from the entry layer: everything below it cleared, the givens taken, the
// first phase made and its board kept as the answer so far.
template <class V>
void firstPhaseFromEntry(LargeModel<V>& m) {
    m.clearUpTo(m.workingSlot);
    m.copyLayer(m.workingSlot, m.entrySlot);
    m.copyLayer(m.givenSlot, m.workingSlot);
    firstPhase(m);
    m.copyLayer(m.answerSlot, m.workingSlot);
}

}  // namespace ana::large
