#pragma once
// The consistency check of the large family. One call tests the newest assumption
// (against the first phase's exclusions where the program keeps them, then against its
// row, column, box and the diagonals in force), steps the stack on at every clash, and
// once the assumption stands, deduces: candidates from scratch, rounds of hidden singles
// and pointing, naked singles; then scans every unit in force for a repeated value and
// counts and merges a complete board as a solution, stopping at the 100th.
//
// The deductions run on value masks (per cell the values its units exclude, per box and
// value the open cells) instead of the candidate flags of the records: the same
// placements in the same order, without the passes over N values for every cell. The
// flags a check would leave are cleared before anything reads them.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/assumption_stack.h"
#include "core/hardware.h"
#include "core/outcome.h"
#include "core/search.h"
#include "core/solutions.h"
#include "large/board_view.h"
#include "large/box_rounds.h"
#include "large/break_policy.h"
#include "large/large_model.h"

namespace ana::large {

// The move after a failed or solved top assumption. ana28's marks go with a backtrack
// that leaves entries, since the cells they ruled out may be open again.
template <class V>
void stepOn(LargeModel<V>& m) {
    if (StackEntry<V>::value(m.stack[m.stackTop]) == V::kSide) {
        backtrack(m);
        if (V::kRules.unitWeights && m.stackTop >= 2) m.unitMarks.fill(0);
    } else {
        nextValue(m);
    }
}

// The top cell's value against the first phase's exclusions (where kept) and the rest
// of its units in force.
template <class V>
bool topCellClashes(const LargeModel<V>& m, int r, int c, int v) {
    if (V::kRules.savedFlagTest && m.at(c, r, m.savedFlagsSlot + v - 1) == 1) return true;
    const int w = m.workingSlot;
    const unsigned inForce = m.unitsInForce();
    for (const int16_t u : Units<V>::table().unitsOf(c, r)) {
        if (!(Units<V>::kindOf(u) & inForce)) continue;
        for (const CellRef& a : Units<V>::table().members(u)) {
            if ((a.column != c || a.row != r) && m.at(a.column, a.row, w) == v) return true;
        }
    }
    return false;
}

namespace detail {

// Deductions and the duplicate scan of one check on the working layer; true on a clash.
// The start is grown from the last check's or the base board's where the layer only
// gained values since, and built afresh otherwise.
template <class V>
ANA_HARDWARE_CLONES bool deduceAndScan(LargeModel<V>& m) {
    using Rounds = BoxRounds<V>;
    constexpr int n = V::kSide;
    constexpr LargeRulesTable rules = V::kRules;
    const int w = m.workingSlot;
    const bool diagonals = (m.unitsInForce() & kDiagonalUnits) != 0;

    // A layer's values row by row; the records hold a cell's layers together, so the
    // columns go outermost.
    auto read = [&m](int slot, int8_t* values) {
        for (int c = 0; c < n; ++c) {
            for (int r = 0; r < n; ++r) {
                values[r * n + c] = static_cast<int8_t>(m.at(c + 1, r + 1, slot));
            }
        }
    };
    int8_t now[n * n];
    read(w, now);
    CheckStart<V>& start = m.checkStart;
    int gainedCells[n * n];
    auto gained = [&](const CheckStart<V>& s) {
        return s.valid && s.units.diagonals == diagonals ? s.gained(now, gainedCells) : -1;
    };
    int count = gained(start);
    if (count < 0) {
        CheckStart<V>& base = m.checkBase;
        count = gained(base);
        if (count < 0) {
            int8_t values[n * n];
            read(m.baseSlot, values);
            base.build(values, diagonals);
            count = gained(base);
            if (count < 0) {
                base.build(now, diagonals);
                count = 0;
            }
        }
        start = base;
    }
    for (int k = 0; k < count; ++k) start.add(gainedCells[k], now[gainedCells[k]]);

    Rounds b = start.board;
    b.countAll();
    int placed[n * n];
    int placedCount = 0;
    for (int round = 0; round < rules.checkRounds; ++round) {
        b.hiddenSingles([&](int i, int) {
            placed[placedCount++] = i;
            m.changedFlag = Change::Again;
        });
        b.pointing([] {});
    }
    // Naked singles, each from the cell's own exclusions, so the order does not matter:
    // first which cells have one value left, in a loop without branches that the
    // processor runs several cells at a time, then those few.
    static_assert(std::endian::native == std::endian::little, "a cell's flag is its byte");
    uint8_t single[n * n + 8]{};
    for (int i = 0; i < n * n; ++i) {
        const uint32_t cand = ~b.excluded[i] & Rounds::kAll;
        single[i] =
            static_cast<uint8_t>((b.work[i] == 0) & (cand != 0) & ((cand & (cand - 1)) == 0));
    }
    for (int i = 0; i < n * n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, single + i, 8);
        for (; eight; eight &= eight - 1) {
            const int cell = i + std::countr_zero(eight) / 8;
            b.work[cell] = static_cast<int8_t>(std::countr_zero(~b.excluded[cell] & Rounds::kAll));
            placed[placedCount++] = cell;
            m.changedFlag = Change::Again;
        }
    }
    m.filledCount = start.filled + placedCount;
    // Every unit in force: the givens can repeat a value too, and so can the placements.
    UnitValues<V> units = start.units;
    bool repeated = start.repeated;
    for (int p = 0; p < placedCount; ++p) {
        const int i = placed[p];
        m.at(i % n + 1, i / n + 1, w) = b.work[i];
        repeated |= units.repeats(i, b.work[i]);
    }
    return repeated;
}

}  // namespace detail

// One check with the deductions and duplicate scan given (the benchmark's reference
// check runs its own through the same skeleton).
template <class V, class Deduce>
void checkWith(LargeModel<V>& m, Canvas& canvas, Deduce&& deduceAndScan) {
    checkNewestAssumption(
        m, [&](int r, int c, int v) { return topCellClashes(m, r, c, v) || deduceAndScan(m); },
        [&] { stepOn(m); },
        [&] {
            progressDisplay(m, canvas);
            periodicBreakStep(m, canvas);
            boardRedraw(m, canvas);
            // In the progress display's size, not the board's, which is smaller: the
            // count drawn over it leaves nothing of it showing.
            canvas.setFontSize(V::kDrawing.statusSize);
            canvas.setFontColour(colour::kCounter);
            canvas.textOut(V::kDrawing.kCounterX, V::kDrawing.statusY,
                           counterText(m.solutionCount));
            stepOnBelowCap(m, canvas, m.solutionCount < kSolutionCap, kVerdictTexts,
                           assumptionCount(m));
        });
}

template <class V>
void consistencyCheck(LargeModel<V>& m, Canvas& canvas) {
    checkWith(m, canvas, detail::deduceAndScan<V>);
}

}  // namespace ana::large
