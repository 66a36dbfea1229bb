#pragma once
// The worker thread of one run of a program that draws through the window's frame pen:
// the run, the hand-over of its last drawings to the picture, then its report.

#include <functional>
#include <utility>

#include "core/run_report.h"
#include "platform/frame_canvas.h"
#include "platform/worker_thread.h"

namespace platform {

template <class Program>
class ProgramWorker : public WorkerThread {
  public:
    using ReportSink = std::function<void(const ana::RunReport&)>;
    ProgramWorker(Program& program, FrameCanvas& canvas, ReportSink onReport)
        : m_program(program), m_canvas(canvas), m_onReport(std::move(onReport)) {}
    ~ProgramWorker() override { join(); }

  protected:
    void Execute() override {
        const ana::RunReport report = m_program.run(m_canvas);
        m_canvas.flush();
        m_onReport(report);
    }

  private:
    Program& m_program;
    FrameCanvas& m_canvas;
    ReportSink m_onReport;
};

}  // namespace platform
