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
#include <string>

#include "core/assumption_stack.h"
#include "core/hardware.h"
#include "core/outcome.h"
#include "core/search.h"
#include "core/solutions.h"
#include "large/board_view.h"
#include "large/break_file.h"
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

// The check's board in band order: boxes numbered row bands outer, members rows outer.
template <class V>
struct BandTables {
    static constexpr int n = V::kSide;
    static constexpr int kAcross = n / V::kBoxWidth;  // boxes in a row band
    int8_t boxOf[n * n]{};
    int8_t memberOf[n * n]{};
    int8_t onDiagonal[n * n]{};          // bit 0: main diagonal, bit 1: the other
    uint32_t boxRow[V::kBoxHeight]{};    // members of one row of a box
    uint32_t boxColumn[V::kBoxWidth]{};  // members of one column of a box

    constexpr BandTables() {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int i = r * n + c;
                boxOf[i] = static_cast<int8_t>(r / V::kBoxHeight * kAcross + c / V::kBoxWidth);
                memberOf[i] =
                    static_cast<int8_t>(r % V::kBoxHeight * V::kBoxWidth + c % V::kBoxWidth);
                onDiagonal[i] = static_cast<int8_t>((r == c ? 1 : 0) | (r + c == n - 1 ? 2 : 0));
            }
        }
        for (int t = 0; t < V::kBoxHeight; ++t)
            boxRow[t] = ((1u << V::kBoxWidth) - 1) << (t * V::kBoxWidth);
        for (int t = 0; t < V::kBoxWidth; ++t) {
            for (int s = 0; s < V::kBoxHeight; ++s) boxColumn[t] |= 1u << (s * V::kBoxWidth + t);
        }
    }
};

