#include "large/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

#include "large/board_picture.h"

namespace large {

namespace {
constexpr const char* kClosing = "解析ソフトを終了します";
}

TForm1::TForm1(ana::large::LargeProgram& program, const layout::Window& table,
               platform::Dialogs& dialogs, QWidget* parent)
    : platform::Form(QSize(table.clientWidth, table.clientHeight),
                     QString::fromUtf8(layout::kFontFamily), layout::kFontHeight, parent),
      m_program(program),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(table.caption));
    move(table.left, table.top);
    surface().paint([&table](QPainter& p) { drawBoardPicture(p, table); });
    addControls(table.controls);

    connectClicks(this, {{"Button1", &TForm1::Button1Click},
                         {"Button2", &TForm1::Button2Click},
                         {"Button3", &TForm1::Button3Click},
                         {"Button4", &TForm1::Button4Click},
                         {"Button6", &TForm1::Button6Click}});
    // A break file that cannot be written is told at once: the run goes on, and the user
    // may free the disk before the next one.
    m_program.setBreakErrorSink([this](const std::string& why) {
        QMetaObject::invokeMethod(
            this, [this, why] { m_dialogs.message(why); }, Qt::QueuedConnection);
    });
    if (auto* box = control<QCheckBox>("CheckBox1")) {
        m_program.setDiagonalOption(box->isChecked());
        connect(box, &QCheckBox::toggled, this,
                [this](bool on) { m_program.setDiagonalOption(on); });
    }
}

TForm1::~TForm1() {
    m_program.closeRequest();
    m_worker.reset();  // joins
    m_program.setBreakErrorSink({});
}

void TForm1::joinWorker() {
    if (m_worker) m_worker->join();
}

// A load may set the option from its file's header.
void TForm1::showDiagonalOption() {
    if (auto* box = control<QCheckBox>("CheckBox1")) {
        const QSignalBlocker quiet(box);
        box->setChecked(m_program.diagonalOption());
    }
}

void TForm1::Button1Click() {
    if (!m_program.analyseRequest()) return;  // a run is active: only the clock restarts
    // The previous worker may still be drawing its outcome after lowering the flag.
    m_worker.reset();
    m_worker = std::make_unique<TSS>(m_program, workerCanvas(), [this](const ana::RunReport& r) {
        if (r.error.empty()) return;
        // Shown on the user-interface thread; dropped if the window is gone.
        QMetaObject::invokeMethod(
            this, [this, error = r.error] { m_dialogs.message(error); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void TForm1::Button2Click() {
    if (m_program.runningFlag() == 1) return;
    joinWorker();
    if (ana::IoResult r = m_program.saveRequest(canvas()); !r) m_dialogs.message(r.reason);
}

// The dialog comes first: a cancelled load leaves the board, its edits and the dirty
// flag as they were.
void TForm1::Button3Click() {
    if (m_program.runningFlag() == 1) return;
    joinWorker();
    const auto chosen = m_dialogs.openFile(m_program.saveFolder(), layout::kOpenFilter);
    if (!chosen) return;
    m_program.emptyBoardForLoad(canvas());
    const ana::IoResult r = m_program.loadChosenFile(canvas(), chosen);
    showDiagonalOption();
    if (!r) m_dialogs.message(r.reason);
}

void TForm1::Button4Click() {
    if (m_program.runningFlag() == 1) return;
    joinWorker();
    m_program.displayRequest(canvas());
}

void TForm1::Button6Click() { m_program.abortRequest(); }

void TForm1::FormClick(QPoint clientPos) {
    // A finished run may still be drawing its outcome after lowering the flag.
    if (m_program.runningFlag() == 0) joinWorker();
    m_program.click(canvas(), clientPos.x(), clientPos.y());
}

// Formclose: a run stops at its next check, the user is told, then the worker is joined
// and the window goes.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        m_closing = true;
        m_program.closeRequest();
        m_dialogs.message(kClosing);
    }
    m_worker.reset();  // joins
    event->accept();
}

}  // namespace large
