#pragma once
// Candidate flags from the board: flag v of every cell that shares a unit in force with
// a cell holding v is set to 1. An empty cell (v = 0) marks only slot 0, which nothing
// reads. Flags are only ever set here; whoever needs fresh ones clears them first.

#include "core/board_model.h"

namespace ana {

// table: the units, Units<V> or RegionUnits<V>.
template <class V, class Table>
void markUnits(BoardModel<V>& m, const Table& units, unsigned inForce) {
    const int w = m.workingSlot;
    for (int u = 1; u <= Table::kCount; ++u) {
        if (!(Table::kindOf(u) & inForce)) continue;
        for (const CellRef& a : units.members(u)) {
            const int v = m.at(a.column, a.row, w);
            for (const CellRef& b : units.members(u)) m.at(b.column, b.row, v) = 1;
        }
    }
}

template <class V>
void markUnits(BoardModel<V>& m, unsigned inForce) {
    markUnits(m, Units<V>::table(), inForce);
}

}  // namespace ana
