#pragma once
// The colour programs' consistency check on value masks: the newest assumption against
// its units, then a fill and a scan of the whole board, with ana12c's box techniques.

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "colour/board_view.h"
#include "colour/propagation.h"
#include "core/assumption_stack.h"
#include "core/canvas.h"
#include "core/hardware.h"
#include "core/outcome.h"
#include "core/search.h"

namespace ana::colour {

namespace text {
inline constexpr const char* kSeveralAnswers = "赤色はＮＧ：青・緑はＯＫ";
}  // namespace text

// The first four assumed values as decimal digits; in ana12c a value of 10..12 adds two
// digits' worth (12, 3, 10, 5 read 12405).
template <class V>
long long assumptionCount(const ColourModel<V>& m) {
    using E = StackEntry<V>;
    long long count = 0;
    for (int k = 2; k <= 5; ++k) count = count * 10 + E::value(m.stack[k]);
    return count;
}
namespace detail {

// The top cell against the units in force that hold it: its row and column, its box,
// the first diagonal through it (main before anti) and its colour region; and its parity.
template <class V>
bool topCellClashes(const ColourModel<V>& m, const Rules& rules, int r, int c, int v) {
    using U = RegionUnits<V>;
    const int w = m.workingSlot;
    bool diagonalTested = false;
    for (const int16_t u : m.units.unitsOf(c, r)) {
        const UnitKind kind = U::kindOf(u);
        if (!(kind & rules.units)) continue;
        if (kind == kDiagonalUnits) {
            // ana9c's centre lies on both; its anti-diagonal is left to the duplicate scan.
            if (diagonalTested) continue;
            diagonalTested = true;
        }
        for (const CellRef& o : m.units.members(u)) {
            if ((o.column != c || o.row != r) && m.at(o.column, o.row, w) == v) return true;
        }
    }
    return rules.parity && m.breaksParity(c, r, v);
}

// The board of one check in one array, cells row by row: values and excluded values.
template <class V>
struct CheckBoard {
    static constexpr int kCells = V::kSide * V::kSide;
    std::array<uint8_t, kCells> value;
    std::array<uint32_t, kCells> excluded{};
};

// Adds to every cell the values its units of the given kinds hold.
template <class V>
void addUnitMasks(const ColourModel<V>& m, unsigned kinds, CheckBoard<V>& b) {
    using U = RegionUnits<V>;
    for (int u = 1; u <= U::kCount; ++u) {
        if (!(U::kindOf(u) & kinds)) continue;
        const auto members = m.units.memberIndices(u);
        uint32_t mask = 0;
        for (const uint8_t i : members) mask |= 1u << b.value[i];
        mask &= ~1u;
        for (const uint8_t i : members) b.excluded[i] |= mask;
    }
}

// ana12c's box techniques on the flags of rows, columns and boxes: hidden singles, then
// pointing, each value outermost, the boxes by row bands then column bands. A cell is
// open for v while empty with v not excluded. Each box keeps, per value, its open cells
// as bits (member j of a box is bit j; members run along the box's rows). A hidden single
// changes nothing outside its own box, so its boxes may be taken one by one; pointing
// for a value acts on the boxes after it, so it runs in the given order.
template <class V>
ANA_POPCOUNT_CLONES void boxTechniques(ColourModel<V>& m, CheckBoard<V>& b) {
    constexpr int n = V::kSide, w = V::kBoxWidth;
    constexpr int bands = n / V::kBoxHeight, stacks = n / V::kBoxWidth;
    const RegionUnits<V>& units = m.units;
    // Boxes in band order: row band i, then column band j; numbered down each stack.
    std::array<std::span<const uint8_t>, n> members;
    for (int i = 0; i < bands; ++i) {
        for (int j = 0; j < stacks; ++j) {
            members[i * stacks + j] = units.memberIndices(Units<V>::box(j * bands + i + 1));
        }
    }
    uint16_t open[n + 1][n]{};  // [value][box in band order]
    uint16_t empty[n]{};
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            const uint8_t i = members[k][j];
            if (b.value[i] != 0) continue;
            empty[k] |= static_cast<uint16_t>(1u << j);
            for (uint32_t values = kAllValues<V> & ~b.excluded[i]; values; values &= values - 1) {
                open[std::countr_zero(values)][k] |= static_cast<uint16_t>(1u << j);
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        for (int v = 1; v <= n; ++v) {
            const uint16_t cells = open[v][k] & empty[k];
            if (cells == 0 || (cells & (cells - 1)) != 0) continue;
            const int j = std::countr_zero(cells);
            const uint8_t i = members[k][j];
            b.value[i] = static_cast<uint8_t>(v);
            m.at(i % n + 1, i / n + 1, m.workingSlot) = static_cast<int16_t>(v);
            m.changedFlag = 2;
            empty[k] &= static_cast<uint16_t>(~cells);
        }
    }
    constexpr uint16_t kRowBits = (1u << w) - 1;
    uint16_t columnBits = 0;
    for (int r = 0; r < V::kBoxHeight; ++r) columnBits |= static_cast<uint16_t>(1u << (r * w));
    for (int v = 1; v <= n; ++v) {
        const uint32_t bit = 1u << v;
        for (int k = 0; k < n; ++k) {
            const uint16_t cells = open[v][k] & empty[k];
            const int count = std::popcount(static_cast<unsigned>(cells));
            if (count != 2 && count != 3) continue;
            const int first = std::countr_zero(cells);
            const uint16_t row = static_cast<uint16_t>(kRowBits << (first / w * w));
            const uint16_t column = static_cast<uint16_t>(columnBits << (first % w));
            const bool sameRow = (cells & row) == cells, sameColumn = (cells & column) == cells;
            if (!sameRow && !sameColumn) continue;
            // Flag v along the line, but in the open cells themselves.
            const uint8_t at = members[k][first];
            const int lineFirst = sameRow ? at / n * n : at % n;
            const int step = sameRow ? 1 : n;
            for (int c = 0; c < n; ++c) b.excluded[lineFirst + c * step] |= bit;
            for (uint16_t o = cells; o; o &= o - 1) {
                b.excluded[members[k][std::countr_zero(o)]] &= ~bit;
            }
            // The other boxes on the line lose the line's cells as open cells of v.
            const int band = k / stacks, stack = k % stacks;
            if (sameRow) {
                for (int j = 0; j < stacks; ++j) {
                    if (j != stack) open[v][band * stacks + j] &= static_cast<uint16_t>(~row);
                }
            } else {
                for (int i = 0; i < bands; ++i) {
                    if (i != band) open[v][i * stacks + stack] &= static_cast<uint16_t>(~column);
                }
            }
        }
    }
}

// Steps 7 and 8 of the check: flags from nothing, ana12c's box techniques, the singles
// (which see no flag of a value placed in the same sweep), then the whole board scanned
// for repeats and parity faults. True on a clash.
template <class V>
bool fillSinglesAndScan(ColourModel<V>& m, const Rules& rules) {
    constexpr int n = V::kSide;
    using U = RegionUnits<V>;
    CheckBoard<V> b;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            b.value[U::indexOf(c, r)] = static_cast<uint8_t>(m.at(c, r, m.workingSlot));
        }
    }
    if (rules.boxTechniques) {
        addUnitMasks(m, rules.units & (kRowUnits | kColumnUnits | kBoxUnits), b);
        boxTechniques(m, b);
        addUnitMasks(m, rules.units & (kDiagonalUnits | kRegionUnits), b);
    } else {
        addUnitMasks(m, rules.units, b);
    }
    int filled = 0;
    for (int i = 0; i < n * n; ++i) {
        if (b.value[i] == 0) {
            uint32_t open = kAllValues<V> & ~b.excluded[i];
            if (rules.parity) {
                const int p = m.parityTable[i];
                open &= p == 2 ? kEvenValues<V> : p == 1 ? kOddValues<V> : 0;
            }
            if (open != 0 && (open & (open - 1)) == 0) {  // exactly one value left
                const int v = std::countr_zero(open);
                b.value[i] = static_cast<uint8_t>(v);
                m.at(i % n + 1, i / n + 1, m.workingSlot) = static_cast<int16_t>(v);
                m.changedFlag = 2;
            }
        }
        filled += b.value[i] != 0;
    }
    m.filledCount = filled;
    for (int u = 1; u <= U::kCount; ++u) {
        if (!(U::kindOf(u) & rules.units)) continue;
        uint32_t seen = 0;
        for (const uint8_t i : m.units.memberIndices(u)) {
            const uint32_t bit = (1u << b.value[i]) & ~1u;
            if (seen & bit) return true;
            seen |= bit;
        }
    }
    if (rules.parity) {
        for (int i = 0; i < n * n; ++i) {
            const int v = b.value[i], p = m.parityTable[i];
            if (v != 0 && ((p == 2 && v % 2 != 0) || (p == 1 && v % 2 == 0))) return true;
        }
    }
    return false;
}

}  // namespace detail

