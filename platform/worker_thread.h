#pragma once
// A worker thread, one object per run: start() runs Execute() on a new thread, join()
// waits for it. A derived class must join in its own destructor, before its members
// go away; the base only guards against a thread left running.

#include <thread>

namespace platform {

class WorkerThread {
  public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    virtual ~WorkerThread() { join(); }

    void start() {
        m_thread = std::thread([this] { Execute(); });
    }
    void join() {
        if (m_thread.joinable()) m_thread.join();
    }

  protected:
    virtual void Execute() = 0;

  private:
    std::thread m_thread;
};

}  // namespace platform
