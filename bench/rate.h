#pragma once
// What the headless benchmarks count: items (puzzles or searches), consistency checks and
// the seconds they took.

#include <chrono>

namespace ana::bench {

using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

struct Rate {
    long long items = 0, checks = 0;
    double seconds = 0;
};

}  // namespace ana::bench
