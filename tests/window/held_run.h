#pragma once
// A program whose runs wait at their first check until released: what a window test does
// meanwhile meets a run, whatever the machine's speed.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/program.h"

namespace window_test {

// A program's runs wait at their first check until released, so that what the test does
// meanwhile meets a run whatever the machine's speed. Released when it goes: declared
// after the window, it lets the run go before the window joins it. The release is
// relaxed, so it orders nothing the window did before it against what the run does
// after: a window that read the board the run writes stays a race the sanitizer sees.
class HeldRun {
  public:
    explicit HeldRun(ana::Program& program) {
        ana::RunSettings held;
        held.afterCheck = [released = m_released] {
            while (!released->load(std::memory_order_relaxed)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        program.setRunSettings(std::move(held));
    }
    ~HeldRun() { release(); }
    void release() { m_released->store(true, std::memory_order_relaxed); }

  private:
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace window_test
