#pragma once
// What the straightforward reference checks share: the open cells of a value in each box,
// found by looking at the box's cells one by one; the placements written to the working
// layer; the duplicate scan's test.

#include <cstdint>

namespace ana::bench {

// The cells a check placed, in order; write() puts their values (value[row][column],
// from 0) into the working layer.
template <int N>
struct Placements {
    int rows[N * N], columns[N * N], count = 0;

    void add(int r, int c) {
        rows[count] = r;
        columns[count++] = c;
    }
    template <class Model, class Values>
    void write(Model& m, const Values& value) const {
        for (int p = 0; p < count; ++p) {
            m.at(columns[p] + 1, rows[p] + 1, m.workingSlot) =
                static_cast<int16_t>(value[rows[p]][columns[p]]);
        }
    }
};

// The duplicate scan's test: true when the unit held the value already; it holds it now.
inline bool seenBefore(uint32_t& seen, uint32_t bit) {
    const bool again = (seen & bit) != 0;
    seen |= bit;
    return again;
}

// For each box in band order (row bands outer), found(count, rows, columns) with the
// box's cells (row-major, from 0) where isOpen(row, column, v) holds.
template <int N, int Height, int Width, class IsOpen, class Found>
void eachBoxOpenCells(int v, IsOpen&& isOpen, Found&& found) {
    for (int top = 0; top < N; top += Height) {
        for (int left = 0; left < N; left += Width) {
            int count = 0, rows[N], columns[N];
            for (int r = top; r < top + Height; ++r) {
                for (int c = left; c < left + Width; ++c) {
                    if (!isOpen(r, c, v)) continue;
                    rows[count] = r;
                    columns[count++] = c;
                }
            }
            found(count, rows, columns);
        }
    }
}

// Hidden singles: for each value, each box where it is open in one cell has it placed
// there, place(row, column, v).
template <int N, int Height, int Width, class IsOpen, class Place>
void hiddenSinglesByLooking(IsOpen&& isOpen, Place&& place) {
    for (int v = 1; v <= N; ++v) {
        eachBoxOpenCells<N, Height, Width>(v, isOpen, [&](int count, int* rows, int* columns) {
            if (count == 1) place(rows[0], columns[0], v);
        });
    }
}

// The boxes where a value is open in two cells or more, for pointing: for each value and
// box in order, found(v, count, rows, columns, oneRow, oneColumn), the last two saying
// whether the cells lie in one row, in one column.
template <int N, int Height, int Width, class IsOpen, class Found>
void pointingByLooking(IsOpen&& isOpen, Found&& found) {
    for (int v = 1; v <= N; ++v) {
        eachBoxOpenCells<N, Height, Width>(v, isOpen, [&](int count, int* rows, int* columns) {
            if (count < 2) return;
            bool oneRow = true, oneColumn = true;
            for (int s = 1; s < count; ++s) {
                oneRow &= rows[s] == rows[0];
                oneColumn &= columns[s] == columns[0];
            }
            found(v, count, rows, columns, oneRow, oneColumn);
        });
    }
}

}  // namespace ana::bench
