#pragma once
// The details view of ana9x9 (the "詳細" button): a logical solve without the assumption
// method that shows its working. Each round propagates, narrows values on bands of three
// boxes, then shows every empty cell's candidates, coloured by how many places the value
// has left in its box, and places the hidden singles; rounds repeat while one was placed.
// The deduced board is left in the entry and answer layers.
//
// Candidate flags carry two markers here beside 0 (possible) and 1 (excluded):
//   5  a filled cell's own value, or one of exactly two places of a value in its box;
//   17 a band pass's note on a cell in the same box-row (box-column) as a 5.
// Propagation counts only flags equal to 1, so neither marker excludes a value.

#include "classic/classic_model.h"
#include "classic/result_files.h"
#include "core/canvas.h"
#include "core/file_io.h"

namespace ana::classic {

// Everything of the details request but the running-flag guard, which the window keeps.
// The puzzle as entered is written first as a "仮" file; when that write fails its
// result is returned and nothing else is done.
Status detailsView(ClassicModel& m, Canvas& canvas, FileActions files = {});

// The steps of one round, each a fixed sweep over the board.
void markPlacedValues(ClassicModel& m);
void rowBandPass(ClassicModel& m);
void columnBandPass(ClassicModel& m);
// Sets detailsChanged to 3 when it places a hidden single.
void boxPass(ClassicModel& m, Canvas& canvas, int& detailsChanged);

}  // namespace ana::classic
