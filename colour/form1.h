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
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/image_canvas.h"
#include "platform/program_worker.h"

class QRadioButton;

namespace colour {

using TSS = platform::ProgramWorker<ana::colour::Program>;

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
    std::unique_ptr<TSS> m_worker;
    bool m_loading = false;  // a load draws the board once, after reading
    // The activation message waits for the window to become active, once at start and
    // again only after the user was in another application: the return from our own
    // message box or file dialog does not show it again.
    bool m_activationArmed = true;
};

}  // namespace colour
