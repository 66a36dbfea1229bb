// The classic board's search. Each value keeps the cells it may still take as three words
// of 27 bits, one per band of three rows:
//
//   bit of a cell = 9 * (row % 3) + column        band = row / 3
//
//        columns   0  1  2 | 3  4  5 | 6  7  8
//   row 3b + 0     0  1  2 | 3  4  5 | 6  7  8
//   row 3b + 1     9 10 11 |12 13 14 |15 16 17
//   row 3b + 2    18 19 20 |21 22 23 |24 25 26
//
// so a cell's index row * 9 + column is 27 * band + bit. In a band a value stands once in
// each row and once in each box: its rows take its boxes as one of six permutations, which
// one table look-up holds it to (a row or box with one place left is then a placement, and
// every value locked in a box's row or a row's box is taken out). The columns join the
// bands: a column that a band's box reaches alone keeps the value out of that column in
// the other bands, a column that one band alone reaches keeps it out of that box's other
// columns, and a column with one place left is a placement. A cell with one value left is
// found for the whole band at once. A trial takes a cell of two values where there is one,
// on a copy of the board: going back costs nothing.

#include "exact/nine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/hardware.h"
#include "exact/sat_solver.h"

namespace ana::exact {
namespace {

using Band = uint32_t;  // a value's cells in one band, bits as drawn above

constexpr Band kBandCells = (Band{1} << 27) - 1;
constexpr Band kColumnBits = 1 | 1 << 9 | 1 << 18;  // column 0 of a band
constexpr unsigned kNine = 0x1FF;

// A band's columns (bit c) as its cells.
constexpr Band spread(unsigned columns) { return columns * kColumnBits; }

// The columns a band's cells reach.
constexpr unsigned folded(Band w) { return (w | w >> 9 | w >> 18) & kNine; }

// Exactly one bit set; std::has_single_bit counts the bits, by a library call on a
// processor taken without its population count.
constexpr bool oneBit(Band w) { return w != 0 && (w & (w - 1)) == 0; }

// Per row of nine bits, the boxes it reaches: bit x for box x.
constexpr std::array<uint8_t, 512> kRowBoxes = [] {
    std::array<uint8_t, 512> t{};
    for (unsigned row = 0; row < 512; ++row) {
        for (unsigned x = 0; x < 3; ++x) {
            if (row >> (3 * x) & 7) t[row] |= static_cast<uint8_t>(1 << x);
        }
    }
    return t;
}();

// Per row of nine bits, the row itself when it has one bit, else none.
constexpr std::array<uint16_t, 512> kOnePlace = [] {
    std::array<uint16_t, 512> t{};
    for (unsigned row = 0; row < 512; ++row) t[row] = oneBit(row) ? static_cast<uint16_t>(row) : 0;
    return t;
}();

// The band's rows with one place left, as their places.
constexpr Band rowSingles(Band w) {
    return kOnePlace[w & kNine] | Band{kOnePlace[w >> 9 & kNine]} << 9 |
           Band{kOnePlace[w >> 18]} << 18;
}

// Bit 3 * r + x: row r of the band reaches box x.
constexpr unsigned rowsByBoxes(Band w) {
    return kRowBoxes[w & kNine] | kRowBoxes[w >> 9 & kNine] << 3 | kRowBoxes[w >> 18] << 6;
}

// From a band's rows by boxes, the cells of the (row, box) pairs that some permutation of
// rows to boxes uses with all its pairs reached; 0 when none is.
constexpr std::array<Band, 512> kPermuted = [] {
    constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                   {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<Band, 512> t{};
    for (unsigned pairs = 0; pairs < 512; ++pairs) {
        for (const auto& order : kOrders) {
            Band cells = 0;
            bool reached = true;
            for (int r = 0; r < 3; ++r) {
                reached = reached && (pairs >> (3 * r + order[r]) & 1);
                cells |= Band{7} << (9 * r + 3 * order[r]);
            }
            if (reached) t[pairs] |= cells;
        }
    }
    return t;
}();

// From the columns a band reaches, those that are the only one their box reaches there:
// the box's value stands in that column, so the other bands lose the column.
constexpr std::array<uint16_t, 512> kLoneColumns = [] {
    std::array<uint16_t, 512> t{};
    for (unsigned columns = 0; columns < 512; ++columns) {
        for (unsigned x = 0; x < 3; ++x) {
            const unsigned box = columns & 7u << (3 * x);
            if (oneBit(box)) t[columns] |= static_cast<uint16_t>(box);
        }
    }
    return t;
}();

// From the columns that this band alone reaches: the value of the column stands in its box
// here, so the box keeps the value in those columns only; the other boxes keep all.
constexpr std::array<Band, 512> kClaimed = [] {
    std::array<Band, 512> t{};
    for (unsigned columns = 0; columns < 512; ++columns) {
        unsigned kept = 0;
        for (unsigned x = 0; x < 3; ++x) {
            const unsigned box = columns & 7u << (3 * x);
            kept |= box != 0 ? box : 7u << (3 * x);
        }
        t[columns] = spread(kept);
    }
    return t;
}();

// Per bit of a band, the other cells of its row and its box.
constexpr std::array<Band, 27> kPeers = [] {
    std::array<Band, 27> t{};
    for (int k = 0; k < 27; ++k) {
        const int row = k / 9, box = k % 9 / 3;
        Band peers = Band{kNine} << (9 * row);
        for (int r = 0; r < 3; ++r) peers |= Band{7} << (9 * r + 3 * box);
        t[static_cast<std::size_t>(k)] = peers & ~(Band{1} << k);
    }
    return t;
}();

struct Board {
    Band places[9][3];  // per value - 1 and band, the cells it may still take
    Band seen[9][3];    // places of a band when it was last narrowed
    Band open[3];       // the cells not yet placed
};

// Value d (0..8) placed in bit k of band b: out of the cell's other values, out of its
// row and box, and out of its column in the other bands.
ANA_INLINED_IN_CLONES void place(Board& s, int d, int b, int k) {
    const Band bit = Band{1} << k;
    for (auto& p : s.places) p[b] &= ~bit;
    s.places[d][b] = (s.places[d][b] & ~kPeers[static_cast<std::size_t>(k)]) | bit;
    const Band column = spread(1u << (k % 9));
    for (int o = 0; o < 3; ++o) {
        if (o != b) s.places[d][o] &= ~column;
    }
    s.open[b] &= ~bit;
}

// What the board allows narrowed until nothing changes, every placement it forces made;
// false when that leaves a cell, a row, a column or a box without a place for a value.
ANA_INLINED_IN_CLONES bool settle(Board& s) {
    for (;;) {
        bool changed = false;
        for (int d = 0; d < 9; ++d) {
            Band* p = s.places[d];
            Band* seen = s.seen[d];
            if (p[0] == seen[0] && p[1] == seen[1] && p[2] == seen[2]) continue;
            changed = true;
            // A band's places as narrowed are kept: what changes them after, here or
            // later, has them looked at again in the next pass.
            for (int b = 0; b < 3; ++b) {
                if (p[b] == seen[b]) continue;
                seen[b] = p[b];
                const Band w = p[b] & kPermuted[rowsByBoxes(p[b])];
                if (w == 0) return false;
                // The rows with one place left: after the permutation their boxes are
                // apart and hold the value nowhere else, so only the other bands' columns
                // and the cells' other values are left to take out.
                const Band placed = rowSingles(w) & s.open[b];
                if (placed != 0) {
                    for (auto& other : s.places) other[b] &= ~placed;
                    const Band columns = spread(folded(placed));
                    for (int o = 0; o < 3; ++o) {
                        if (o != b) p[o] &= ~columns;
                    }
                    s.open[b] &= ~placed;
                }
                p[b] = w;
            }
            // The columns each band reaches, and those it reaches twice or more.
            unsigned f[3], twice = 0;
            for (int b = 0; b < 3; ++b) {
                const Band w = p[b];
                f[b] = folded(w);
                twice |= folded((w & w >> 9) | (w & w >> 18) | (w >> 9 & w >> 18));
            }
            if ((f[0] | f[1] | f[2]) != kNine) return false;
            const unsigned lone[3] = {kLoneColumns[f[0]], kLoneColumns[f[1]], kLoneColumns[f[2]]};
            p[0] &= ~spread(lone[1] | lone[2]) & kClaimed[f[0] & ~(f[1] | f[2])];
            p[1] &= ~spread(lone[0] | lone[2]) & kClaimed[f[1] & ~(f[0] | f[2])];
            p[2] &= ~spread(lone[0] | lone[1]) & kClaimed[f[2] & ~(f[0] | f[1])];
            // A column with one place left, in one band and one row of it (a placed value's
            // columns among them, which have no open cell). Their cells need the value out
            // of their rows and boxes and their other values out.
            const Band once = spread((f[0] ^ f[1] ^ f[2]) &
                                     ~((f[0] & f[1]) | (f[0] & f[2]) | (f[1] & f[2])) & ~twice);
            if ((once & ((p[0] & s.open[0]) | (p[1] & s.open[1]) | (p[2] & s.open[2]))) != 0) {
                for (int b = 0; b < 3; ++b) {
                    const Band placed = p[b] & once & s.open[b];
                    if (placed == 0) continue;
                    Band peers = 0;
                    for (Band w = placed; w != 0; w &= w - 1) {
                        peers |= kPeers[static_cast<std::size_t>(std::countr_zero(w))];
                    }
                    if ((peers & placed) != 0) return false;  // twice in a row or box
                    const Band kept = (p[b] & ~peers) | placed;
                    for (auto& other : s.places) other[b] &= ~placed;
                    p[b] = kept;
                    s.open[b] &= ~placed;
                }
            }
        }
        // Nothing changed since the cells were last looked at, in the pass before: every
        // board handed here has a value changed.
        if (!changed) return true;
        // Cells with one value left, a band at a time, each value's at once.
        for (int b = 0; b < 3; ++b) {
            Band one = 0, two = 0;
            for (const auto& p : s.places) {
                two |= one & p[b];
                one |= p[b];
            }
            if ((s.open[b] & ~one) != 0) return false;
            const Band singles = s.open[b] & ~two;
            if (singles == 0) continue;
            for (auto& p : s.places) {
                const Band placed = p[b] & singles;
                if (placed == 0) continue;
                Band peers = 0;
                for (Band w = placed; w != 0; w &= w - 1) {
                    peers |= kPeers[static_cast<std::size_t>(std::countr_zero(w))];
                }
                if ((peers & placed) != 0) return false;  // twice in a row or box
                p[b] &= ~peers;
                const Band columns = spread(folded(placed));
                for (int o = 0; o < 3; ++o) {
                    if (o != b) p[o] &= ~columns;
                }
            }
            s.open[b] &= ~singles;
        }
    }
}

// The values of a board without open cells, per cell 1..9.
void readValues(const Board& s, std::vector<int>& values) {
    values.assign(81, 0);
    for (int d = 0; d < 9; ++d) {
        for (int b = 0; b < 3; ++b) {
            for (Band w = s.places[d][b]; w != 0; w &= w - 1) {
                values[static_cast<std::size_t>(27 * b + std::countr_zero(w))] = d + 1;
            }
        }
    }
}

// The board settled, as settle; the hardware's own build of it.
ANA_HARDWARE_CLONES bool settleBoard(Board& s) { return settle(s); }

class Search {
  public:
    enum class End { kDone, kCapped, kStopped };
    using Found = void (*)(void* context, const std::vector<int>& values);

    explicit Search(Bound& bound) : m_bound(bound) {}

    // The solutions from board up to cap, each handed to found with its context.
    End count(Board board, int cap, Found found, void* context) {
        m_cap = cap;
        m_found = 0;
        m_end = End::kDone;
        m_foundCall = found;
        m_context = context;
        descend(board);
        return m_end;
    }

  private:
    // False once the count is to end.
    ANA_HARDWARE_CLONES bool descend(Board& s) {
        for (;;) {
            if (!settle(s)) return true;
            int b = 0, k = -1;
            if (!choose(s, b, k)) {
                readValues(s, m_values);
                m_foundCall(m_context, m_values);
                if (++m_found < m_cap) return true;
                m_end = End::kCapped;
                return false;
            }
            if ((++m_tries & 255) == 0 && m_bound.terminate()) {
                m_end = End::kStopped;
                return false;
            }
            const Band bit = Band{1} << k;
            int d = 0;
            while ((s.places[d][b] & bit) == 0) ++d;
            Board trial = s;
            place(trial, d, b, k);
            if (!descend(trial)) return false;
            // The other values of the cell, on this board.
            s.places[d][b] &= ~bit;
        }
    }

    // The open cell to try: of the cells with two values the one whose values reach most
    // open cells, as its trials settle most; without such a cell one with fewest values.
    // False when every cell is placed.
    ANA_INLINED_IN_CLONES static bool choose(const Board& s, int& band, int& bit) {
        if ((s.open[0] | s.open[1] | s.open[2]) == 0) return false;
        int most = -1;
        for (int b = 0; b < 3; ++b) {
            Band one = 0, two = 0, three = 0;
            for (const auto& p : s.places) {
                three |= two & p[b];
                two |= one & p[b];
                one |= p[b];
            }
            const Band pairs = two & ~three & s.open[b];
            if (pairs == 0) continue;
            if (most < 0 && oneBit(pairs)) {  // no other to weigh it against so far
                most = 0;
                band = b;
                bit = std::countr_zero(pairs);
                continue;
            }
            const int o1 = b == 0 ? 1 : 0, o2 = b == 2 ? 1 : 2;  // the other bands
            for (Band w = pairs; w != 0; w &= w - 1) {
                const int k = std::countr_zero(w);
                const Band peers = kPeers[static_cast<std::size_t>(k)] & s.open[b];
                const Band column = spread(1u << (k % 9));
                const Band down1 = column & s.open[o1], down2 = column & s.open[o2];
                int reach = 0;
                for (const auto& p : s.places) {
                    if ((p[b] >> k & 1) == 0) continue;
                    // The two other bands' column cells lie apart once one is shifted.
                    reach += std::popcount(p[b] & peers) +
                             std::popcount((p[o1] & down1) | (p[o2] & down2) << 1);
                }
                if (reach > most) {
                    most = reach;
                    band = b;
                    bit = k;
                }
            }
        }
        if (most >= 0) return true;
        int fewest = 10;
        for (int b = 0; b < 3; ++b) {
            for (Band w = s.open[b]; w != 0; w &= w - 1) {
                const int k = std::countr_zero(w);
                int values = 0;
                for (const auto& p : s.places) values += static_cast<int>(p[b] >> k & 1);
                if (values < fewest) {
                    fewest = values;
                    band = b;
                    bit = k;
                }
            }
        }
        return true;
    }

    Bound& m_bound;
    long long m_tries = 0;
    int m_cap = 1;
    int m_found = 0;
    End m_end = End::kDone;
    Found m_foundCall = nullptr;
    void* m_context = nullptr;
    std::vector<int> m_values;
};

// A lambda as the search's handler of a solution.
template <class F>
void call(void* f, const std::vector<int>& values) {
    (*static_cast<F*>(f))(values);
}

// The board of the givens and allowed sets, nothing settled yet.
Board startingBoard(const Puzzle& p) {
    Board s{};
    for (int b = 0; b < 3; ++b) {
        s.open[b] = kBandCells;
        for (auto& places : s.places) places[b] = kBandCells;
    }
    for (int c = 0; c < 81; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        uint64_t values = p.allowed.empty() ? ~uint64_t{0} : p.allowed[i];
        if (p.givens[i] != 0) values &= uint64_t{1} << p.givens[i];
        const Band bit = Band{1} << (c % 27);
        for (int d = 0; d < 9; ++d) {
            if ((values >> (d + 1) & 1) == 0) s.places[d][c / 27] &= ~bit;
        }
    }
    return s;
}

}  // namespace

namespace {

// Whether the units are the classic board's, for a board of 81 cells.
bool classicUnits(const std::vector<std::vector<int>>& units) {
    uint32_t rows = 0, columns = 0, boxes = 0;  // those given whole
    for (const auto& unit : units) {
        if (unit.empty()) continue;
        uint32_t inRow = ~0u, inColumn = ~0u, inBox = ~0u;  // the one each cell lies in
        uint64_t cells[2] = {0, 0};
        for (int c : unit) {
            if (c < 0 || c >= 81) return false;
            const int r = c / 9, col = c % 9;
            inRow &= 1u << r;
            inColumn &= 1u << col;
            inBox &= 1u << (r / 3 * 3 + col / 3);
            cells[c / 64] |= uint64_t{1} << (c % 64);
        }
        if (inRow == 0 && inColumn == 0 && inBox == 0) return false;
        if (std::popcount(cells[0]) + std::popcount(cells[1]) == 9) {
            rows |= inRow;
            columns |= inColumn;
            boxes |= inBox;
        }
    }
    return rows == kNine && columns == kNine && boxes == kNine;
}

}  // namespace

bool isClassicNine(const Puzzle& p) {
    if (p.side != 9 || p.givens.size() != 81 || (!p.allowed.empty() && p.allowed.size() != 81)) {
        return false;
    }
    for (int g : p.givens) {
        if (g < 0 || g > 9) return false;
    }
    // A batch asks of every puzzle on the same units: the last answer is kept per thread.
    thread_local std::vector<std::vector<int>> lastUnits;
    thread_local bool lastClassic = false;
    if (p.units != lastUnits) {
        lastUnits = p.units;
        lastClassic = classicUnits(p.units);
    }
    return lastClassic;
}

Verdict nineVerdict(const Puzzle& p, const Limits& limits) {
    const Clock::time_point start = Clock::now();
    Verdict verdict;
    auto finish = [&](bool decided) { return ended(verdict, decided, start); };
    Bound bound(limits.stop, start, limits.seconds);
    if (bound.terminate()) return finish(false);  // stopped before it began
    Board root = startingBoard(p);
    if (!settleBoard(root)) return finish(true);

    std::vector<int> first;
    std::vector<char> differs(81, 0);
    auto compare = [&](const std::vector<int>& found) {
        if (first.empty()) first = found;
        for (std::size_t c = 0; c < 81; ++c) {
            if (found[c] != first[c]) differs[c] = 1;
        }
    };
    Search search(bound);
    const int cap = std::clamp(limits.cap, 1, 10000);
    auto counted = [&](const std::vector<int>& found) {
        ++verdict.solutions;
        compare(found);
    };
    Search::End end = search.count(root, cap, call<decltype(counted)>, &counted);
    if (end == Search::End::kStopped) return finish(false);
    verdict.capped = end == Search::End::kCapped;
    if (verdict.solutions == 1) verdict.answer = first;
    if (!limits.fixedCells || verdict.solutions == 0) return finish(true);

    // Below the cap every solution was seen; at it, each cell open after the givens
    // settled, on which the solutions found agree, is asked for a solution with another
    // value there.
    if (verdict.capped) {
        for (int c = 0; c < 81; ++c) {
            const int b = c / 27;
            const Band bit = Band{1} << (c % 27);
            if (differs[static_cast<std::size_t>(c)] || (root.open[b] & bit) == 0) continue;
            Board other = root;
            other.places[first[static_cast<std::size_t>(c)] - 1][b] &= ~bit;
            end = search.count(other, 1, call<decltype(compare)>, &compare);
            if (end == Search::End::kStopped) return finish(false);
        }
    }
    verdict.fixed = first;
    for (std::size_t c = 0; c < 81; ++c) {
        if (differs[c]) verdict.fixed[c] = 0;
    }
    return finish(true);
}

}  // namespace ana::exact
