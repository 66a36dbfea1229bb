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

// Cells are row-major from 0; values 1..N. Beside the open cells, per value the boxes
// where it has one open cell and those where it has more, kept up to date at every
// change, so the rounds visit only those instead of every value of every box.
template <class V>
struct BoxRounds {
    static constexpr int n = V::kSide;
    static constexpr int across = BandTables<V>::kAcross;
    static constexpr uint32_t kAll = ((1u << n) - 1) << 1;
    static constexpr BandTables<V> kT{};

    uint32_t rowSizes = 0, columnSizes = 0;  // bit k: k open cells in a row (column) point
    int8_t work[n * n];
    uint32_t excluded[n * n];
    uint32_t open[n + 1][n];  // [value][box]
    uint32_t single[n + 1];   // [value]: bit b, box b has one open cell for it
    uint32_t several[n + 1];  // [value]: bit b, box b has two open cells for it or more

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
        single[0] = several[0] = 0;
        countAll();
    }

    // Every box's bits in the masks from its open cells, in loops without branches
    // that the processor runs several boxes at a time.
    ANA_INLINED_IN_CLONES void countAll() {
        for (int v = 1; v <= n; ++v) {
            uint32_t one = 0, more = 0;
            for (int b = 0; b < n; ++b) {
                const uint32_t cells = open[v][b];
                const uint32_t twoOrMore = (cells & (cells - 1)) != 0;
                one |= (static_cast<uint32_t>(cells != 0) & (twoOrMore ^ 1u)) << b;
                more |= twoOrMore << b;
            }
            single[v] = one;
            several[v] = more;
        }
    }

    // Box b's open cells for v changed: its bits in the masks follow.
    ANA_INLINED_IN_CLONES void recount(int v, int b) {
        const uint32_t cells = open[v][b];
        const uint32_t bit = 1u << b;
        const bool more = (cells & (cells - 1)) != 0;
        single[v] = (single[v] & ~bit) | (cells != 0 && !more ? bit : 0u);
        several[v] = (several[v] & ~bit) | (more ? bit : 0u);
    }

    // A value with one open cell in a box goes there; place(cell, value) is told. Boxes
    // do not see each other's placements here, and a placement changes later values of
    // its own box only, so the boxes that have one open cell for a value when the loop
    // comes to it are all the loop finds.
    template <class Place>
    ANA_INLINED_IN_CLONES void hiddenSingles(Place&& place) {
        for (int v = 1; v <= n; ++v) {
            for (uint32_t boxes = single[v]; boxes; boxes &= boxes - 1) {
                const int b = std::countr_zero(boxes);
                const uint32_t cells = open[v][b];
                const int i = BandTables<V>::cellOf(b, std::countr_zero(cells));
                work[i] = static_cast<int8_t>(v);
                place(i, v);
                for (uint32_t cand = ~excluded[i] & kAll; cand; cand &= cand - 1) {
                    const int u = std::countr_zero(cand);
                    open[u][b] &= ~cells;
                    recount(u, b);
                }
            }
        }
    }

    // When the open cells of a value in a box (as many as the sizes allow) lie in one
    // row (column), the value leaves the rest of it, in the other boxes of the band
    // (stack) too; pointed() is told of every such pattern. The boxes are taken in
    // order, each as the patterns before it left it.
    template <class Pointed>
    ANA_INLINED_IN_CLONES void pointing(Pointed&& pointed) {
        for (int v = 1; v <= n; ++v) {
            const uint32_t bit = 1u << v;
            for (int from = 0;;) {
                const uint32_t later = several[v] & (~0u << from);
                if (later == 0) break;
                const int b = std::countr_zero(later);
                from = b + 1;
                const uint32_t cells = open[v][b];
                const int k = std::popcount(cells);
                const int first = std::countr_zero(cells);
                const int rowInBox = first / V::kBoxWidth, columnInBox = first % V::kBoxWidth;
                if ((rowSizes >> k & 1) && (cells & ~kT.boxRow[rowInBox]) == 0) {
                    pointed();
                    const int r = b / across * V::kBoxHeight + rowInBox;
                    for (int c = 0; c < n; ++c) excluded[r * n + c] |= bit;
                    for (int other = b / across * across; other < b / across * across + across;
                         ++other) {
                        if (other == b) continue;
                        open[v][other] &= ~kT.boxRow[rowInBox];
                        recount(v, other);
                    }
                    reopen(b, cells, bit);
                }
                if ((columnSizes >> k & 1) && (cells & ~kT.boxColumn[columnInBox]) == 0) {
                    pointed();
                    const int c = b % across * V::kBoxWidth + columnInBox;
                    for (int r = 0; r < n; ++r) excluded[r * n + c] |= bit;
                    for (int other = b % across; other < n; other += across) {
                        if (other == b) continue;
                        open[v][other] &= ~kT.boxColumn[columnInBox];
                        recount(v, other);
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
    Rounds board;  // the values, exclusions and open cells, with the check's sizes

    // From nothing: the values given, the diagonals counted or not.
    ANA_INLINED_IN_CLONES void build(const int8_t* values, bool withDiagonals) {
        valid = true;
        repeated = false;
        filled = 0;
        units = UnitValues<V>{};
        units.diagonals = withDiagonals;
        board.rowSizes = V::kRules.checkRow;
        board.columnSizes = V::kRules.checkColumn;
        for (int i = 0; i < n * n; ++i) {
            board.work[i] = values[i];
            if (values[i] == 0) continue;
            repeated |= units.repeats(i, values[i]);
            ++filled;
        }
        for (int i = 0; i < n * n; ++i) board.excluded[i] = units.of(i);
        board.findOpenCells();
    }

    // The cells (row-major) whose values were not in this board when it was made, or
    // -1 when the values given lack or change one of its values. Eight cells at a time,
    // since most are alike.
    ANA_INLINED_IN_CLONES int gained(const int8_t* values, int* cells) const {
        const int8_t* work = board.work;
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

    // Value v in the empty cell i. The board's masks wait for its countAll().
    ANA_INLINED_IN_CLONES void add(int i, int v) {
        const BandTables<V>& t = Rounds::kT;
        constexpr int across = BandTables<V>::kAcross;
        uint32_t* excluded = board.excluded;
        auto& open = board.open;
        const uint32_t bit = 1u << v;
        repeated |= units.repeats(i, v);
        ++filled;
        const int r = i / n, c = i % n, b = t.boxOf[i];
        const int rowInBox = r % V::kBoxHeight, columnInBox = c % V::kBoxWidth;
        // The cell takes nothing now, and no cell of its units takes v.
        const uint32_t member = 1u << t.memberOf[i];
        for (int u = 1; u <= n; ++u) open[u][b] &= ~member;
        board.work[i] = static_cast<int8_t>(v);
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
