#pragma once
// Hidden singles and pointing on value masks, shared by the first phase and the check:
// per cell the values excluded (a bit per value, as the flags 1..N of the records), per
// box and value the box's open cells. The loops keep the order of the passes on the
// flags (values outer, boxes in band order inner), so the placements are the same.

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/hardware.h"
#include "large/large_variant.h"

namespace ana::large {

// The board in band order: boxes numbered row bands outer, members rows outer.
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
    // The cell (row-major, from 0) of a box's member.
    static constexpr int cellOf(int box, int member) {
        const int r = box / kAcross * V::kBoxHeight + member / V::kBoxWidth;
        const int c = box % kAcross * V::kBoxWidth + member % V::kBoxWidth;
        return r * n + c;
    }
};

// Cells are row-major from 0; values 1..N.
template <class V>
struct BoxRounds {
    static constexpr int n = V::kSide;
    static constexpr int across = BandTables<V>::kAcross;
    static constexpr uint32_t kAll = ((1u << n) - 1) << 1;
    static constexpr BandTables<V> kT{};

    int8_t work[n * n];
    uint32_t excluded[n * n];
    uint32_t open[n + 1][n];  // [value][box]

    // The open cells from the values and exclusions.
    ANA_INLINED_IN_CLONES void findOpenCells() {
        for (auto& box : open) {
            for (uint32_t& cells : box) cells = 0;
        }
        for (int i = 0; i < n * n; ++i) {
            if (work[i] != 0) continue;
            const uint32_t member = 1u << kT.memberOf[i];
            const int box = kT.boxOf[i];
            for (uint32_t cand = ~excluded[i] & kAll; cand; cand &= cand - 1) {
                open[std::countr_zero(cand)][box] |= member;
            }
        }
    }

    // A value with one open cell in a box goes there; place(cell, value) is told. Boxes
    // do not see each other's placements here, so each box's values can be taken in
    // turn; a placed cell is open for no later value.
    template <class Place>
    ANA_INLINED_IN_CLONES void hiddenSingles(Place&& place) {
        for (int v = 1; v <= n; ++v) {
            // A placement takes its cell from its own box only, and v from that box.
            uint32_t single = 0;
            for (int b = 0; b < n; ++b) {
                const uint32_t cells = open[v][b];
                single |= static_cast<uint32_t>((cells != 0) & ((cells & (cells - 1)) == 0)) << b;
            }
            for (; single; single &= single - 1) {
                const int b = std::countr_zero(single);
                const uint32_t cells = open[v][b];
                const int i = BandTables<V>::cellOf(b, std::countr_zero(cells));
                work[i] = static_cast<int8_t>(v);
                place(i, v);
                for (uint32_t cand = ~excluded[i] & kAll; cand; cand &= cand - 1) {
                    open[std::countr_zero(cand)][b] &= ~cells;
                }
            }
        }
    }

    // When the open cells of a value in a box (as many as the sizes allow) lie in one
    // row (column), the value leaves the rest of it, in the other boxes of the band
    // (stack) too; pointed() is told of every such pattern.
    template <class Pointed>
    ANA_INLINED_IN_CLONES void pointing(uint32_t rowSizes, uint32_t columnSizes,
                                        Pointed&& pointed) {
        for (int v = 1; v <= n; ++v) {
            const uint32_t bit = 1u << v;
            // Open cells only go, so a box with fewer than two now never has a pattern.
            uint32_t several = 0;
            for (int b = 0; b < n; ++b) {
                several |= uint32_t{(open[v][b] & (open[v][b] - 1)) != 0} << b;
            }
            for (; several; several &= several - 1) {
                const int b = std::countr_zero(several);
                const uint32_t cells = open[v][b];
                const int k = std::popcount(cells);
                if (k < 2) continue;
                const int first = std::countr_zero(cells);
                const int rowInBox = first / V::kBoxWidth, columnInBox = first % V::kBoxWidth;
                if ((rowSizes >> k & 1) && (cells & ~kT.boxRow[rowInBox]) == 0) {
                    pointed();
                    const int r = b / across * V::kBoxHeight + rowInBox;
                    for (int c = 0; c < n; ++c) excluded[r * n + c] |= bit;
                    for (int other = b / across * across; other < b / across * across + across;
                         ++other) {
                        if (other != b) open[v][other] &= ~kT.boxRow[rowInBox];
                    }
                    reopen(b, cells, bit);
                }
                if ((columnSizes >> k & 1) && (cells & ~kT.boxColumn[columnInBox]) == 0) {
                    pointed();
                    const int c = b % across * V::kBoxWidth + columnInBox;
                    for (int r = 0; r < n; ++r) excluded[r * n + c] |= bit;
                    for (int other = b % across; other < n; other += across) {
                        if (other != b) open[v][other] &= ~kT.boxColumn[columnInBox];
                    }
                    reopen(b, cells, bit);
                }
            }
        }
    }

  private:
    ANA_INLINED_IN_CLONES void reopen(int b, uint32_t cells, uint32_t bit) {
        for (uint32_t s = cells; s; s &= s - 1) {
            excluded[BandTables<V>::cellOf(b, std::countr_zero(s))] &= ~bit;
        }
    }
};

// The values of every unit of a board: rows, columns, boxes, and the diagonals where
// they count.
template <class V>
struct UnitValues {
    static constexpr int n = V::kSide;
    bool diagonals = false;
    uint32_t rows[n]{}, columns[n]{}, boxes[n]{}, diagonal[2]{};

