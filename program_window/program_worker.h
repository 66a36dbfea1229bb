#pragma once
// The worker thread of one run of a program that draws through the window's frame pen:
// the run, the hand-over of its last drawings to the picture, then word that it is done.
// Its result is read once the thread has ended.

#include <functional>
#include <utility>

#include "core/run_result.h"
#include "platform/frame_canvas.h"
#include "platform/worker_thread.h"

namespace program_window {

template <class Program>
class ProgramWorker : public platform::WorkerThread {
  public:
    using DoneSink = std::function<void()>;
    ProgramWorker(Program& program, platform::FrameCanvas& canvas, DoneSink onDone)
        : m_program(program), m_canvas(canvas), m_onDone(std::move(onDone)) {}
    ~ProgramWorker() override { join(); }

    // The run's result; after join().
    const ana::RunResult& result() const { return m_result; }

  protected:
    void Execute() override {
        m_result = m_program.run(m_canvas);
        m_canvas.flush();
        m_onDone();
    }

  private:
    Program& m_program;
    platform::FrameCanvas& m_canvas;
    DoneSink m_onDone;
    ana::RunResult m_result;
};

}  // namespace program_window
