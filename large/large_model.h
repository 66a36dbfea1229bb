#pragma once
// The board model of a large-grid program, with what only this family keeps: the clock
// of an analysis (which break files and the progress display read), the analysed flag,
// ana16's diagonal option as its check box publishes it, and ana28's unit weights.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "core/board_model.h"
#include "core/clock.h"
#include "core/file_io.h"
#include "large/box_rounds.h"
#include "large/large_variant.h"

namespace ana {

namespace large {
// The search stops at the 100th solution.
inline constexpr int kSolutionCap = 100;
}  // namespace large

// What a cell face shows after the last drawing on it: a value in a colour, 0 for a
// white face, -1 when unknown.
struct ShownFace {
    int16_t value = -1;
    uint32_t colour = 0;
    friend bool operator==(const ShownFace&, const ShownFace&) = default;
};

template <class V>
class LargeModel : public BoardModel<V> {
  public:
    static constexpr int kUnits = 3 * V::kSide;

    // Units the check and the duplicate scans hold to: the diagonals too while ana16's
    // option is on.
    unsigned unitsInForce() const {
        return kClassicUnits | (V::kDiagonals && diagonalOption ? kDiagonalUnits : 0u);
    }

    // The clock as days with a fraction; tests put their own in, so nothing waits.
    std::function<double()> clock = nowDays;

    std::atomic<int> analysedFlag{0};         // written by the buttons, read by the drawings
    std::atomic<bool> diagonalOption{false};  // ana16's "斜め有り", published by the box
    int elapsedOffset = 0;  // seconds spent before the start time (a break file's)
    int elapsedSeconds = 0;
    int lastShownSeconds = 0;
    int breakPeriod = 0;
    // The break file written last, the periodic one before it, and the one to delete,
    // each with the identity of the file this run put there: the turn-over deletes only
    // that file, never one another window has written under the name since.
    std::string currentBreakFile, previousBreakFile, doomedBreakFile;
    FileIdentity currentBreakIdentity, previousBreakIdentity, doomedBreakIdentity;
    std::string breakError;  // the first break file that could not be written during the run
    // Told of a break file that could not be written, on the worker, while the run goes on.
    std::function<void(const std::string&)> tellBreakError;
    // Every break file is written through this; tests put a failing one in.
    FileWriter writeFile = writeFileAtomically;
    bool writesBreakFiles = true;  // dry runs (anabatch without --save) write none
    // A break file was loaded and its search not yet taken up: only then does an analyse
    // resume. After a run the layers below the entry layer no longer hold a search.
    bool resumable = false;

    // ana28: per unit (rows 1..N, columns N+1..2N, boxes 2N+1..3N) the open values of its
    // cells as the first phase counted them, and whether it was searched in vain.
    std::array<int32_t, kUnits + 1> unitWeights{};
    std::array<int32_t, kUnits + 1> unitMarks{};

    // What the last check and the search's base board give a check to start from.
    large::CheckStart<V> checkStart, checkBase;

    // The faces as drawn, so that a board redraw draws only the faces that change: a
    // redraw at every solution would otherwise repaint the whole board each time.
    ShownFace shownFaces[V::kIndexRange][V::kIndexRange]{};
    bool listShown = false;  // a stack list is on the picture
};

}  // namespace ana
