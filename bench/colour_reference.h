#pragma once
// The colour check as a competent first version writes it with masks, for the benchmark
// to measure the program's check against: at every check each cell's candidate mask from
// its units in force (rows, columns, boxes, diagonals, colour regions), then ana12c's
// hidden singles and pointing by looking at the cells of each box for each value, the
// singles (of the cell's parity under 偶数奇数), and a duplicate scan of every unit in
// force and of the parities. Nothing is kept from one check to the next. It makes the
// program's moves (a test runs both searches side by side).

#include <bit>
#include <cstdint>

#include "bench/reference_check.h"
#include "colour/consistency_check.h"

namespace ana::bench {

template <class V>
bool referenceFillAndScan(ColourModel<V>& m, const colour::Rules& rules) {
    constexpr int n = V::kSide, height = V::kBoxHeight, width = V::kBoxWidth;
    constexpr int across = n / width;
    constexpr uint32_t kAll = colour::kAllValues<V>;
    const int w = m.workingSlot;
    const bool rowsOn = (rules.units & kRowUnits) != 0;
    const bool columnsOn = (rules.units & kColumnUnits) != 0;
    const bool boxesOn = (rules.units & kBoxUnits) != 0;
    const bool diagonalsOn = (rules.units & kDiagonalUnits) != 0;
    const bool regionsOn = (rules.units & kRegionUnits) != 0;
    auto boxOf = [](int r, int c) { return r / height * across + c / width; };

    int value[n][n];   // [row][column], from 0
    int region[n][n];  // the colour region holding the cell, 0 for none
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            value[r][c] = m.at(c + 1, r + 1, w);
            region[r][c] = 0;
        }
    }
    for (int k = 1; k <= n; ++k) {
        int members = 0;
        for (const CellRef& cell : m.colourTable[k - 1]) {
            if (members++ == n) break;
            region[cell.row - 1][cell.column - 1] = k;
        }
    }

    // The values each unit holds, and per cell the values its units exclude.
    uint32_t excluded[n][n]{};
    auto addUnits = [&](bool lines, bool boxes, bool diagonals, bool regions) {
        uint32_t rowUsed[n]{}, columnUsed[n]{}, boxUsed[n]{}, regionUsed[n + 1]{};
        uint32_t mainUsed = 0, antiUsed = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const uint32_t bit = value[r][c] ? 1u << value[r][c] : 0u;
                rowUsed[r] |= bit;
                columnUsed[c] |= bit;
                boxUsed[boxOf(r, c)] |= bit;
                regionUsed[region[r][c]] |= bit;
                if (r == c) mainUsed |= bit;
                if (r + c == n - 1) antiUsed |= bit;
            }
        }
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                uint32_t& ex = excluded[r][c];
                if (lines && rowsOn) ex |= rowUsed[r];
                if (lines && columnsOn) ex |= columnUsed[c];
                if (boxes && boxesOn) ex |= boxUsed[boxOf(r, c)];
                if (diagonals && diagonalsOn && r == c) ex |= mainUsed;
                if (diagonals && diagonalsOn && r + c == n - 1) ex |= antiUsed;
                if (regions && regionsOn && region[r][c] != 0) ex |= regionUsed[region[r][c]];
            }
        }
    };
    auto isOpen = [&](int r, int c, int v) {
        return value[r][c] == 0 && (excluded[r][c] >> v & 1) == 0;
    };
    Placements<n> placed;
    auto place = [&](int r, int c, int v) {
        value[r][c] = v;
        placed.add(r, c);
        m.changedFlag = Change::Again;
    };

    if (rules.boxTechniques) {
        addUnits(true, true, false, false);
        // Hidden singles: a value open in one cell of a box goes there.
        hiddenSinglesByLooking<n, height, width>(isOpen, place);
        // Pointing: a value open in two or three cells of a box, all on one line, leaves
        // the rest of the line.
        pointingByLooking<n, height, width>(
            isOpen, [&](int v, int count, int* rows, int* columns, bool oneRow, bool oneColumn) {
                if (count > 3) return;
                const uint32_t bit = 1u << v;
                if (oneRow) {
                    for (int c = 0; c < n; ++c) excluded[rows[0]][c] |= bit;
                } else if (oneColumn) {
                    for (int r = 0; r < n; ++r) excluded[r][columns[0]] |= bit;
                } else {
                    return;
                }
                for (int s = 0; s < count; ++s) excluded[rows[s]][columns[s]] &= ~bit;
            });
        addUnits(false, false, true, true);
    } else {
        addUnits(true, true, true, true);
    }

    // The singles, which see no value placed in the same sweep.
    int filled = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (value[r][c] == 0) {
                uint32_t open = kAll & ~excluded[r][c];
                if (rules.parity) {
                    const int p = m.parityOf(c + 1, r + 1);
                    open &= p == 2 ? colour::kEvenValues<V> : p == 1 ? colour::kOddValues<V> : 0u;
                }
                if (std::popcount(open) == 1) place(r, c, std::countr_zero(open));
            }
            filled += value[r][c] != 0;
        }
    }
    m.filledCount = filled;
    placed.write(m, value);

    // A value twice in a unit in force, or of the wrong parity.
    uint32_t rowSeen[n]{}, columnSeen[n]{}, boxSeen[n]{}, regionSeen[n + 1]{};
    uint32_t mainSeen = 0, antiSeen = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int v = value[r][c];
            if (v == 0) continue;
            const uint32_t bit = 1u << v;
            if (rowsOn && seenBefore(rowSeen[r], bit)) return true;
            if (columnsOn && seenBefore(columnSeen[c], bit)) return true;
            if (boxesOn && seenBefore(boxSeen[boxOf(r, c)], bit)) return true;
            if (diagonalsOn && r == c && seenBefore(mainSeen, bit)) return true;
            if (diagonalsOn && r + c == n - 1 && seenBefore(antiSeen, bit)) return true;
            if (regionsOn && region[r][c] != 0 && seenBefore(regionSeen[region[r][c]], bit)) {
                return true;
            }
            if (rules.parity && m.breaksParity(c + 1, r + 1, v)) return true;
        }
    }
    return false;
}

template <class V>
void referenceCheck(ColourModel<V>& m, Canvas& canvas) {
    colour::checkWith(m, canvas, referenceFillAndScan<V>);
}

}  // namespace ana::bench
