// Decides a verdict with CaDiCaL: the count blocks each solution found until the cap or
// until none is left, then the fixed-cell search asks, cell by cell, for a solution that
// differs from the first one there; any solution it finds settles every cell where it
// differs at once. One solver serves both, incrementally.

#include "exact/exact_verdict.h"

#include <algorithm>
#include <cadical.hpp>
#include <cmath>

#include "exact/encoding.h"

namespace ana::exact {
namespace {

using Clock = std::chrono::steady_clock;

// Polled by the solver while it works: the stop flag and the time bound end a call at
// once, and the solver then answers "unknown".
class Bound : public CaDiCaL::Terminator {
  public:
    Bound(const std::atomic<bool>* stop, Clock::time_point start, double seconds)
        : m_stop(stop),
          m_deadline(seconds >= 1e9 || std::isnan(seconds)
                         ? Clock::time_point::max()
                         : start + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::max(seconds, 0.0)))) {}

    bool terminate() override {
        if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) return true;
        return Clock::now() >= m_deadline;
    }

  private:
    const std::atomic<bool>* m_stop;
    Clock::time_point m_deadline;
};

std::vector<int> readSolution(CaDiCaL::Solver& s, const Encoding& e) {
    std::vector<int> grid = e.givens;
    for (int c : e.open) {
        for (int v = 1; v <= e.side; ++v) {
            const int x = e.var(c, v);
            if (x != 0 && s.val(x) > 0) {
                grid[static_cast<std::size_t>(c)] = v;
                break;
            }
        }
    }
    return grid;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

Verdict decide(const Encoding& e, const Limits& limits, Clock::time_point start) {
    Verdict verdict;
    auto finish = [&](bool decided) {
        verdict.decided = decided;
        verdict.seconds = secondsSince(start);
        return verdict;
    };
    if (e.status == Encoding::Status::kMalformed) return finish(false);
    if (e.status == Encoding::Status::kNoSolution) return finish(true);

    const int cap = std::clamp(limits.cap, 1, 10000);
    Bound bound(limits.stop, start, limits.seconds);
    CaDiCaL::Solver s;
    // The solver's setting for satisfiable formulas measured faster on the hard boards of
    // bench/exact_bench, those with one solution as well.
    s.configure("sat");
    s.set("quiet", 1);  // a blocking clause false at the root is expected, not news
    s.connect_terminator(&bound);
    // A near-empty large board takes a noticeable time to hand over: look at the bound too.
    for (std::size_t i = 0; i < e.clauses.size(); ++i) {
        s.add(e.clauses[i]);
        if (i % 65536 == 0 && bound.terminate()) return finish(false);
    }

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
    return decide(encode(puzzle), limits, start);
}

}  // namespace ana::exact
