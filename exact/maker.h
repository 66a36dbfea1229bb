#pragma once
// The puzzle maker's questions, answered from the same clauses as the exact verdict: where
// the solutions of a puzzle differ, which givens taken from one solution would make it
// unique, which givens it does not need, and, when it has no solution, which givens to
// suspect and which cannot stand together. The givens are put to the solver as assumptions,
// so one solver answers every "what if this given were gone" of a question.
//
// A cell is an index row * side + column, from 0; a value is 1..side.

#include <atomic>
#include <vector>

#include "exact/exact_verdict.h"

namespace ana::exact {

struct MakerLimits {
    int cap = 2;          // counts of the puzzles without one given stop here (1..10000)
    double seconds = 10;  // past this the answer is undecided
    const std::atomic<bool>* stop = nullptr;  // set by another thread: stop at once
};

struct Placement {
    int cell = 0;
    int value = 0;
    bool operator==(const Placement&) const = default;
};

// Where the solutions differ. decided with no cells for a puzzle with one solution or none.
struct Differ {
    bool decided = false;
    int solutions = 0;        // 0, 1 or 2 (two or more)
    std::vector<int> cells;   // the cells whose value is not the same in every solution,
                              // ascending; every open cell not listed is fixed
    std::vector<int> first;   // two solutions, differing in at least one cell, when there
    std::vector<int> second;  // are several; empty otherwise
};
Differ differingCells(const Puzzle& puzzle, const MakerLimits& limits = {});

// How to mend a puzzle with several solutions: placements of the values of one solution
// (solution) on open cells that together make the puzzle unique, none of which can be left
// out unless the bound came first (minimal). Empty placements for a unique puzzle; not decided for
// one with no solution. Only the cells where solutions differ can take a placement that helps, and
// the cells fixed in every solution, given to the solver as givens, spare it most of each proof:
// known, where the caller found the puzzle's differing cells already, saves finding them again.
struct Suggestion {
    bool decided = false;
    int solutions = 0;                  // of the puzzle as it is: 0, 1 or 2 (two or more)
    std::vector<Placement> placements;  // ascending by cell
    std::vector<int> solution;          // the puzzle's solution the placements come from
    // None of the placements can be left out. False when the bound came while they were
    // being left out: they still make the puzzle unique, but some may not be needed.
    bool minimal = false;
};
Suggestion suggestGivens(const Puzzle& puzzle, const MakerLimits& limits = {},
                         const Differ* known = nullptr);

// The givens of a unique puzzle each of which can be removed alone with the puzzle staying
// unique. Not decided unless the puzzle has exactly one solution.
struct Redundant {
    bool decided = false;
    int solutions = 0;       // of the puzzle as it is: 0, 1 or 2 (two or more)
    std::vector<int> cells;  // ascending
};
Redundant redundantGivens(const Puzzle& puzzle, const MakerLimits& limits = {});

// Why a puzzle has no solution. decided with nothing listed for a puzzle that has one.
struct Suspect {
    int cell = 0;
    int solutions = 0;  // of the puzzle without this given, up to the cap
    bool operator==(const Suspect&) const = default;
};
struct Conflict {
    bool decided = false;           // the suspects were found
    int solutions = 0;              // of the puzzle as it is: 0, 1 or 2 (two or more)
    std::vector<Suspect> suspects;  // every given whose removal alone leaves a solvable
                                    // puzzle, ascending by cell
    // A set of givens with no solution, each of them needed (no smaller part of it is
    // without a solution), ascending; a given outside its allowed values or with none left
    // stands alone here. Every suspect is in it. Where the suspects say enough it may not
    // be asked for, and a large one takes a call for each of its givens: conflictDecided
    // is false then, or when the bound came before any set without a solution was known.
    bool conflictDecided = false;
    std::vector<int> conflict;
    // Each of the conflict's givens is needed. False when the bound came while givens were
    // being left out: the conflict still has no solution, but may hold more than it needs.
    bool conflictMinimal = false;
};
enum class ConflictAsked { kAlways, kWhereNoSuspect };
Conflict conflictingGivens(const Puzzle& puzzle, const MakerLimits& limits = {},
                           ConflictAsked asked = ConflictAsked::kAlways);

}  // namespace ana::exact
