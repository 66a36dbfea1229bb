#pragma once
// The window of the colour programs, Form1 of class TForm1, and the worker thread TSS of
// a run: one source for ana9c and ana12c, each built with its own table
// (colour_layout.h) and its own program (colour_program.h).
//
// The window holds no analysis logic: its handlers call the program's requests and start
// a TSS, whose Execute runs the analysis and draws through its own canvas on the
// window's surface. The genre buttons and option boxes publish their states to the
// program at every change, so the worker never touches a widget; while a run is active
// those that change the rules are disabled.

#include <QPoint>
#include <functional>
#include <memory>

#include "colour/colour_layout.h"
#include "colour/colour_program.h"
#include "platform/frame_canvas.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/image_canvas.h"
#include "platform/worker_thread.h"

class QRadioButton;

namespace colour {

class TSS : public platform::WorkerThread {
  public:
    using ReportSink = std::function<void(const ana::RunReport&)>;
    TSS(ana::colour::Program& program, platform::FrameCanvas& canvas, ReportSink onReport)
        : m_program(program), m_canvas(canvas), m_onReport(std::move(onReport)) {}
    ~TSS() override { join(); }

  protected:
    void Execute() override {
        const ana::RunReport report = m_program.run(m_canvas);
        m_canvas.flush();
        m_onReport(report);
    }

  private:
    ana::colour::Program& m_program;
    platform::FrameCanvas& m_canvas;
    ReportSink m_onReport;
};

class TForm1 : public platform::Form {
    Q_OBJECT
  public:
    TForm1(ana::colour::Program& program, const layout::Window& table, platform::Dialogs& dialogs,
           QWidget* parent = nullptr);
    ~TForm1() override;

    ana::colour::Program& program() { return m_program; }
    // Waits for the worker of the last run, if any, to finish.
    void joinWorker();

    void Button1Click();  // analyse
    void Button2Click();  // save
    void Button3Click();  // load
    void Button4Click();  // display
    void Button5Click();  // the activation message
    void Button6Click();  // abort
    void FormClick(QPoint clientPos) override;

  protected:
    void changeEvent(QEvent* event) override;  // FormActivate
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QRadioButton* genreButton(ana::Genre g) const;
    void genreToggled(ana::Genre g, bool checked);
    // The option boxes as the program holds them (a genre handler or a load sets them).
    void showOptions();
    // The controls that change the rules, refused while a run owns the board.
    void setRunControlsEnabled(bool enabled);
    void runEnded(const std::string& error);
    // Closing: the run, if any, stops, and its worker is joined.
    void stopRun();

    ana::colour::Program& m_program;
    const layout::Window& m_table;
    platform::Dialogs& m_dialogs;
    // The workers' pens: fonts built once, not for every run, and colours that a palette
    // click on the user-interface thread never changes under a run.
    std::unique_ptr<platform::ImageCanvas> m_workerCanvas;
    std::unique_ptr<platform::FrameCanvas> m_frameCanvas;
    std::unique_ptr<TSS> m_worker;
    bool m_loading = false;  // a load draws the board once, after reading
    // The activation message waits for the window to become active, once at start and
    // again only after the user was in another application: the return from our own
    // message box or file dialog does not show it again.
    bool m_activationArmed = true;
};

}  // namespace colour
