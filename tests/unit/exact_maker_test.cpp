// The maker's answers proved, not restated: on random small puzzles of every outcome each
// answer is checked against a plain backtracking census of the puzzles it speaks of (the
// puzzle itself, with the placements, without a given, with only the conflict's givens).
// A large board checks the suspects of a unique puzzle with one given made wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exact/maker.h"
#include "exact_boards.h"
#include "exact_census.h"

namespace ana {
namespace {

using exact::MakerLimits;
using exact::Puzzle;
using testing::boxedPuzzle;
using testing::census;

long countOf(const Puzzle& p) { return census(p, 2000).count; }

Puzzle without(Puzzle p, int cell) {
    p.givens[static_cast<std::size_t>(cell)] = 0;
    return p;
}

Puzzle onlyGivens(Puzzle p, const std::vector<int>& cells) {
    for (std::size_t i = 0; i < p.givens.size(); ++i) {
        if (std::find(cells.begin(), cells.end(), static_cast<int>(i)) == cells.end()) {
            p.givens[i] = 0;
        }
    }
    return p;
}

bool isSolutionOf(const std::vector<int>& grid, const Puzzle& p) {
    Puzzle whole = p;
    whole.givens = grid;
    if (countOf(whole) != 1) return false;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (p.givens[i] != 0 && p.givens[i] != grid[i]) return false;
    }
    return true;
}

std::vector<int> givenCells(const Puzzle& p) {
    std::vector<int> cells;
    for (std::size_t i = 0; i < p.givens.size(); ++i) {
        if (p.givens[i] != 0) cells.push_back(static_cast<int>(i));
    }
    return cells;
}

void expectDiffer(const Puzzle& p, const testing::Census& c) {
    const exact::Differ d = exact::differingCells(p);
    ASSERT_TRUE(d.decided);
    EXPECT_EQ(d.solutions, std::min<long>(c.count, 2));
    if (c.count < 2) {
        EXPECT_TRUE(d.cells.empty());
        EXPECT_TRUE(d.first.empty() && d.second.empty());
        return;
    }
    std::vector<int> differing;
    for (std::size_t i = 0; i < c.seen.size(); ++i) {
        if (!std::has_single_bit(c.seen[i])) differing.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(d.cells, differing);
    EXPECT_TRUE(isSolutionOf(d.first, p));
    EXPECT_TRUE(isSolutionOf(d.second, p));
    EXPECT_NE(d.first, d.second);
}

void expectSuggestion(const Puzzle& p, const testing::Census& c) {
    const exact::Suggestion s = exact::suggestGivens(p);
    if (c.count == 0) {
        EXPECT_FALSE(s.decided);
        return;
    }
    ASSERT_TRUE(s.decided);
    EXPECT_TRUE(s.minimal);
    EXPECT_EQ(s.solutions, std::min<long>(c.count, 2));
    EXPECT_TRUE(isSolutionOf(s.solution, p));
    Puzzle mended = p;
    for (const exact::Placement& m : s.placements) {
        EXPECT_EQ(p.givens[static_cast<std::size_t>(m.cell)], 0);
        EXPECT_EQ(s.solution[static_cast<std::size_t>(m.cell)], m.value);
        mended.givens[static_cast<std::size_t>(m.cell)] = m.value;
    }
    EXPECT_EQ(s.placements.empty(), c.count == 1);
    EXPECT_EQ(countOf(mended), 1);
    for (const exact::Placement& m : s.placements) {
        EXPECT_GE(countOf(without(mended, m.cell)), 2)
            << "placement at " << m.cell << " not needed";
    }
}

void expectRedundant(const Puzzle& p, const testing::Census& c) {
    const exact::Redundant r = exact::redundantGivens(p);
    EXPECT_EQ(r.decided, c.count == 1);
    if (c.count != 1) return;
    EXPECT_EQ(r.solutions, 1);
    for (int g : givenCells(p)) {
        const bool listed = std::find(r.cells.begin(), r.cells.end(), g) != r.cells.end();
        EXPECT_EQ(listed, countOf(without(p, g)) == 1) << "given at " << g;
    }
}

void expectConflict(const Puzzle& p, const testing::Census& c, int cap) {
    MakerLimits limits;
    limits.cap = cap;
    const exact::Conflict k = exact::conflictingGivens(p, limits);
    ASSERT_TRUE(k.decided);
    ASSERT_TRUE(k.conflictDecided);
    EXPECT_TRUE(k.conflictMinimal);
    EXPECT_EQ(k.solutions, std::min<long>(c.count, 2));
    if (c.count > 0) {
        EXPECT_TRUE(k.suspects.empty() && k.conflict.empty());
        return;
    }
    std::vector<exact::Suspect> suspects;
    for (int g : givenCells(p)) {
        const long without1 = countOf(without(p, g));
        if (without1 > 0) suspects.push_back({g, static_cast<int>(std::min<long>(without1, cap))});
    }
    EXPECT_EQ(k.suspects, suspects);
    // Where the suspects say enough, the window asks for no conflict.
    const exact::Conflict brief =
        exact::conflictingGivens(p, limits, exact::ConflictAsked::kWhereNoSuspect);
    EXPECT_EQ(brief.suspects, suspects);
    EXPECT_TRUE(brief.conflictDecided || !suspects.empty());
    EXPECT_EQ(countOf(onlyGivens(p, k.conflict)), 0);
    for (int g : k.conflict) {
        EXPECT_NE(p.givens[static_cast<std::size_t>(g)], 0);
        EXPECT_GT(countOf(without(onlyGivens(p, k.conflict), g)), 0) << "given at " << g;
    }
}

TEST(ExactMaker, AnswersAgreeWithACensusOnRandomSmallPuzzles) {
    std::mt19937 rng(20270103);
    int none = 0, unique = 0, several = 0;
    for (int i = 0; i < 400; ++i) {
        const Puzzle p = testing::randomPuzzle(rng);
        const testing::Census c = census(p, 2000);
        if (!c.complete) continue;
        SCOPED_TRACE("puzzle " + std::to_string(i) + " side " + std::to_string(p.side) + " " +
                     testing::cellText(p.givens, p.side));
        expectDiffer(p, c);
        expectSuggestion(p, c);
        expectRedundant(p, c);
        expectConflict(p, c, 2 + i % 3);
        (c.count == 0 ? none : c.count == 1 ? unique : several)++;
    }
    // The draw must reach every kind of outcome to prove anything.
    EXPECT_GE(none, 30);
    EXPECT_GE(unique, 30);
    EXPECT_GE(several, 30);
}

// Two givens of one value in a row are the conflict, both suspects; a given outside its
// cell's allowed values stands alone.
TEST(ExactMaker, AClashOrAnImpossibleGivenIsTheConflict) {
    Puzzle clash = boxedPuzzle(4, 2, 2, "1..1............");
    const exact::Conflict k = exact::conflictingGivens(clash);
    ASSERT_TRUE(k.decided);
    EXPECT_EQ(k.conflict, (std::vector<int>{0, 3}));
    ASSERT_EQ(k.suspects.size(), 2u);
    EXPECT_EQ(k.suspects[0].cell, 0);
    EXPECT_EQ(k.suspects[1].cell, 3);

    Puzzle odd = boxedPuzzle(4, 2, 2, "2...............");
    odd.allowed.assign(16, ~uint64_t{0});
    odd.allowed[0] = 1 << 1 | 1 << 3;
    const exact::Conflict alone = exact::conflictingGivens(odd);
    ASSERT_TRUE(alone.decided);
    EXPECT_EQ(alone.conflict, (std::vector<int>{0}));
    ASSERT_EQ(alone.suspects.size(), 1u);
    EXPECT_EQ(alone.suspects[0].solutions, 2);
}

TEST(ExactMaker, AStopFlagOrAMalformedPuzzleIsNeverDecided) {
    std::atomic<bool> stop{true};
    MakerLimits stopped;
    stopped.stop = &stop;
    const Puzzle empty25 = boxedPuzzle(25, 5, 5, std::string(625, '.'));
    EXPECT_FALSE(exact::differingCells(empty25, stopped).decided);
    EXPECT_FALSE(exact::suggestGivens(empty25, stopped).decided);
    Puzzle wrong = empty25;
    wrong.givens[0] = 1;
    wrong.givens[1] = 1;
    EXPECT_FALSE(exact::conflictingGivens(wrong, stopped).decided);
    Puzzle malformed = boxedPuzzle(4, 2, 2, "1...............");
    malformed.givens.pop_back();
    EXPECT_FALSE(exact::differingCells(malformed).decided);
    EXPECT_FALSE(exact::suggestGivens(malformed).decided);
    EXPECT_FALSE(exact::redundantGivens(malformed).decided);
    EXPECT_FALSE(exact::conflictingGivens(malformed).decided);
}

// A pigeonhole over rows and a box, which a SAT solver takes minutes over: what the givens
// settle shows at once that no given removed alone mends it, so there is no suspect,
// answered within the bound (the conflict may take the rest of it).
TEST(ExactMaker, APigeonholeHasNoSuspectAtOnce) {
    for (const auto& [side, w] : {std::pair{25, 5}, std::pair{16, 4}}) {
        SCOPED_TRACE(side);
        MakerLimits limits;
        limits.seconds = 1;
        const exact::Conflict k = exact::conflictingGivens(testing::pigeonholePuzzle(side, w),
                                                           limits, exact::ConflictAsked::kWhereNoSuspect);
        EXPECT_TRUE(k.decided);
        EXPECT_EQ(k.solutions, 0);
        EXPECT_TRUE(k.suspects.empty());
    }
}

// Asked for a conflict, the solver cannot show soon that the pigeonhole's givens have no
// solution; what they settle can, so the givens are left out as far as their settling
// allows, then each given left is shown needed by a solution without it.
TEST(ExactMaker, APigeonholesConflictIsFoundBySettlingFirst) {
    const Puzzle p = testing::pigeonholePuzzle(25, 5);
    MakerLimits limits;
    limits.seconds = 120;  // a few seconds; a loaded machine must not cut the checks short
    const exact::Conflict k = exact::conflictingGivens(p, limits);
    ASSERT_TRUE(k.decided && k.conflictDecided);
    EXPECT_TRUE(k.conflictMinimal);
    EXPECT_LT(k.conflict.size(), givenCells(p).size());
    exact::Limits count;
    count.fixedCells = false;
    EXPECT_EQ(exact::solve(onlyGivens(p, k.conflict), count).solutions, 0);
    for (int g : k.conflict) {
        EXPECT_GT(exact::solve(without(onlyGivens(p, k.conflict), g), count).solutions, 0) << g;
    }
}

// A 25x25 puzzle of the benchmark set, mended to one solution by the suggestion, then one
// given changed to a value no other given of its units holds: that given is a suspect whose
// removal restores the one solution, and every suspect's removal leaves a solvable puzzle.
TEST(ExactMaker, AWrongGivenOfALargeUniquePuzzleIsASuspectThatRestoresIt) {
    std::ifstream in(ANA_BENCH_DATA "/exact/sudoku25.txt");
    ASSERT_TRUE(in) << ANA_BENCH_DATA "/exact/sudoku25.txt";
    std::string line, cells;
    while (std::getline(in, line)) {
        const std::size_t a = line.find(':'), b = line.find(':', a + 1);
        if (line.rfind("45-", 0) == 0) {
            cells = line.substr(b + 1);
            break;
        }
    }
    ASSERT_EQ(cells.size(), 625u);
    Puzzle p = boxedPuzzle(25, 5, 5, cells);
    const exact::Suggestion mend = exact::suggestGivens(p);
    ASSERT_TRUE(mend.decided);
    for (const exact::Placement& m : mend.placements) {
        p.givens[static_cast<std::size_t>(m.cell)] = m.value;
    }
    ASSERT_EQ(exact::solve(p).solutions, 1);
    // The first given whose value can be swapped for one that no given of its units holds.
    int changed = -1;
    for (int g : givenCells(p)) {
        for (int value = 1; value <= 25 && changed < 0; ++value) {
            if (value == p.givens[static_cast<std::size_t>(g)]) continue;
            bool free = true;
            for (const auto& unit : p.units) {
                if (std::find(unit.begin(), unit.end(), g) == unit.end()) continue;
                for (int d : unit) free = free && p.givens[static_cast<std::size_t>(d)] != value;
            }
            if (!free) continue;
            Puzzle trial = p;
            trial.givens[static_cast<std::size_t>(g)] = value;
            if (exact::solve(trial).solutions == 0) {
                changed = g;
                p = trial;
            }
        }
        if (changed >= 0) break;
    }
    ASSERT_GE(changed, 0);
    const exact::Conflict k = exact::conflictingGivens(p);
    ASSERT_TRUE(k.decided);
    EXPECT_EQ(k.solutions, 0);
    const auto it = std::find_if(k.suspects.begin(), k.suspects.end(),
                                 [&](const exact::Suspect& s) { return s.cell == changed; });
    ASSERT_NE(it, k.suspects.end());
    EXPECT_EQ(it->solutions, 1);
    for (const exact::Suspect& s : k.suspects) {
        EXPECT_GT(exact::solve(without(p, s.cell)).solutions, 0) << "suspect " << s.cell;
    }
    EXPECT_EQ(exact::solve(onlyGivens(p, k.conflict)).solutions, 0);
}

// The suggestion for a 28x28 benchmark board with 65 % of its cells open takes far more
// than a few seconds to thin out (each placement kept is a hard call to CaDiCaL): when the
// bound comes first, the placements left are given all the same, not marked minimal, and
// still make the puzzle unique.
TEST(ExactMaker, ABoundThatCutsTheThinningShortLeavesPlacementsThatStillMend) {
    std::ifstream in(ANA_BENCH_DATA "/exact/sudoku28.txt");
    ASSERT_TRUE(in) << ANA_BENCH_DATA "/exact/sudoku28.txt";
    std::string line, cells;
    while (std::getline(in, line)) {
        if (line.rfind("65-1:", 0) == 0) cells = line.substr(line.rfind(':') + 1);
    }
    ASSERT_EQ(cells.size(), 784u);
    Puzzle p = boxedPuzzle(28, 7, 4, cells);
    const exact::Differ d = exact::differingCells(p);
    ASSERT_TRUE(d.decided);
    MakerLimits brief;
    brief.seconds = 3;
    const exact::Suggestion mend = exact::suggestGivens(p, brief, &d);
    ASSERT_TRUE(mend.decided);
    EXPECT_FALSE(mend.minimal);
    EXPECT_EQ(mend.solutions, 2);
    ASSERT_FALSE(mend.placements.empty());
    for (const exact::Placement& m : mend.placements) {
        EXPECT_EQ(p.givens[static_cast<std::size_t>(m.cell)], 0);
        EXPECT_EQ(mend.solution[static_cast<std::size_t>(m.cell)], m.value);
        p.givens[static_cast<std::size_t>(m.cell)] = m.value;
    }
    exact::Limits count;
    count.fixedCells = false;
    EXPECT_EQ(exact::solve(p, count).solutions, 1);
}

}  // namespace
}  // namespace ana
