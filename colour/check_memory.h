#pragma once
// What the colour check keeps from one check to the next. Between two checks of a search
// the working layer changes in few cells (the singles of the last fill, the top
// assumption), or goes back to the base layer with the stack's entries, which for the
// same entries below the top is the same board every time. So the check holds its own
// copy of the layer, cells row by row in bytes, with per unit and value the cells that
// hold it, changed cell by cell; keeps the board of the entries below the top to go back
// to; and looks for singles only where a unit changed. The model's records are read once
// per search and written where they differ when the check returns.

#include <array>
#include <cstdint>

#include "core/units.h"

namespace ana::colour {

template <class V>
struct CheckMemory {
    static constexpr int kSide = V::kSide;
    static constexpr int kCells = kSide * kSide;
    // Rows of bytes compared eight at a time.
    static constexpr int kPadded = (kCells + 7) / 8 * 8;
    static constexpr int kUnits = RegionUnits<V>::kCount;
    static constexpr int kMostUnits = RegionUnits<V>::kMostPerCell;
    static constexpr int kWords = (kCells + 63) / 64;
    // Values as the working layer may hold them: 1..N, and whatever a file put there
    // beyond (the scans treat such a value like any other).
    static constexpr int kValues = 16;
    static_assert(kUnits < 64, "units are bits of one word");

    static constexpr int kUnitKinds = 5;
    using CellBits = std::array<uint64_t, kWords>;

    // A board with its counts.
    struct Layer {
        std::array<uint8_t, kPadded> value{};
        std::array<std::array<uint8_t, kValues>, kUnits + 1> count{};  // [unit][value]
        std::array<uint32_t, kUnits + 1> used{};                       // values held, as bits
        // Per kind of unit (as the bit of UnitKind): values held more than once in a unit.
        std::array<int, kUnitKinds> repeats{};
        int filled = 0;
        int wrongParity = 0;  // cells whose value breaks the 偶数奇数 rule
        CellBits empty{};
        // ana12c's box techniques: per value and box (band order) the cells that no
        // row, column or box excludes it from, as member bits, which count as open while
        // empty; and per box its empty cells. Kept up to date but for the boxes named
        // stale, per value or for all.
        std::array<std::array<uint16_t, kSide>, kSide + 1> open{};
        std::array<uint16_t, kSide> emptyInBox{};
        std::array<uint16_t, kValues> staleOpen{};
        uint16_t staleBoxes = 0;
    };

    // False until the first check of a search reads the records.
    bool synced = false;

    Layer layer;                             // the working layer as the model will hold it
    std::array<uint8_t, kPadded> written{};  // what the model's working layer holds
    std::array<uint8_t, kPadded> base{};     // the base layer, fixed during a search

    // The base layer with the entries below the top, and those entries.
    Layer below;
    bool belowValid = false;
    int belowTop = 0;
    std::array<int32_t, V::kStackCapacity> belowStack{};

    // What the next fill must look at for singles: an empty cell whose units gained no
    // value since it was last looked at has no fewer values left, so it is still no
    // single; one that had no value left may have one now. So: units that gained a value
    // since the last fill, cells that lost theirs, and cells that had no value left.
    uint64_t gainedUnits = 0;
    CellBits changedCells{};
    CellBits dead{};
    uint64_t lostSinceBelow = 0;  // units that lost a value since the layer was `below`

    // Per cell: its units, and the values its parity allows and forbids. Per unit its
    // cells.
    std::array<std::array<uint8_t, kMostUnits>, kCells> unitsOf{};
    std::array<std::array<uint8_t, kMostUnits>, kCells> kindsOf{};  // as bit numbers
    std::array<uint8_t, kCells> unitCount{};
    std::array<uint32_t, kCells> parityValues{}, wrongValues{};
    std::array<CellBits, kUnits + 1> unitCells{};

    // Per cell the units in force for the settings last read, in a fixed number of
    // places so that a cell's values are read without a loop: with the box techniques
    // rows, columns and boxes in the first four, the rest in the last four; places left
    // over hold unit 0, which holds no value.
    static constexpr int kForcePlaces = 8;
    static_assert(kMostUnits <= kForcePlaces);
    unsigned unitsKey = ~0u;
    bool boxTechniquesKey = false, parityKey = false;
    uint64_t unitsInForce = 0;
    std::array<std::array<uint8_t, kForcePlaces>, kCells> forceUnits{};

    // ana12c's boxes in band order (row band outer), members along the box's rows; per
    // unit the boxes its values reach (a row those of its band, a column those of its
    // stack, a box itself), per box its unit.
    std::array<std::array<uint8_t, kSide>, kSide> boxMembers{};
    std::array<uint8_t, kCells> boxOf{}, memberOf{};
    std::array<uint16_t, kUnits + 1> unitBoxes{};
    std::array<uint8_t, kSide> boxUnit{};
};

}  // namespace ana::colour
