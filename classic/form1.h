#pragma once
// The ana9x9 window, Form1 of class TForm1.
//
// The window owns no analysis logic: its buttons reach the program through the programs'
// window base, and a worker runs the analysis and draws through its own canvas on the
// window's surface. The limit box publishes its text to the program at every change, so
// the worker never touches a widget.

#include <QPoint>

#include "classic/classic_program.h"
#include "platform/dialogs.h"
#include "program_window/program_form.h"

namespace classic {

using program_window::TSS;

class TForm1 : public program_window::ProgramForm {
    Q_OBJECT
  public:
    TForm1(ana::classic::ClassicProgram& program, platform::Dialogs& dialogs,
           QWidget* parent = nullptr);

    ana::classic::ClassicModel& model() { return m_program.model(); }
    // The limit box's text as the worker reads it.
    const ana::SharedText& limitText() { return m_program.limitText(); }

    void detailsClicked();  // Button5: the deductions with candidates

  private:
    ana::classic::ClassicProgram& m_program;
};

}  // namespace classic
