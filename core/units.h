#pragma once
// Units as data: every group of cells that must hold each value once. Unit numbers
// follow one plan for every program: rows 1..N, columns N+1..2N, boxes 2N+1..3N in
// box-table order, then the two diagonals. Which units are in force is a setting
// (the diagonal option, say), so marking, clash tests and duplicate scans loop over
// the units in force and a new kind of unit needs no new scan.

#include <array>
#include <cstdint>
#include <span>

namespace ana {

struct CellRef {
    int8_t column = 0;
    int8_t row = 0;
};

// Kinds of unit, as bits of the set in force.
enum UnitKind : unsigned {
    kRowUnits = 1,
    kColumnUnits = 2,
    kBoxUnits = 4,
    kDiagonalUnits = 8,
};
inline constexpr unsigned kClassicUnits = kRowUnits | kColumnUnits | kBoxUnits;

template <class V>
class Units {
  public:
    static constexpr int kSide = V::kSide;
    static constexpr int kCount = 3 * kSide + (V::kDiagonals ? 2 : 0);
    static constexpr int kMostPerCell = V::kDiagonals ? 5 : 3;

    static constexpr int row(int r) { return r; }
    static constexpr int column(int c) { return kSide + c; }
    static constexpr int box(int b) { return 2 * kSide + b; }
    static constexpr int diagonal(int d) { return 3 * kSide + d; }

    static constexpr UnitKind kindOf(int u) {
        return u <= kSide       ? kRowUnits
               : u <= 2 * kSide ? kColumnUnits
               : u <= 3 * kSide ? kBoxUnits
                                : kDiagonalUnits;
    }

    std::span<const CellRef, kSide> members(int u) const {
        return std::span<const CellRef, kSide>(m_members[u]);
    }
    // The units of a cell, row, column and box first, then its diagonals.
    std::span<const int16_t> unitsOf(int column, int row) const {
        const auto& list = m_unitsOf[column][row];
        return std::span<const int16_t>(list.ids.data(), list.count);
    }
    // The first box in box-table order that holds the cell (1..N).
    int boxOf(int column, int row) const { return m_unitsOf[column][row].ids[2] - 2 * kSide; }

    static const Units& table() {
        static constexpr Units kTable = build();
        return kTable;
    }

  private:
    struct CellUnits {
        std::array<int16_t, kMostPerCell> ids{};
        int count = 0;
    };

    static constexpr Units build() {
        Units t;
        for (int i = 1; i <= kSide; ++i) {
            for (int k = 1; k <= kSide; ++k) {
                t.m_members[row(i)][k - 1] = cell(k, i);
                t.m_members[column(i)][k - 1] = cell(i, k);
                t.m_members[box(i)][k - 1] = cell(V::boxColumn(i, k), V::boxRow(i, k));
                if constexpr (V::kDiagonals) {
                    t.m_members[diagonal(1)][k - 1] = cell(k, k);
                    t.m_members[diagonal(2)][k - 1] = cell(k, kSide + 1 - k);
                }
            }
        }
        for (int u = 1; u <= kCount; ++u) {
            // Boxes are added from the last so a cell's first box in table order stays.
            const int unit = kindOf(u) == kBoxUnits ? box(3 * kSide + 1 - u) : u;
            for (const CellRef& c : t.m_members[unit]) {
                CellUnits& list = t.m_unitsOf[c.column][c.row];
                if (kindOf(unit) == kBoxUnits) {
                    if (list.count < 3) list.count = 3;
                    list.ids[2] = static_cast<int16_t>(unit);
                } else if (kindOf(unit) == kDiagonalUnits) {
                    list.ids[list.count++] = static_cast<int16_t>(unit);
                } else {
                    list.ids[kindOf(unit) == kRowUnits ? 0 : 1] = static_cast<int16_t>(unit);
                }
            }
        }
        return t;
    }
    static constexpr CellRef cell(int column, int row) {
        return CellRef{static_cast<int8_t>(column), static_cast<int8_t>(row)};
    }

    std::array<std::array<CellRef, kSide>, kCount + 1> m_members{};
    std::array<std::array<CellUnits, V::kIndexRange>, V::kIndexRange> m_unitsOf{};
};

}  // namespace ana
