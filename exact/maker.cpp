// The maker's questions to CaDiCaL. Where the solutions differ and how to mend them are
// asked of the puzzle's own encoding, its givens settled as the verdict has them; a
// placement is an assumption on one of its open cells. What one given does (whether it is
// needed, whether it is to blame) is asked of the board's encoding without its givens,
// each given an assumption: one solver then answers for every set of givens left out, and
// an answer "no solution" names the givens it used (the failed assumptions), which rules
// out at once every other given as the one to blame.

#include "exact/maker.h"

#include <algorithm>
#include <utility>

#include "exact/encoding.h"
#include "exact/sat_solver.h"
#include "exact/search.h"

namespace ana::exact {
namespace {

enum class Answer { kSolution, kNone, kUnknown };

// One encoding in one solver, with the bound of the question asked of it.
class Session {
  public:
    Session(Encoding encoding, const MakerLimits& limits, Clock::time_point start,
            bool followPhases = false)
        : e(std::move(encoding)), m_bound(limits.stop, start, limits.seconds) {
        m_loaded =
            e.status == Encoding::Status::kClauses && loadEncoding(s, e, m_bound, followPhases);
        m_nextVariable = e.variables;
    }

    // False when the bound ended the hand-over or the puzzle is malformed.
    bool usable() const { return m_loaded; }

    // The stop flag is set or the time is up.
    bool pastBound() { return m_bound.terminate(); }

    // mostConflicts, when not negative, ends the call as unknown past that many conflicts.
    Answer solve(const std::vector<int>& assumptions, int mostConflicts = -1) {
        for (int lit : assumptions) s.assume(lit);
        if (mostConflicts >= 0) s.limit("conflicts", mostConflicts);
        const int r = s.solve();
        if (r == kSatisfiable) return Answer::kSolution;
        if (r == kUnsatisfiable) return Answer::kNone;
        return Answer::kUnknown;
    }

    // The solver's first guess for every open cell is its value in grid.
    void leanTowards(const std::vector<int>& grid) {
        for (int c : e.open) {
            for (int v = 1; v <= e.side; ++v) {
                const int x = e.var(c, v);
                if (x != 0) s.phase(grid[static_cast<std::size_t>(c)] == v ? x : -x);
            }
        }
    }

    // No solution may equal grid on every open cell, from now on.
    void block(const std::vector<int>& grid) {
        for (int c : e.open) s.add(-e.var(c, grid[static_cast<std::size_t>(c)]));
        s.add(0);
    }

    // The solutions under the assumptions up to cap, known among them if given; -1 when
    // the bound ended the count. The blocking clauses hold only under a switch of their
    // own, which is turned off for good after the count.
    int count(std::vector<int> assumptions, int cap, const std::vector<int>* known = nullptr) {
        const int on = ++m_nextVariable;
        assumptions.push_back(on);
        int found = 0;
        if (known != nullptr) {
            ++found;
            blockUnder(on, *known);
        }
        while (found < cap) {
            const Answer a = solve(assumptions);
            if (a == Answer::kUnknown) return -1;
            if (a == Answer::kNone) break;
            ++found;
            blockUnder(on, readSolution(s, e));
        }
        s.add(-on);
        s.add(0);
        return found;
    }

    // At most one of lits holds while the returned switch is assumed: the encoding's chain
    // of "one seen so far" variables, each of its clauses under the switch.
    int atMostOne(const std::vector<int>& lits) {
        const int on = ++m_nextVariable;
        std::vector<int> clauses;
        atMostOneInChain(lits, clauses, m_nextVariable);
        bool begun = false;
        for (int lit : clauses) {
            if (!begun) s.add(-on);
            s.add(lit);
            begun = lit != 0;
        }
        return on;
    }

    Encoding e;
    CaDiCaL::Solver s;

  private:
    void blockUnder(int on, const std::vector<int>& grid) {
        s.add(-on);
        for (int c : e.open) s.add(-e.var(c, grid[static_cast<std::size_t>(c)]));
        s.add(0);
    }

