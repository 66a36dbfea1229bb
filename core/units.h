#pragma once
// Units as data: every group of cells that must hold each value once. Unit numbers
// follow one plan for every program: rows 1..N, columns N+1..2N, boxes 2N+1..3N in
// box-table order, then the two diagonals. Which units are in force is a setting
// (the diagonal option, say), so marking, clash tests and duplicate scans loop over
// the units in force and a new kind of unit needs no new scan.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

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
    kRegionUnits = 16,  // regions drawn on the board: colour regions, jigsaw pieces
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

// The fixed units of Units<V> and after them N regions drawn on the board (the colour
// regions), each with up to N members, built when the regions are known. A region with
// fewer than N members holds what it has; an empty one holds nothing.
template <class V>
class RegionUnits {
  public:
    using Fixed = Units<V>;
    static constexpr int kSide = V::kSide;
    static constexpr int kFixed = Fixed::kCount;
    static constexpr int kCount = kFixed + kSide;
    static constexpr int kMostPerCell = Fixed::kMostPerCell + 1;

    static constexpr int region(int k) { return kFixed + k; }
    static constexpr UnitKind kindOf(int u) {
        return u <= kFixed ? Fixed::kindOf(u) : kRegionUnits;
    }

    RegionUnits() { setRegions({}); }

    // regions[k - 1]: the cells of region k in the order they are listed.
    void setRegions(const std::array<std::vector<CellRef>, kSide>& regions) {
        const Fixed& fixed = Fixed::table();
        for (int u = 1; u <= kFixed; ++u) {
            const auto members = fixed.members(u);
            m_members[u].assign(members.begin(), members.end());
        }
        for (int c = 0; c < V::kIndexRange; ++c) {
            for (int r = 0; r < V::kIndexRange; ++r) {
                const auto ids = fixed.unitsOf(c, r);
                CellUnits& list = m_unitsOf[c][r];
                list.count = static_cast<int>(ids.size());
                std::copy(ids.begin(), ids.end(), list.ids.begin());
            }
        }
        for (int k = 1; k <= kSide; ++k) {
            auto& members = m_members[region(k)];
            members.clear();
            for (const CellRef& cell : regions[k - 1]) {
                if (members.size() == static_cast<size_t>(kSide)) break;
                members.push_back(cell);
                CellUnits& list = m_unitsOf[cell.column][cell.row];
                list.ids[list.count++] = static_cast<int16_t>(region(k));
            }
        }
        for (int u = 1; u <= kCount; ++u) {
            m_size[u] = static_cast<uint8_t>(m_members[u].size());
            for (size_t k = 0; k < m_members[u].size(); ++k) {
                const CellRef& cell = m_members[u][k];
                m_index[u][k] = static_cast<uint8_t>(indexOf(cell.column, cell.row));
            }
        }
    }

    // Cells numbered 0..N*N-1 row by row, for checks that keep the board in one array.
    static constexpr int indexOf(int column, int row) { return (row - 1) * kSide + column - 1; }
    std::span<const uint8_t> memberIndices(int u) const {
        return std::span<const uint8_t>(m_index[u].data(), m_size[u]);
    }

    std::span<const CellRef> members(int u) const { return m_members[u]; }
    std::span<const int16_t> unitsOf(int column, int row) const {
        const CellUnits& list = m_unitsOf[column][row];
        return std::span<const int16_t>(list.ids.data(), list.count);
    }

  private:
    struct CellUnits {
        std::array<int16_t, kMostPerCell> ids{};
        int count = 0;
    };
    std::array<std::vector<CellRef>, kCount + 1> m_members;
    std::array<std::array<CellUnits, V::kIndexRange>, V::kIndexRange> m_unitsOf{};
    std::array<std::array<uint8_t, kSide>, kCount + 1> m_index{};
    std::array<uint8_t, kCount + 1> m_size{};
};

}  // namespace ana
