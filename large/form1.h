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
#include "platform/image_canvas.h"
#include "platform/program_worker.h"

namespace large {

using TSS = platform::ProgramWorker<ana::large::LargeProgram>;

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
    std::unique_ptr<TSS> m_worker;
    bool m_closing = false;
};

}  // namespace large