    Bound m_bound;
    bool m_loaded = false;
    int m_nextVariable = 0;
};

int capOf(const MakerLimits& limits) { return std::clamp(limits.cap, 1, 10000); }

// The conflicts the solver may take to show that givens which settle to no solution have
// none, before the conflict is looked for by settling first (a second or so on 28x28; the
// solver's own core is smaller, so it is worth that much).
constexpr int kCoreConflicts = 20000;

std::vector<int> givenCells(const Puzzle& p) {
    std::vector<int> cells;
    for (std::size_t i = 0; i < p.givens.size(); ++i) {
        if (p.givens[i] != 0) cells.push_back(static_cast<int>(i));
    }
    return cells;
}

// The board's encoding with every given an assumption; a given its cell cannot take
// (outside its allowed values) has literal 0.
struct GivenSession {
    GivenSession(const Puzzle& puzzle, const MakerLimits& limits, Clock::time_point start)
        : session(encodeOpen(puzzle), limits, start), cells(givenCells(puzzle)) {
        for (int c : cells) {
            lits.push_back(session.e.status == Encoding::Status::kClauses
                               ? session.e.var(c, puzzle.givens[static_cast<std::size_t>(c)])
                               : 0);
        }
    }

    static Encoding encodeOpen(const Puzzle& puzzle) {
        if (encode(puzzle).status == Encoding::Status::kMalformed) return {};
        Puzzle open = puzzle;
        std::fill(open.givens.begin(), open.givens.end(), 0);
        return encode(open);
    }

    // The literals of the givens whose index in cells is kept.
    std::vector<int> assumptions(const std::vector<char>& kept) const {
        std::vector<int> out;
        for (std::size_t i = 0; i < lits.size(); ++i) {
            if (kept[i]) out.push_back(lits[i]);
        }
        return out;
    }

    // The givens of set but k, and k broken: where the givens of set have no solution,
    // the same question as set without k, put more sharply.
    std::vector<int> breaking(std::vector<char> set, std::size_t k) const {
        set[k] = 0;
        std::vector<int> out = assumptions(set);
        out.push_back(-lits[k]);
        return out;
    }

    Session session;
    std::vector<int> cells;  // the given cells
    std::vector<int> lits;   // per given its literal
};

}  // namespace

Differ differingCells(const Puzzle& puzzle, const MakerLimits& limits) {
    Differ out;
    const Clock::time_point start = Clock::now();
    Encoding e = encode(puzzle);
    if (e.status == Encoding::Status::kMalformed) return out;
    if (e.status == Encoding::Status::kNoSolution) {
        out.decided = true;
        return out;
    }
    Session s(std::move(e), limits, start);
    if (!s.usable()) return out;
    Answer a = s.solve({});
    if (a == Answer::kUnknown) return out;
    if (a == Answer::kNone) {
        out.decided = true;
        return out;
    }
    std::vector<int> first = readSolution(s.s, s.e);
    s.block(first);
    // Each solution found settles every cell where it differs from the first: the solver
    // is steered away from the first's values, so that one finds many.
    for (int c : s.e.open) s.s.phase(-s.e.var(c, first[static_cast<std::size_t>(c)]));
    a = s.solve({});
    if (a == Answer::kUnknown) return out;
    if (a == Answer::kNone) {
        out.decided = true;
        out.solutions = 1;
        return out;
    }
    std::vector<int> second = readSolution(s.s, s.e);
    std::vector<char> differs(first.size(), 0);
    auto compare = [&](const std::vector<int>& other) {
        for (int c : s.e.open) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (other[i] != first[i]) differs[i] = 1;
        }
    };
    compare(second);
    // Each cell where every solution found so far agrees is asked for a solution that
    // differs there; any found settles every cell where it differs at once.
    for (int c : s.e.open) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (differs[i]) continue;
        a = s.solve({-s.e.var(c, first[i])});
        if (a == Answer::kUnknown) return out;
        if (a == Answer::kSolution) compare(readSolution(s.s, s.e));
    }
    out.decided = true;
    out.solutions = 2;
    for (int c : s.e.open) {
        if (differs[static_cast<std::size_t>(c)]) out.cells.push_back(c);
    }
    out.first = std::move(first);
    out.second = std::move(second);
    return out;
}

