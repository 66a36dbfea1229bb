#pragma once
// The window of the large-grid programs, Form1 of class TForm1: one source for ana15,
// ana16, ana25 and ana28, each built with its own table (large_layout.h) and its own
// program (large_program.h).
//
// The window holds no analysis logic: its buttons reach the program through the
// programs' window base, and a worker runs the analysis. ana16's diagonal option is
// published to the program at every change, so the worker never touches a widget.

#include <QPoint>

#include "large/large_layout.h"
#include "large/large_program.h"
#include "platform/dialogs.h"
#include "program_window/program_form.h"

namespace large {

using program_window::TSS;

class TForm1 : public program_window::ProgramForm {
    Q_OBJECT
  public:
    TForm1(ana::large::LargeProgram& program, const layout::Window& table,
           platform::Dialogs& dialogs, QWidget* parent = nullptr);

    ana::large::LargeProgram& program() { return m_program; }

  protected:
    void loadEnded() override;
    void runStarted() override;
    void runEnded(const ana::RunResult& result) override;

  private:
    ana::large::LargeProgram& m_program;
};

}  // namespace large
