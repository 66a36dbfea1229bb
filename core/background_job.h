#pragma once
// One piece of work on a thread of its own (the exact verdict beside a run, the maker's
// questions): whoever started it never waits for it, except to stop it, which the work
// sees at its next look at the flag.

#include <atomic>
#include <functional>
#include <thread>

namespace ana {

class BackgroundJob {
  public:
    // On the job's thread; it reports nothing once stop is set.
    using Work = std::function<void(const std::atomic<bool>& stop)>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { stop(); }

    // Stops the work before, if any, then starts this one.
    void start(Work work) {
        stop();
        m_stop = false;
        m_thread = std::thread([this, work = std::move(work)] { work(m_stop); });
    }
    // Stops the work now and waits for its thread.
    void stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace ana
