#pragma once
// What choosing a genre does to the model: the box and background options, and the
// full-colour pattern that ﾌﾙｶﾗｰ writes and every other genre takes away again. The
// window runs these when a genre button becomes checked, by a click or by a load.

#include "colour/colour_model.h"
#include "core/clock.h"

namespace ana::colour {

// ﾌﾙｶﾗｰ's colours: the cells at one position of every box form one colour region.
template <class V>
constexpr int fullColourAt(int column, int row) {
    constexpr int w = V::kBoxWidth, h = V::kBoxHeight;
    if constexpr (V::kProgram.fullColourDownFirst) {
        return h * ((column - 1) % w) + (row - 1) % h + 1;
    } else {
        return w * ((row - 1) % h) + (column - 1) % w + 1;
    }
}

template <class V>
void writeFullColourPattern(ColourModel<V>& m) {
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            m.at(c, r, m.kColourSlot) = static_cast<int16_t>(fullColourAt<V>(c, r));
        }
    }
}

// The genre handler; the caller redraws the board afterwards. What a run found under
// the genre before (its answers, its working values, its solutions) holds under other
// rules no more, so it goes; the puzzle and its colours stay.
template <class V>
void chooseGenre(ColourModel<V>& m, Genre g) {
    m.genre = g;
    m.clearUpTo(m.workingSlot);
    m.solutionCount = 0;
    m.finishedFlag = 0;
    if (g == Genre::FullColour) {
        m.patternFlag = 1;
        writeFullColourPattern(m);
        m.startTime = m.clock();
        m.boxOption = true;
        m.backgroundOverwrite = false;
        return;
    }
    m.boxOption = g != Genre::Jigsaw;
    m.backgroundOverwrite = true;
    // Leaving the pattern takes it away, and whatever lay below the colour layer.
    if (m.patternFlag == 1) m.clearUpTo(m.kColourSlot);
    m.startTime = m.clock();
    m.patternFlag = 0;
}

}  // namespace ana::colour
