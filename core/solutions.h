#pragma once
// Solutions as every program sees them: a complete board free of repeats in every unit
// in force, merged into the answer layer so that only the cells all solutions agree on
// keep a value.

#include <cstdint>

#include "board_model.h"

namespace ana {

// Every answer cell that differs from the working layer becomes the ambiguous marker.
template <class V>
void mergeSolution(BoardModel<V>& m) {
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            int16_t& answer = m.at(c, r, m.answerSlot);
            const int16_t working = m.at(c, r, m.workingSlot);
            if (answer == 0) answer = working;
            if (answer != 0 && answer != working) answer = V::kAmbiguous;
        }
    }
}

// True when some unit in force holds a value 1..N of the layer twice.
// units: Units<V> or RegionUnits<V>.
template <class V, class Table>
bool hasRepeatedValue(const BoardModel<V>& m, const Table& units, int slot, unsigned inForce) {
    using U = Table;
    uint32_t seen[U::kCount + 1]{};
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            const int v = m.at(c, r, slot);
            if (v < 1 || v > V::kSide) continue;
            const uint32_t bit = 1u << v;
            for (const int16_t u : units.unitsOf(c, r)) {
                if (!(U::kindOf(u) & inForce)) continue;
                if (seen[u] & bit) return true;
                seen[u] |= bit;
            }
        }
    }
    return false;
}

template <class V>
bool hasRepeatedValue(const BoardModel<V>& m, int slot, unsigned inForce = kClassicUnits) {
    return hasRepeatedValue(m, Units<V>::table(), slot, inForce);
}

// A layer holding 1..N in every cell and no repeat in a unit in force.
template <class V>
bool completeAndClean(const BoardModel<V>& m, int slot, unsigned inForce = kClassicUnits) {
    return m.countValues(slot) == V::kSide * V::kSide && !hasRepeatedValue(m, slot, inForce);
}

}  // namespace ana