// The consistency check with the fill and scan given (the benchmark's reference check
// runs its own through the same skeleton): the newest assumption against its units, then
// a fill and a scan of the whole board; a clash steps on. A complete board that stands
// is a solution: the counter is drawn, and the cap stops the run.
template <class V, class FillAndScan>
void checkWith(ColourModel<V>& m, Canvas& canvas, FillAndScan&& fillSinglesAndScan) {
    const Rules rules = readRules(m);
    checkNewestAssumption(
        m,
        [&](int r, int c, int v) {
            return detail::topCellClashes(m, rules, r, c, v) || fillSinglesAndScan(m, rules);
        },
        [&] { stepOn(m); },
        [&] {
            if constexpr (V::kProgram.counterSize != 0) {
                canvas.setFontSize(V::kProgram.counterSize);
            }
            canvas.setBrushColour(colour::kWhite);  // the status line, as the elapsed time
            canvas.textOut(ColourDrawing::kCounterX, ColourDrawing::kStatusY,
                           "仮定法" + std::to_string(m.solutionCount) + "回目");
            stepOnBelowCap(m, canvas, m.solutionCount < V::kProgram.solutionCap,
                           text::kSeveralAnswers, assumptionCount(m));
        });
}

template <class V>
void consistencyCheck(ColourModel<V>& m, Canvas& canvas) {
    checkWith(m, canvas, detail::fillSinglesAndScan<V>);
}

}  // namespace ana::colour
