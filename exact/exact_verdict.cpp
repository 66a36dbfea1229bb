// Decides a verdict: the classic 9 x 9 board by the search made for it alone; other boards
// up to 16 x 16 first by the search of our own, which beats a SAT solver there by far; the others,
// and any the search gives up on, with CaDiCaL. Its count blocks each solution found until the cap
// or until none is left, then the fixed-cell search asks, cell by cell, for a solution that differs
// from the first one there; any solution it finds settles every cell where it differs at once. One
// solver serves both, incrementally.

#include "exact/exact_verdict.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "exact/encoding.h"
#include "exact/nine.h"
#include "exact/sat_solver.h"
#include "exact/search.h"

namespace ana::exact {
namespace {

// The boards on which the search of our own decides first, and the tries after which it
// leaves a puzzle to CaDiCaL (measured by bench/exact_bench).
constexpr int kSearchMostSide = 16;
constexpr long long kSearchTries = 100000;

}  // namespace

Verdict decide(const Encoding& e, const Limits& limits, Clock::time_point start) {
    Verdict verdict;
    auto finish = [&](bool decided) { return ended(verdict, decided, start); };
    if (e.status == Encoding::Status::kMalformed) return finish(false);
    if (e.status == Encoding::Status::kNoSolution) return finish(true);

    const int cap = std::clamp(limits.cap, 1, 10000);
    Bound bound(limits.stop, start, limits.seconds);
    CaDiCaL::Solver s;
    if (!loadEncoding(s, e, bound)) return finish(false);

    std::vector<int> first;
    std::vector<char> differs(e.givens.size(), 0);  // some solution found differs from the first
    auto compare = [&](const std::vector<int>& other) {
        for (int c : e.open) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (other[i] != first[i]) differs[i] = 1;
        }
    };
    while (verdict.solutions < cap) {
        const int r = s.solve();
        if (r == 0) return finish(false);
        if (r == 20) break;
        const std::vector<int> found = readSolution(s, e);
        if (first.empty()) first = found;
        compare(found);
        ++verdict.solutions;
        for (int c : e.open) s.add(-e.var(c, found[static_cast<std::size_t>(c)]));
        s.add(0);
    }
    verdict.capped = verdict.solutions == cap;
    if (verdict.solutions == 1) verdict.answer = first;
    if (!limits.fixedCells || verdict.solutions == 0) return finish(true);

    // A count that ended below the cap has seen every solution. Otherwise each cell on which
    // the solutions found agree is asked about; the blocking clauses stay, as every solution
    // they exclude agrees with the first one there and could not answer the question.
    if (verdict.capped) {
        for (int c : e.open) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (differs[i]) continue;
            s.assume(-e.var(c, first[i]));
            const int r = s.solve();
            if (r == 0) return finish(false);
            if (r == 10) compare(readSolution(s, e));
        }
    }
    verdict.fixed = first;
    for (std::size_t i = 0; i < differs.size(); ++i) {
        if (differs[i]) verdict.fixed[i] = 0;
    }
    return finish(true);
}

Verdict solve(const Puzzle& puzzle, const Limits& limits) {
    const Clock::time_point start = Clock::now();
    if (isClassicNine(puzzle)) {
        // At a cap of 1 the answer of a puzzle with several solutions is the one a search
        // meets first: that stays the general engines', so a line written before is
        // written again. The classic board's search counts to 2 to know.
        Limits counting = limits;
        const bool firstOfSeveral = std::clamp(limits.cap, 1, 10000) == 1;
        if (firstOfSeveral) counting.cap = 2;
        Verdict v = nineVerdict(puzzle, counting);
        if (!firstOfSeveral || !v.decided || v.solutions < 2) {
            v.capped = v.capped || (firstOfSeveral && v.solutions == 1);
            v.seconds = secondsSince(start);
            return v;
        }
    }
    if (puzzle.side <= kSearchMostSide) {
        // The cells fixed at the cap take the search a search through every solution for
        // each cell; CaDiCaL carries what it learnt from one cell to the next.
        Limits counting = limits;
        counting.fixedCells = false;
        std::optional<Verdict> v = searchVerdict(puzzle, counting, kSearchTries);
        if (v && limits.fixedCells && v->decided && v->solutions > 0) {
            v = v->capped ? std::nullopt : searchVerdict(puzzle, limits, kSearchTries);
        }
        if (v) {
            v->seconds = secondsSince(start);
            return *v;
        }
    }
    // First whether what the givens settle without a trial leaves a solution at all: a set
    // of cells that must hold a set of values is plain to a matching and can cost a SAT
    // solver a search through every way to fill it. CaDiCaL then gets the puzzle as it is:
    // handed the settled values instead it measured no faster, on unique boards and on
    // boards of several solutions alike. (The search above does without the check: on
    // the small boards it costs more than it saves, and a board it would decide at once
    // is one the search gives up on.)
    std::vector<uint64_t> settled;
    if (wellFormed(puzzle) && !settleGivens(puzzle, settled)) {
        Verdict none;
        return ended(none, true, start);
    }
    return decide(encode(puzzle), limits, start);
}

}  // namespace ana::exact
