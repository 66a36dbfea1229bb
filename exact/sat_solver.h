#pragma once
// The pieces every question to CaDiCaL shares: an encoding handed to one solver, the bound
// that ends a call at once, and a solution read back as a grid.

#include <atomic>
#include <cadical.hpp>
#include <chrono>
#include <vector>

#include "exact/encoding.h"

namespace ana::exact {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// The verdict as a search ends it: decided or not, with the seconds since start.
inline Verdict ended(Verdict& verdict, bool decided, Clock::time_point start) {
    verdict.decided = decided;
    verdict.seconds = secondsSince(start);
    return verdict;
}

// Polled by the solver while it works: the stop flag and the time bound end a call at
// once, and the solver then answers "unknown".
class Bound : public CaDiCaL::Terminator {
  public:
    Bound(const std::atomic<bool>* stop, Clock::time_point start, double seconds);
    bool terminate() override;

  private:
    const std::atomic<bool>* m_stop;
    Clock::time_point m_deadline;
};

// The solver's answers to solve().
inline constexpr int kSatisfiable = 10;
inline constexpr int kUnsatisfiable = 20;

// Configures s for these puzzles, connects the bound and adds the encoding's clauses;
// false when the bound ended the hand-over. followPhases: the solver's first guess for a
// variable is always the phase set for it, never one it saved or chose.
bool loadEncoding(CaDiCaL::Solver& s, const Encoding& e, Bound& bound, bool followPhases = false);

// Every cell's value in the solver's last solution, the givens as they are.
std::vector<int> readSolution(CaDiCaL::Solver& s, const Encoding& e);

}  // namespace ana::exact
