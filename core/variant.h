#pragma once
// Compile-time description of one build: side, box shape, record layout, stack.
// Engine code is written once against these constants and instantiated per program.

namespace ana {

// Slot numbers of the seven layers in a cell record.
struct LayerSlots {
    int base;
    int checkpoint;
    int given;
    int exclusion;
    int answer;
    int working;
    int entry;
};

// ana9x9: 9 x 9 board of 3 x 3 boxes, layers N+1..N+7, stack entry row*100 + column*10 + value.
struct ClassicVariant {
    static constexpr int kSide = 9;
    static constexpr int kBoxWidth = 3;
    static constexpr int kBoxHeight = 3;
    static constexpr int kIndexRange = 10;  // columns and rows 0..9, 0 never a cell
    static constexpr int kSlots = 20;       // slots 0..19 of one cell record
    static constexpr LayerSlots kLayers{10, 11, 12, 13, 14, 15, 16};
    static constexpr int kAmbiguous = 25;
    static constexpr int kStackCapacity = 91;  // indices 0..90, 1 is the sentinel
    static constexpr int kCellCodeBase = 10;   // box table codes: row * 10 + column
    static constexpr int kEntryBase = 10;      // stack entry: (row * 10 + column) * 10 + value
    // Box b (1..N), member m (1..N): boxes left to right then top to bottom, members in row order.
    static constexpr int boxColumn(int b, int m) {
        return kBoxWidth * ((b - 1) % (kSide / kBoxWidth)) + (m - 1) % kBoxWidth + 1;
    }
    static constexpr int boxRow(int b, int m) {
        return kBoxHeight * ((b - 1) / (kSide / kBoxWidth)) + (m - 1) / kBoxWidth + 1;
    }
};

}  // namespace ana
