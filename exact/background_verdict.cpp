#include "exact/background_verdict.h"

#include <cstdio>
#include <utility>

namespace ana::exact {

void BackgroundVerdict::start(Puzzle puzzle, Limits limits, Done done) {
    m_job.start([puzzle = std::move(puzzle), limits,
                 done = std::move(done)](const std::atomic<bool>& stop) mutable {
        limits.stop = &stop;
        const Verdict v = solve(puzzle, limits);
        if (!stop) done(v);
    });
}

std::string verdictLine(const Verdict& v) {
    if (!v.decided) return "判定できませんでした";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "（%.1f秒）", v.seconds);
    if (v.solutions == 0) return std::string("解がありません") + seconds;
    if (v.solutions == 1) return std::string("唯一解です") + seconds;
    const std::string count = std::to_string(v.solutions) + (v.capped ? "つ以上" : "つ");
    return "解が" + count + "あります" + seconds;
}

}  // namespace ana::exact