    // The values of cell i's units.
    ANA_INLINED_IN_CLONES uint32_t of(int i) const {
        const BandTables<V>& t = BoxRounds<V>::kT;
        uint32_t used = rows[i / n] | columns[i % n] | boxes[t.boxOf[i]];
        if (diagonals && (t.onDiagonal[i] & 1)) used |= diagonal[0];
        if (diagonals && (t.onDiagonal[i] & 2)) used |= diagonal[1];
        return used;
    }
    // Value v in cell i: true when one of its units held v already.
    ANA_INLINED_IN_CLONES bool repeats(int i, int v) {
        const BandTables<V>& t = BoxRounds<V>::kT;
        const uint32_t bit = 1u << v;
        const bool again = (of(i) & bit) != 0;
        rows[i / n] |= bit;
        columns[i % n] |= bit;
        boxes[t.boxOf[i]] |= bit;
        if (diagonals && (t.onDiagonal[i] & 1)) diagonal[0] |= bit;
        if (diagonals && (t.onDiagonal[i] & 2)) diagonal[1] |= bit;
        return again;
    }
};

// What a check starts from, a function of the working layer's values alone: per cell
// the values its units hold, per box and value the open cells, each unit's values, the
// filled count and whether a unit holds a value twice. Between two checks the layer
// mostly only gains values (the last check's placements, the next assumption), and
// after a clash it is the search's base board plus the stack: so the program keeps one
// for the last check and one for the base, and grows them cell by cell instead of
// building them again.
template <class V>
struct CheckStart {
    static constexpr int n = V::kSide;
    using Rounds = BoxRounds<V>;

    bool valid = false;
    bool repeated = false;
    int filled = 0;
    UnitValues<V> units;
    int8_t work[n * n]{};
    uint32_t excluded[n * n]{};
    uint32_t open[n + 1][n]{};  // [value][box]

    // From nothing: the values given, the diagonals counted or not.
    ANA_INLINED_IN_CLONES void build(const int8_t* values, bool withDiagonals) {
        const BandTables<V>& t = Rounds::kT;
        valid = true;
        repeated = false;
        filled = 0;
        units = UnitValues<V>{};
        units.diagonals = withDiagonals;
        for (int i = 0; i < n * n; ++i) {
            work[i] = values[i];
            if (values[i] == 0) continue;
            repeated |= units.repeats(i, values[i]);
            ++filled;
        }
        for (int i = 0; i < n * n; ++i) excluded[i] = units.of(i);
        for (auto& box : open) {
            for (uint32_t& cells : box) cells = 0;
        }
        for (int i = 0; i < n * n; ++i) {
            if (work[i] != 0) continue;
            const uint32_t member = 1u << t.memberOf[i];
            const int box = t.boxOf[i];
            for (uint32_t cand = ~excluded[i] & Rounds::kAll; cand; cand &= cand - 1) {
                open[std::countr_zero(cand)][box] |= member;
            }
        }
    }

    // The cells (row-major) whose values were not in this board when it was made, or
    // -1 when the values given lack or change one of its values. Eight cells at a time,
    // since most are alike.
    ANA_INLINED_IN_CLONES int gained(const int8_t* values, int* cells) const {
        int count = 0;
        int i = 0;
        for (; i + 8 <= n * n; i += 8) {
            uint64_t mine, theirs;
            std::memcpy(&mine, work + i, 8);
            std::memcpy(&theirs, values + i, 8);
            if (mine == theirs) continue;
            for (int k = i; k < i + 8; ++k) {
                if (work[k] == values[k]) continue;
                if (work[k] != 0) return -1;
                cells[count++] = k;
            }
        }
        for (; i < n * n; ++i) {
            if (work[i] == values[i]) continue;
            if (work[i] != 0) return -1;
            cells[count++] = i;
        }
        return count;
    }

    // Value v in the empty cell i.
    ANA_INLINED_IN_CLONES void add(int i, int v) {
        const BandTables<V>& t = Rounds::kT;
        constexpr int across = BandTables<V>::kAcross;
        const uint32_t bit = 1u << v;
        repeated |= units.repeats(i, v);
        work[i] = static_cast<int8_t>(v);
        ++filled;
        const int r = i / n, c = i % n, b = t.boxOf[i];
        const int rowInBox = r % V::kBoxHeight, columnInBox = c % V::kBoxWidth;
        // No cell of its units takes v now, and the cell takes nothing.
        for (int k = 0; k < n; ++k) {
            excluded[r * n + k] |= bit;
            excluded[k * n + c] |= bit;
        }
        for (int k = 0; k < V::kBoxHeight; ++k) {
            const int left = (r - rowInBox + k) * n + c - columnInBox;
            for (int s = 0; s < V::kBoxWidth; ++s) excluded[left + s] |= bit;
        }
        for (int other = b / across * across; other < b / across * across + across; ++other) {
            open[v][other] &= ~t.boxRow[rowInBox];
        }
        for (int other = b % across; other < n; other += across) {
            open[v][other] &= ~t.boxColumn[columnInBox];
        }
        open[v][b] = 0;
        const uint32_t member = 1u << t.memberOf[i];
        for (int u = 1; u <= n; ++u) open[u][b] &= ~member;
        auto exclude = [&](int cell) {
            excluded[cell] |= bit;
            open[v][t.boxOf[cell]] &= ~(1u << t.memberOf[cell]);
        };
        if (units.diagonals && (t.onDiagonal[i] & 1)) {
            for (int k = 0; k < n; ++k) exclude(k * n + k);
        }
        if (units.diagonals && (t.onDiagonal[i] & 2)) {
            for (int k = 0; k < n; ++k) exclude(k * n + n - 1 - k);
        }
    }
};

}  // namespace ana::large