Suggestion suggestGivens(const Puzzle& puzzle, const MakerLimits& limits, const Differ* known) {
    Suggestion out;
    const Clock::time_point start = Clock::now();
    Differ found;
    if (known == nullptr) {
        found = differingCells(puzzle, limits);
        known = &found;
    }
    if (!known->decided || known->solutions == 0) return out;
    MakerLimits rest = limits;
    rest.seconds = limits.seconds - secondsSince(start);
    // The same solutions, with every cell they share given.
    Puzzle narrowed = puzzle;
    if (known->solutions >= 2) {
        narrowed.givens = known->first;
        for (int c : known->cells) narrowed.givens[static_cast<std::size_t>(c)] = 0;
    }
    Encoding e = encode(narrowed);
    if (e.status != Encoding::Status::kClauses) return out;
    // Looking near the solution mended towards, always: what the solver saved from other
    // searches would lead it far away, where the other solutions differ in many cells.
    Session s(std::move(e), rest, Clock::now(), true);
    if (!s.usable()) return out;
    Answer a = s.solve({});
    if (a != Answer::kSolution) return out;
    const std::vector<int> solution = readSolution(s.s, s.e);
    // From here on every solution found is another one than the one mended towards, and
    // the solver looks first near that one: an other solution found then differs from it
    // in a small knot of cells, which one placement undoes.
    s.block(solution);
    s.leanTowards(solution);
    auto placed = [&](const std::vector<int>& cells) {
        std::vector<int> lits;
        for (int c : cells) lits.push_back(s.e.var(c, solution[static_cast<std::size_t>(c)]));
        return lits;
    };
    // The placements the solver used to show that no other solution is left.
    auto used = [&](const std::vector<int>& cells) {
        std::vector<int> kept;
        for (int c : cells) {
            if (s.s.failed(s.e.var(c, solution[static_cast<std::size_t>(c)]))) kept.push_back(c);
        }
        return kept;
    };

    // Greedy: while another solution is left, place the solution's values on every cell
    // where it differs. Near the one mended towards, that is a knot of a few cells; placing
    // it whole gets to one solution in a few calls, on puzzles still easy to prove so, and
    // what was not needed goes below.
    std::vector<int> cells;
    while (true) {
        a = s.solve(placed(cells));
        if (a == Answer::kUnknown) return out;
        if (a == Answer::kNone) break;
        const std::vector<int> other = readSolution(s.s, s.e);
        for (int c : s.e.open) {
            const std::size_t i = static_cast<std::size_t>(c);
            if (other[i] != solution[i]) cells.push_back(c);
        }
    }
    out.solutions = cells.empty() ? 1 : 2;
    cells = used(cells);
    // Minimal: placements are left out where the rest still allow no other solution, many
    // at a time while that holds (most of a greedy's placements are not needed), halving
    // the share on a failure down to one, which then is needed. A needed one stays needed
    // as more go. Leaving out also drops every placement the solver did not use to show it.
    std::vector<int> needed;
    std::size_t share = std::max<std::size_t>(1, cells.size() / 2);
    out.minimal = true;
    while (!cells.empty()) {
        share = std::min(share, cells.size());
        const std::vector<int> leftOut(cells.begin(),
                                       cells.begin() + static_cast<std::ptrdiff_t>(share));
        std::vector<int> kept = needed;
        kept.insert(kept.end(), cells.begin() + static_cast<std::ptrdiff_t>(share), cells.end());
        // Any other solution without them differs from the one mended towards in one of them.
        for (int c : leftOut) s.s.constrain(-s.e.var(c, solution[static_cast<std::size_t>(c)]));
        s.s.constrain(0);
        a = s.solve(placed(kept));
        if (a == Answer::kUnknown) {
            // The bound came first: what is left still makes the puzzle unique, and the
            // maker is better served by it than by nothing.
            needed.insert(needed.end(), cells.begin(), cells.end());
            out.minimal = false;
            break;
        }
        if (a == Answer::kSolution) {
            if (share == 1) {
                needed.push_back(cells.front());
                cells.erase(cells.begin());
            } else {
                share /= 2;
            }
            continue;
        }
        cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(share));
        // Where the solver did without the constraint, the placements it used are enough.
        if (!s.s.constraint_failed()) cells = used(cells);
    }
    cells = std::move(needed);
    std::sort(cells.begin(), cells.end());
    for (int c : cells) out.placements.push_back({c, solution[static_cast<std::size_t>(c)]});
    out.solution = solution;
    out.decided = true;
    return out;
}

