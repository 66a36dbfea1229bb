#pragma once
// Puzzle files and outcome marks. The record of what was analysed is the save folder:
// a puzzle file is named from the givens of its first two rows, "仮" marks a board that
// is not a single complete answer, and "Perfect-" in front marks a unique solve.

#include <string>

#include "classic/classic_model.h"
#include "core/canvas.h"
#include "core/file_io.h"
#include "core/file_names.h"
#include "core/outcome.h"
#include "core/run_result.h"

namespace ana::classic {

// "4829+7+.txt": the values of rows 1 and 2, "仮" when tentative.
std::string puzzleFileName(const ClassicModel& m);

// A layer as 81 file characters, row by row: a space for anything but 1..9.
std::string fileCharacters(const ClassicModel& m, int slot);

// The entry layer as nine lines of nine bytes with CR LF: 99 bytes.
std::string puzzleFileBytes(const ClassicModel& m);

// Creates the save folders as needed and writes the entry layer; the file written becomes
// the current file. On failure there is no current file, and the message names the path
// and the reason.
Status writePuzzleFile(ClassicModel& m);

// The verdict, and the perfect mark for exactly one complete answer.
Verdict outcomeStep(ClassicModel& m, FileActions files = {});

}  // namespace ana::classic
