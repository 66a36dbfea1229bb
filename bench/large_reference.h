#pragma once
// The large check as a competent first version writes it, for the benchmark to measure
// the program's check against: at every check each cell's candidate mask from its row,
// column, box (and ana16's diagonals while the option is on), then the rounds of hidden
// singles and pointing by looking at the cells of each box for each value, naked
// singles, and a duplicate scan. Nothing is kept from one check to the next. It makes
// the program's moves (a test runs both searches side by side).

#include <bit>
#include <cstdint>

#include "bench/reference_check.h"
#include "large/consistency_check.h"

namespace ana::bench {

template <class V>
bool referenceDeductions(LargeModel<V>& m) {
    constexpr int n = V::kSide, height = V::kBoxHeight, width = V::kBoxWidth;
    constexpr int across = n / width;
    constexpr uint32_t kAll = ((1u << n) - 1) << 1;
    constexpr LargeRulesTable rules = V::kRules;
    const int w = m.workingSlot;
    const bool diagonals = (m.unitsInForce() & kDiagonalUnits) != 0;
    auto boxOf = [](int r, int c) { return r / height * across + c / width; };

    int value[n][n];  // [row][column], from 0
    uint32_t rowUsed[n]{}, columnUsed[n]{}, boxUsed[n]{}, mainUsed = 0, otherUsed = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            value[r][c] = m.at(c + 1, r + 1, w);
            const uint32_t bit = value[r][c] ? 1u << value[r][c] : 0u;
            rowUsed[r] |= bit;
            columnUsed[c] |= bit;
            boxUsed[boxOf(r, c)] |= bit;
            if (r == c) mainUsed |= bit;
            if (r + c == n - 1) otherUsed |= bit;
        }
    }
    uint32_t candidates[n][n];
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            uint32_t used = rowUsed[r] | columnUsed[c] | boxUsed[boxOf(r, c)];
            if (diagonals && r == c) used |= mainUsed;
            if (diagonals && r + c == n - 1) used |= otherUsed;
            candidates[r][c] = kAll & ~used;
        }
    }
    auto isOpen = [&](int r, int c, int v) {
        return value[r][c] == 0 && (candidates[r][c] >> v & 1) != 0;
    };
    Placements<n> placed;
    auto place = [&](int r, int c, int v) {
        value[r][c] = v;
        placed.add(r, c);
        m.changedFlag = Change::Again;
    };

    for (int round = 0; round < rules.checkRounds; ++round) {
        hiddenSinglesByLooking<n, height, width>(isOpen, place);
        pointingByLooking<n, height, width>(
            isOpen, [&](int v, int count, int* rows, int* columns, bool oneRow, bool oneColumn) {
                if (count > rules.checkList) return;
                const uint32_t bit = 1u << v;
                if ((rules.checkRow >> count & 1) && oneRow) {
                    for (int c = 0; c < n; ++c) candidates[rows[0]][c] &= ~bit;
                    for (int s = 0; s < count; ++s) candidates[rows[s]][columns[s]] |= bit;
                }
                if ((rules.checkColumn >> count & 1) && oneColumn) {
                    for (int r = 0; r < n; ++r) candidates[r][columns[0]] &= ~bit;
                    for (int s = 0; s < count; ++s) candidates[rows[s]][columns[s]] |= bit;
                }
            });
    }
    int filled = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (value[r][c] == 0 && std::popcount(candidates[r][c]) == 1) {
                place(r, c, std::countr_zero(candidates[r][c]));
            }
            filled += value[r][c] != 0;
        }
    }
    m.filledCount = filled;
    placed.write(m, value);
    // A value twice in a unit in force.
    uint32_t rowSeen[n]{}, columnSeen[n]{}, boxSeen[n]{}, mainSeen = 0, otherSeen = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (value[r][c] == 0) continue;
            const uint32_t bit = 1u << value[r][c];
            if (seenBefore(rowSeen[r], bit) || seenBefore(columnSeen[c], bit) ||
                seenBefore(boxSeen[boxOf(r, c)], bit)) {
                return true;
            }
            if (diagonals && r == c && seenBefore(mainSeen, bit)) return true;
            if (diagonals && r + c == n - 1 && seenBefore(otherSeen, bit)) return true;
        }
    }
    return false;
}

template <class V>
void referenceCheck(LargeModel<V>& m, Canvas& canvas) {
    large::checkWith(m, canvas, referenceDeductions<V>);
}

}  // namespace ana::bench
