#pragma once
// What the headless benchmarks count: items (puzzles or searches), consistency checks and
// the seconds they took.

#include <chrono>
#include <ctime>

namespace ana::bench {

using Clock = std::chrono::steady_clock;

inline double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Seconds of processor time of the calling thread: what the analysing thread itself
// spent, whatever else the machine ran meanwhile.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall-clock and processor seconds of some runs.
struct Times {
    double wall = 0, cpu = 0;
    Times& operator+=(const Times& t) {
        wall += t.wall;
        cpu += t.cpu;
        return *this;
    }
};

struct Rate {
    long long items = 0, checks = 0;
    double seconds = 0;
};

}  // namespace ana::bench
