#pragma once
// What the colour check keeps from one check to the next. Between two checks of a search
// the working layer changes in few cells (the singles of the last fill, the top
// assumption), or goes back to the base layer with the stack's entries. So the check
// holds its own copy of the layer, with per value the cells that hold it and the cells
// that the units in force keep it from, as bits of the whole board; a check then finds
// every single of the board with a few operations per value instead of a look at each
// cell. Going back is a copy: the board of the base layer with the entries up to each
// level of the stack is kept, so a new value at a level starts from the one below it.
// The model's records are read once per search and written where they differ when the
// check returns.

#include <array>
#include <cstdint>
#include <vector>

#include "core/units.h"

namespace ana::colour {

template <class V>
struct CheckMemory {
    static constexpr int kSide = V::kSide;
    static constexpr int kCells = kSide * kSide;
    // The cells' values row by row, in whole blocks of 16 bytes.
    static constexpr int kPadded = (kCells + 15) / 16 * 16;
    static constexpr int kUnits = RegionUnits<V>::kCount;
    // With ana12c's box techniques the bits run box by box, a box in 16 bits (member j,
    // along the box's rows, is bit j), so that a box's cells are one lane of a word and a
    // value's open cells in every box are read at once; else row by row.
    static constexpr bool kBoxLanes = V::kProgram.boxTechniques;
    static constexpr int kLane = 16;
    static_assert(!kBoxLanes || kSide <= kLane);
    static constexpr int kBits = kBoxLanes ? kSide * kLane : kCells;
    static constexpr int kWords = (kBits + 63) / 64;
    using Cells = std::array<uint64_t, kWords>;

    // A board with what the fill reads of it.
    struct alignas(16) Layer {
        Cells empty{};
        // Per value 1..N the cells that a unit holding it reaches (the cells in force
        // for it are the others). With the box techniques: its rows, columns and boxes
        // here, its diagonals and colour regions in `reachedLate`.
        std::array<Cells, kSide + 1> reached{};
        std::array<Cells, kBoxLanes ? kSide + 1 : 0> reachedLate{};
        std::array<Cells, kSide + 1> held{};  // per value the cells holding it
        // A unit in force holds a value twice, or a value breaks the 偶数奇数 rule.
        bool clash = false;
        bool beyond = false;  // a cell holds a value beyond N
        // Last, so that the bits above are copied without them where few values differ.
        alignas(16) std::array<uint8_t, kPadded> value{};
    };

    // False until the first check of a search reads the settings and the records.
    bool synced = false;
    // The records moved without the check (a solution's step on): read them again.
    bool layerStale = false;

    Layer layer;  // the working layer as the model will hold it
    // The cells where the model's working layer may not hold the kept layer's value.
    Cells unwritten{};

    // Since the kept layer was last made the copy of levels[undoLevel] (0: none held), the
    // values it has placed, as bits: that level comes back by copying their words alone.
    int undoLevel = 0;
    uint32_t undoValues = 0;

    // levels[d]: the base layer with the stack's entries 2..d (levels[1] the base layer
    // alone), built from levels[d - 1] with levelEntry[d]; up to builtDepth, and worth
    // using while the stack holds the same entries.
    std::vector<Layer> levels;
    std::array<int32_t, V::kStackCapacity> levelEntry{};
    int builtDepth = 0;

    // Per cell its place in the model's working layer, which stays where it is.
    std::array<int16_t*, kCells> workingCell{};

    // Per cell its bit; per bit its cell.
    std::array<uint16_t, kCells> bitTable{};
    std::array<uint8_t, kBits> cellTable{};
    Cells allCells{};
    int bitOf(int cell) const { return kBoxLanes ? bitTable[cell] : cell; }
    int cellOf(int bit) const { return kBoxLanes ? cellTable[bit] : bit; }

    // For the settings last read: per cell (by its bit) the cells its units in force
    // reach (itself included), split as the layer's; per cell (row by row) the cells of
    // the units the top cell is tried against (itself left out); per value the cells
    // whose parity allows it and those where it breaks the rule.
    unsigned unitsKey = ~0u;
    bool boxTechniquesKey = false, parityKey = false;
    std::array<Cells, kBits> reach{};
    std::array<Cells, kBoxLanes ? kBits : 0> reachLate{};
    std::array<Cells, kCells> topReach{};
    std::array<Cells, kSide + 1> allowed{}, wrong{};

    // ana12c's lines as bits, for pointing: per row and per column (from 0) its cells.
    std::array<Cells, kSide> rowCells{}, columnCells{};
};

}  // namespace ana::colour
