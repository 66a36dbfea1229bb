#include "exact/sat_solver.h"

#include <algorithm>
#include <cmath>

namespace ana::exact {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Bound::Bound(const std::atomic<bool>* stop, Clock::time_point start, double seconds)
    : m_stop(stop),
      m_deadline(seconds >= 1e9 || std::isnan(seconds)
                     ? Clock::time_point::max()
                     : start + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(std::max(seconds, 0.0)))) {}

bool Bound::terminate() {
    if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) return true;
    return Clock::now() >= m_deadline;
}

bool loadEncoding(CaDiCaL::Solver& s, const Encoding& e, Bound& bound, bool followPhases) {
    // The solver's setting for satisfiable formulas measured faster on the hard boards of
    // bench/exact_bench, those with one solution as well.
    s.configure("sat");
    // A search that knows where to look sets the phases it wants kept.
    if (followPhases) s.set("forcephase", 1);
    s.set("quiet", 1);  // a blocking clause false at the root is expected, not news
    s.connect_terminator(&bound);
    // A near-empty large board takes a noticeable time to hand over: look at the bound too.
    for (std::size_t i = 0; i < e.clauses.size(); ++i) {
        s.add(e.clauses[i]);
        if (i % 65536 == 0 && bound.terminate()) return false;
    }
    return true;
}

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

}  // namespace ana::exact
