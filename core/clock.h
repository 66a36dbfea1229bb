#pragma once
// Date-time as the platform keeps it: days with a fraction. The elapsed time shown
// is the whole seconds between two such moments.

#include <chrono>
#include <cmath>

namespace ana {

inline double nowDays() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}

inline long long wholeSecondsBetween(double fromDays, double toDays) {
    return static_cast<long long>(std::fabs(toDays - fromDays) * 86400.0);
}

// The elapsed time the status line shows. A start time of 0 is no start at all (no load
// or analyse yet): no time has passed, not the seconds since the platform's day 0.
inline long long secondsSinceStart(double startDays, double nowDays) {
    return startDays == 0 ? 0 : wholeSecondsBetween(startDays, nowDays);
}

}  // namespace ana