Redundant redundantGivens(const Puzzle& puzzle, const MakerLimits& limits) {
    Redundant out;
    GivenSession g(puzzle, limits, Clock::now());
    Session& s = g.session;
    if (s.e.status == Encoding::Status::kNoSolution ||
        std::find(g.lits.begin(), g.lits.end(), 0) != g.lits.end()) {
        out.decided = false;  // no solution: nothing is redundant in it
        return out;
    }
    if (!s.usable()) return out;
    const std::vector<char> all(g.cells.size(), 1);
    const int found = s.count(g.assumptions(all), 2);
    if (found < 0) return out;
    out.solutions = found;
    if (found != 1) return out;
    // Without given k any other solution differs from the one solution at k's cell: one
    // that agreed there would hold every given.
    for (std::size_t k = 0; k < g.cells.size(); ++k) {
        const Answer a = s.solve(g.breaking(all, k));
        if (a == Answer::kUnknown) return out;
        if (a == Answer::kNone) out.cells.push_back(g.cells[k]);
    }
    out.decided = true;
    return out;
}

Conflict conflictingGivens(const Puzzle& puzzle, const MakerLimits& limits, ConflictAsked asked) {
    Conflict out;
    GivenSession g(puzzle, limits, Clock::now());
    Session& s = g.session;
    if (s.e.status == Encoding::Status::kMalformed) return out;
    if (s.e.status == Encoding::Status::kNoSolution) {
        // The board has no solution whatever its givens.
        out.decided = out.conflictDecided = out.conflictMinimal = true;
        return out;
    }
    if (!s.usable()) return out;
    const std::size_t n = g.cells.size();
    const int cap = capOf(limits);
    const std::vector<char> all(n, 1);
    // Whether the givens kept leave no solution by what they settle without a trial (a set
    // of cells that must hold more values than it has is plain to a matching, and may cost
    // the SAT solver a search through every way to fill it). False says nothing.
    auto settledNone = [&](const std::vector<char>& kept) {
        Puzzle p = puzzle;
        for (std::size_t k = 0; k < n; ++k) {
            if (!kept[k]) p.givens[static_cast<std::size_t>(g.cells[k])] = 0;
        }
        std::vector<uint64_t> settled;
        return !settleGivens(p, settled);
    };

    // A given its cell cannot take is a conflict on its own; with two of them no single
    // removal helps.
    std::vector<std::size_t> impossible;
    for (std::size_t k = 0; k < n; ++k) {
        if (g.lits[k] == 0) impossible.push_back(k);
    }
    if (!impossible.empty()) {
        out.conflict = {g.cells[impossible.front()]};
        if (impossible.size() == 1) {
            std::vector<char> kept = all;
            kept[impossible.front()] = 0;
            const int found = s.count(g.assumptions(kept), cap);
            if (found < 0) return out;
            if (found > 0) out.suspects.push_back({g.cells[impossible.front()], found});
        }
        out.decided = out.conflictDecided = out.conflictMinimal = true;
        return out;
    }

    const bool plainNone = settledNone(all);
    Answer a = plainNone ? Answer::kNone : s.solve(g.assumptions(all));
    if (a == Answer::kUnknown) return out;
    if (a == Answer::kSolution) {
        const int found = s.count(g.assumptions(all), 2);
        if (found < 0) return out;
        out.solutions = found;
        out.decided = out.conflictDecided = out.conflictMinimal = true;
        return out;
    }
    // The givens the solver used to show there is none; the smallest such set seen is
    // where the conflict is looked for.
    auto usedGivens = [&](const std::vector<char>& kept) {
        std::vector<char> used(n, 0);
        for (std::size_t k = 0; k < n; ++k) used[k] = kept[k] && s.s.failed(g.lits[k]);
        return used;
    };
    std::vector<char> core = plainNone ? all : usedGivens(all);
    // A given whose removal alone still settles to no solution is never to blame alone.
    std::vector<char> heldAlone(n, 0);
    if (plainNone) {
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<char> kept = all;
            kept[k] = 0;
            heldAlone[k] = settledNone(kept);
        }
    }

    // Suspects: a solution that breaks exactly one given names one. A given outside a set
    // of givens without a solution is never to blame, so the givens outside the core hold,
    // and at most one of the core's may break. Each answer names a new suspect, which then
    // holds too, until none is left: one call a suspect, none for the givens not to blame.
    std::vector<int> breaks;
    for (std::size_t k = 0; k < n; ++k) {
        if (core[k] && !heldAlone[k]) breaks.push_back(-g.lits[k]);
    }
    const int one = s.atMostOne(breaks);
    std::vector<char> suspect(n, 0);
    while (true) {
        std::vector<int> lits = g.assumptions(std::vector<char>(n, 0));
        bool open = false;  // a given that may still be the one to blame
        for (std::size_t k = 0; k < n; ++k) {
            if (!core[k] || suspect[k] || heldAlone[k]) {
                lits.push_back(g.lits[k]);
            } else {
                open = true;
            }
        }
        // With every given held the question is the whole puzzle's, answered already.
        if (!open) break;
        lits.push_back(one);
        a = s.solve(lits);
        if (a == Answer::kUnknown) return out;
        if (a == Answer::kNone) break;
        std::size_t broken = 0;
        while (broken < n && s.s.val(g.lits[broken]) > 0) ++broken;
        const std::vector<int> first = readSolution(s.s, s.e);
        suspect[broken] = 1;
        const int found = s.count(g.breaking(all, broken), cap, &first);
        if (found < 0) return out;
        out.suspects.push_back({g.cells[broken], found});
    }
    std::sort(out.suspects.begin(), out.suspects.end(),
              [](const Suspect& x, const Suspect& y) { return x.cell < y.cell; });
    out.decided = true;
    if (asked == ConflictAsked::kWhereNoSuspect && !out.suspects.empty()) return out;

    // A conflict, each given needed: one whose leaving out still leaves no solution goes,
    // with every other given the solver did not use then. A suspect is in every set
    // without a solution and is never tried.
    std::vector<char> needed = suspect;
    out.conflictMinimal = true;
    if (plainNone) {
        // The suspects came without the solver: the givens it uses to show there is no
        // solution are where the conflict is looked for, as it is a smaller set than what
        // the givens settle needs. The solver may take minutes over a set of cells that
        // must hold more values than it has, though: where it cannot show it soon, the
        // givens are left out below as far as their settling allows first.
        a = s.solve(g.assumptions(all), kCoreConflicts);
        if (a != Answer::kUnknown) {
            core = usedGivens(all);
        } else if (s.pastBound()) {
            if (limits.stop != nullptr && *limits.stop) return out;
            out.conflictMinimal = false;  // what the settling needs, not known to be minimal
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (!core[k] || needed[k]) continue;
        std::vector<char> kept = core;
        kept[k] = 0;
        // A given whose leaving out still settles to no solution goes without a call: the
        // solver can take seconds to show what a matching sees at once. (Where the givens
        // do not settle to none, fewer of them never do.)
        if (plainNone && settledNone(kept)) {
            core = std::move(kept);
            continue;
        }
        if (!out.conflictMinimal) continue;  // past the bound: the rest stays
        a = s.solve(g.breaking(core, k));
        if (a == Answer::kUnknown) {
            // The givens left have no solution together still.
            out.conflictMinimal = false;
        } else if (a == Answer::kSolution) {
            needed[k] = 1;
        } else if (s.s.failed(-g.lits[k])) {
            core = kept;
        } else {
            core = usedGivens(kept);
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (core[k]) out.conflict.push_back(g.cells[k]);
    }
    out.conflictDecided = true;
    return out;
}

}  // namespace ana::exact
