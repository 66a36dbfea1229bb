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

}  // namespace ana
