#pragma once
// The window of the large-grid programs, Form1 of class TForm1, and the worker thread
// TSS of a run: one source for ana15, ana16, ana25 and ana28, each built with its own
// table (large_layout.h) and its own program (large_program.h).
//
// The window holds no analysis logic: its handlers call the program's requests and start
// a TSS, whose Execute runs the analysis and draws through its own canvas on the
// window's surface. ana16's diagonal option is published to the program at every change,
// so the worker never touches a widget.

#include <QPoint>
#include <functional>
#include <memory>

#include "large/large_layout.h"
#include "large/large_program.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/frame_canvas.h"
#include "platform/image_canvas.h"
#include "platform/worker_thread.h"

namespace large {

class TSS : public platform::WorkerThread {
  public:
    using ReportSink = std::function<void(const ana::RunReport&)>;
    TSS(ana::large::LargeProgram& program, platform::FrameCanvas& canvas, ReportSink onReport)
        : m_program(program), m_canvas(canvas), m_onReport(std::move(onReport)) {}
    ~TSS() override { join(); }

  protected:
    void Execute() override {
        const ana::RunReport report = m_program.run(m_canvas);
        m_canvas.flush();
        m_onReport(report);
    }

  private:
    ana::large::LargeProgram& m_program;
    platform::FrameCanvas& m_canvas;
    ReportSink m_onReport;
};

class TForm1 : public platform::Form {
    Q_OBJECT
  public:
    TForm1(ana::large::LargeProgram& program, const layout::Window& table,
           platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    ana::large::LargeProgram& program() { return m_program; }
    // Waits for the worker of the last run, if any, to finish.
    void joinWorker();

    void Button1Click();  // analyse
    void Button2Click();  // save
    void Button3Click();  // load
    void Button4Click();  // display
    void Button6Click();  // abort
    void FormClick(QPoint clientPos) override;

  protected:
    void closeEvent(QCloseEvent* event) override;  // Formclose

  private:
    void showDiagonalOption();

    ana::large::LargeProgram& m_program;
    platform::Dialogs& m_dialogs;
    std::unique_ptr<platform::ImageCanvas> m_workerCanvas;
    std::unique_ptr<platform::FrameCanvas> m_frameCanvas;  // the worker's, over m_workerCanvas
    std::unique_ptr<TSS> m_worker;
    bool m_closing = false;
};

}  // namespace large
