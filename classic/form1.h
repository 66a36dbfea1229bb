#pragma once
// The ana9x9 window, Form1 of class TForm1, and the worker thread TSS of a run.
//
// The window owns no analysis logic: its handlers set the model's flags and start a
// TSS, whose Execute runs the analysis and draws through its own canvas on the window's
// surface. Settings the worker reads (the limit box) are published at every change, so
// the worker never touches a widget.

#include <QPoint>
#include <functional>
#include <memory>
#include <string>

#include "classic/analysis_run.h"
#include "classic/classic_model.h"
#include "core/shared_value.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/frame_canvas.h"
#include "platform/image_canvas.h"
#include "platform/worker_thread.h"

namespace classic {

// What a run does; the program runs the analysis, tests may run something shorter.
using RunFunction =
    std::function<ana::RunReport(ana::ClassicModel&, ana::Canvas&, const ana::SharedText&)>;

class TSS : public platform::WorkerThread {
  public:
    using ReportSink = std::function<void(const ana::RunReport&)>;
    // canvas: the workers' pen on the window's surface, used by one run at a time.
    TSS(ana::ClassicModel& model, platform::FrameCanvas& canvas, const ana::SharedText& limitText,
        RunFunction run, ReportSink onReport);
    ~TSS() override { join(); }

  protected:
    void Execute() override;

  private:
    ana::ClassicModel& m_model;
    platform::FrameCanvas& m_canvas;
    const ana::SharedText& m_limitText;
    RunFunction m_run;
    ReportSink m_onReport;
};

class TForm1 : public platform::Form {
    Q_OBJECT
  public:
    // Without a run function the analyse button runs the analysis.
    TForm1(ana::ClassicModel& model, platform::Dialogs& dialogs, RunFunction run = {},
           QWidget* parent = nullptr);
    ~TForm1() override;

    ana::ClassicModel& model() { return m_model; }
    // The limit box's text as the worker reads it.
    const ana::SharedText& limitText() const { return m_limitText; }
    // Waits for the worker of the last run, if any, to finish.
    void joinWorker();

    void Button1Click();  // analyse
    void Button2Click();  // save
    void Button3Click();  // load
    void Button4Click();  // display
    void Button5Click();  // details
    void Button6Click();  // abort
    void FormClick(QPoint clientPos) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void stopWorker();

    ana::ClassicModel& m_model;
    platform::Dialogs& m_dialogs;
    RunFunction m_run;
    ana::SharedText m_limitText;
    // The workers' own pen: its fonts are built once, not for every run, and a palette
    // click on the user-interface thread never changes its colours under a run.
    std::unique_ptr<TSS> m_worker;
};

}  // namespace classic