namespace detail {

// Deductions and the duplicate scan of one check on the working layer; true on a clash.
template <class V>
ANA_POPCOUNT_CLONES bool deduceAndScan(LargeModel<V>& m) {
    static constexpr BandTables<V> kT{};
    constexpr int n = V::kSide;
    constexpr int across = BandTables<V>::kAcross;
    constexpr uint32_t kAll = ((1u << n) - 1) << 1;
    constexpr LargeRulesTable rules = V::kRules;
    const int w = m.workingSlot;
    const bool diagonals = (m.unitsInForce() & kDiagonalUnits) != 0;

    int8_t work[n * n];
    uint32_t rows[n]{}, columns[n]{}, boxes[n]{}, diagonal[2]{};
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const int v = m.at(c + 1, r + 1, w);
            const int i = r * n + c;
            work[i] = static_cast<int8_t>(v);
            const uint32_t bit = v ? 1u << v : 0u;
            rows[r] |= bit;
            columns[c] |= bit;
            boxes[kT.boxOf[i]] |= bit;
            if (diagonals) {
                if (kT.onDiagonal[i] & 1) diagonal[0] |= bit;
                if (kT.onDiagonal[i] & 2) diagonal[1] |= bit;
            }
        }
    }
    // Per cell the values excluded (the flags set to 1); per box and value its open cells.
    uint32_t excluded[n * n];
    uint32_t open[n][n + 1]{};
    for (int i = 0; i < n * n; ++i) {
        const int r = i / n, c = i % n;
        uint32_t ex = rows[r] | columns[c] | boxes[kT.boxOf[i]];
        if (diagonals) {
            if (kT.onDiagonal[i] & 1) ex |= diagonal[0];
            if (kT.onDiagonal[i] & 2) ex |= diagonal[1];
        }
        excluded[i] = ex;
        if (work[i] != 0) continue;
        const uint32_t member = 1u << kT.memberOf[i];
        for (uint32_t cand = ~ex & kAll; cand; cand &= cand - 1) {
            open[kT.boxOf[i]][std::countr_zero(cand)] |= member;
        }
    }
    auto cellOf = [](int box, int member) {
        const int r = box / across * V::kBoxHeight + member / V::kBoxWidth;
        const int c = box % across * V::kBoxWidth + member % V::kBoxWidth;
        return r * n + c;
    };

    int placed[n * n];
    int placedCount = 0;
    for (int round = 0; round < rules.checkRounds; ++round) {
        // Hidden singles. Boxes do not see each other's placements here, so each box's
        // values can be taken in turn; a placed cell is open for no later value.
        for (int v = 1; v <= n; ++v) {
            for (int b = 0; b < n; ++b) {
                const uint32_t cells = open[b][v];
                if (cells == 0 || (cells & (cells - 1)) != 0) continue;
                const int member = std::countr_zero(cells);
                const int i = cellOf(b, member);
                work[i] = static_cast<int8_t>(v);
                placed[placedCount++] = i;
                m.changedFlag = 2;
                for (uint32_t cand = ~excluded[i] & kAll; cand; cand &= cand - 1) {
                    open[b][std::countr_zero(cand)] &= ~cells;
                }
            }
        }
        // Pointing: the value leaves the rest of the row or column, in the other boxes of
        // the band or stack.
        for (int v = 1; v <= n; ++v) {
            const uint32_t bit = 1u << v;
            for (int b = 0; b < n; ++b) {
                const uint32_t cells = open[b][v];
                const int k = std::popcount(cells);
                if (k < 2) continue;
                const int first = std::countr_zero(cells);
                const int rowInBox = first / V::kBoxWidth, columnInBox = first % V::kBoxWidth;
                if ((rules.checkRow >> k & 1) && (cells & ~kT.boxRow[rowInBox]) == 0) {
                    const int r = b / across * V::kBoxHeight + rowInBox;
                    for (int c = 0; c < n; ++c) excluded[r * n + c] |= bit;
                    for (int other = b / across * across; other < b / across * across + across;
                         ++other) {
                        if (other != b) open[other][v] &= ~kT.boxRow[rowInBox];
                    }
                    for (uint32_t s = cells; s; s &= s - 1) {
                        excluded[cellOf(b, std::countr_zero(s))] &= ~bit;
                    }
                }
                if ((rules.checkColumn >> k & 1) && (cells & ~kT.boxColumn[columnInBox]) == 0) {
                    const int c = b % across * V::kBoxWidth + columnInBox;
                    for (int r = 0; r < n; ++r) excluded[r * n + c] |= bit;
                    for (int other = b % across; other < n; other += across) {
                        if (other != b) open[other][v] &= ~kT.boxColumn[columnInBox];
                    }
                    for (uint32_t s = cells; s; s &= s - 1) {
                        excluded[cellOf(b, std::countr_zero(s))] &= ~bit;
                    }
                }
            }
        }
    }
    // Naked singles, each from the cell's own exclusions, so the order does not matter.
    int filled = 0;
    for (int i = 0; i < n * n; ++i) {
        if (work[i] == 0) {
            const uint32_t cand = ~excluded[i] & kAll;
            if (cand != 0 && (cand & (cand - 1)) == 0) {
                work[i] = static_cast<int8_t>(std::countr_zero(cand));
                placed[placedCount++] = i;
                m.changedFlag = 2;
            }
        }
        filled += work[i] != 0;
    }
    m.filledCount = filled;
    for (int p = 0; p < placedCount; ++p) {
        const int i = placed[p];
        m.at(i % n + 1, i / n + 1, w) = work[i];
    }
    // Every unit in force: the givens can repeat a value too.
    uint32_t seenRows[n]{}, seenColumns[n]{}, seenBoxes[n]{}, seenDiagonal[2]{};
    for (int i = 0; i < n * n; ++i) {
        if (work[i] == 0) continue;
        const uint32_t bit = 1u << work[i];
        uint32_t& sr = seenRows[i / n];
        uint32_t& sc = seenColumns[i % n];
        uint32_t& sb = seenBoxes[kT.boxOf[i]];
        if ((sr | sc | sb) & bit) return true;
        sr |= bit;
        sc |= bit;
        sb |= bit;
        if (diagonals && kT.onDiagonal[i]) {
            for (int d = 0; d < 2; ++d) {
                if (!(kT.onDiagonal[i] >> d & 1)) continue;
                if (seenDiagonal[d] & bit) return true;
                seenDiagonal[d] |= bit;
            }
        }
    }
    return false;
}

}  // namespace detail

template <class V>
void consistencyCheck(LargeModel<V>& m, Canvas& canvas) {
    checkNewestAssumption(
        m,
        [&](int r, int c, int v) { return topCellClashes(m, r, c, v) || detail::deduceAndScan(m); },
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
            stepOnBelowCap(m, canvas, m.solutionCount < kSolutionCap, text::kSeveralAnswers,
                           assumptionCount(m));
        });
}

}  // namespace ana::large
