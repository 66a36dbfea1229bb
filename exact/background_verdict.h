#pragma once
// The exact verdict on a thread of its own, beside a window's run: started with the
// puzzle as the analyse button took it up, stopped at once by the abort, a load, the next
// start or the window's close. And the one line a window shows of it.

#include <functional>
#include <string>

#include "core/background_job.h"
#include "exact/exact_verdict.h"

namespace ana::exact {

class BackgroundVerdict {
  public:
    // On the verdict's thread, when it is decided or the time bound passed; never after
    // a stop.
    using Done = std::function<void(const Verdict&)>;

    // Stops the verdict before, if any, then starts this one.
    void start(Puzzle puzzle, Limits limits, Done done);
    // Stops the verdict now and waits for its thread.
    void stop() { m_job.stop(); }

  private:
    BackgroundJob m_job;
};

// "唯一解です（0.3秒）", "解がありません（0.1秒）", "解が2つ以上あります（0.4秒）", or
// "判定できませんでした" for a verdict the time bound cut short.
std::string verdictLine(const Verdict& v);

}  // namespace ana::exact
