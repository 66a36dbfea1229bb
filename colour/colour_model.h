#pragma once
// The board model of a colour program, with what only this family keeps: the genre and
// the four options as their controls publish them (the worker never reads a widget),
// the selected colour, the pattern and finished flags, the colour counts, and the colour
// regions as units.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colour/check_memory.h"
#include "colour/colour_variant.h"
#include "core/board_model.h"
#include "core/clock.h"
#include "core/units.h"

namespace ana {

// The five genres, numbered as in files.
enum class Genre : int {
    Plain = 1,      // 通常
    TwoTone = 2,    // ﾂｰﾄﾝｶﾗｰ: colour regions are units besides the boxes
    Jigsaw = 3,     // ジグザグ: colour regions in place of the boxes
    EvenOdd = 4,    // 偶数奇数: colour 1 holds even values, no colour odd ones
    FullColour = 5  // ﾌﾙｶﾗｰ: the full-colour pattern's regions are units
};

constexpr bool hasColourRegions(Genre g) {
    return g == Genre::TwoTone || g == Genre::Jigsaw || g == Genre::FullColour;
}

template <class V>
class ColourModel : public BoardModel<V> {
  public:
    static constexpr int kColourSlot = V::kColourSlot;

    // Published by the genre buttons and option boxes, read at every use.
    std::atomic<Genre> genre{Genre::Plain};
    std::atomic<bool> diagonalOption{false};
    std::atomic<bool> boxOption{true};
    std::atomic<bool> backgroundOverwrite{true};
    std::atomic<bool> numberOverwrite{true};

    // The clock as days with a fraction; tests put their own in, so runs draw alike.
    std::function<double()> clock = nowDays;

    int selectedColour = 0;
    int patternFlag = 0;
    int finishedFlag = 0;
    std::array<int, V::kSide + 1> colourCounts{};  // per colour 1..N, at the last redraw

    // The colour table the analyse button builds: per colour 1..N its cells in board
    // order, at most N; and the same regions as units after the fixed ones.
    std::array<std::vector<CellRef>, V::kSide> colourTable;
    RegionUnits<V> units;
    // parityOf of every cell, row by row, as the colour table was built: the check reads
    // it for every cell, and the colours do not change during a run.
    std::array<uint8_t, V::kSide * V::kSide> parityTable{};
    // The consistency check's own copy of the working layer, kept between its checks.
    colour::CheckMemory<V> checkMemory;

    // Units the analysis holds to under the current genre and options.
    unsigned unitsInForce() const {
        unsigned u = kRowUnits | kColumnUnits;
        if (boxOption.load(std::memory_order_relaxed)) u |= kBoxUnits;
        if (diagonalOption.load(std::memory_order_relaxed)) u |= kDiagonalUnits;
        if (hasColourRegions(genre.load(std::memory_order_relaxed))) u |= kRegionUnits;
        return u;
    }

    // What the full redraw last drew on each cell, so that a round which changed nothing
    // there draws nothing; kNotShown once anything else drew there. Likewise the elapsed
    // seconds on the status line.
    static constexpr uint64_t kNotShown = ~uint64_t{0};
    std::array<uint64_t, V::kIndexRange* V::kIndexRange> shownCells = notShown();
    long long shownElapsed = -1;
    void forgetShownCells() { shownCells = notShown(); }

    int colourAt(int column, int row) const { return this->at(column, row, kColourSlot); }

    // Under 偶数奇数: 2 for an even cell (colour 1), 1 for an odd cell (no colour), 0 for a
    // cell of another colour, which has no parity rule.
    int parityOf(int column, int row) const {
        const int k = colourAt(column, row);
        return k == 1 ? 2 : k == 0 ? 1 : 0;
    }
    // A value the cell's parity forbids (only under 偶数奇数).
    bool breaksParity(int column, int row, int value) const {
        const int p = parityOf(column, row);
        return (p == 2 && value % 2 != 0) || (p == 1 && value % 2 == 0);
    }

  private:
    static std::array<uint64_t, V::kIndexRange * V::kIndexRange> notShown() {
        std::array<uint64_t, V::kIndexRange * V::kIndexRange> a{};
        a.fill(kNotShown);
        return a;
    }
};

}  // namespace ana
