#include "classic/form1.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "classic/board_input.h"
#include "classic/board_picture.h"
#include "classic/board_view.h"
#include "classic/classic_layout.h"
#include "classic/details_view.h"
#include "classic/requests.h"
#include "core/clock.h"
#include "platform/image_canvas.h"

namespace classic {

namespace L = layout;

TSS::TSS(ana::ClassicModel& model, platform::FrameCanvas& canvas, const ana::SharedText& limitText,
         RunFunction run, ReportSink onReport)
    : m_model(model),
      m_canvas(canvas),
      m_limitText(limitText),
      m_run(std::move(run)),
      m_onReport(std::move(onReport)) {}

void TSS::Execute() {
    const ana::RunReport report = m_run(m_model, m_canvas, m_limitText);
    m_canvas.flush();
    m_onReport(report);
}

TForm1::TForm1(ana::ClassicModel& model, platform::Dialogs& dialogs, RunFunction run,
               QWidget* parent)
    : platform::Form(QSize(L::kClientWidth, L::kClientHeight), QString::fromUtf8(L::kFontFamily),
                     L::kFontHeight, parent),
      m_model(model),
      m_dialogs(dialogs),
      m_run(std::move(run)) {
    if (!m_run) {
        m_run = [](ana::ClassicModel& m, ana::Canvas& canvas, const ana::SharedText& limit) {
            return ana::runAnalysis(m, canvas, limit);
        };
    }
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(L::kCaption));
    move(L::kLeft, L::kTop);
    surface().paint([](QPainter& p) { drawBoardPicture(p); });
    // The details view's small candidates of the bottom row reach below the cell.
    surface().keepIntact(gridLines());
    m_model.forgetShownCells();
    m_model.forgetShownStatus();
    addControls(L::kControls);

    auto* edit = control<QLineEdit>("Edit1");
    m_limitText.set(edit->text().toStdString());
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_limitText.set(text.toStdString()); });

    connectClicks(this, {{"Button1", &TForm1::Button1Click},
                         {"Button2", &TForm1::Button2Click},
                         {"Button3", &TForm1::Button3Click},
                         {"Button4", &TForm1::Button4Click},
                         {"Button5", &TForm1::Button5Click},
                         {"Button6", &TForm1::Button6Click}});
}

TForm1::~TForm1() { stopWorker(); }

void TForm1::joinWorker() {
    if (m_worker) m_worker->join();
}

void TForm1::stopWorker() {
    if (!m_worker) return;
    if (m_model.runningFlag == 1) m_model.abortFlag = 0;
    m_worker.reset();  // joins
}

void TForm1::closeEvent(QCloseEvent* event) {
    stopWorker();
    event->accept();
}

void TForm1::Button1Click() {
    if (!analyseRequest(m_model)) return;  // a run is active: only the clock restarts
    // The previous worker may still be drawing its outcome after lowering the flag.
    m_worker.reset();
    m_worker = std::make_unique<TSS>(
        m_model, workerCanvas(), m_limitText, m_run, [this](const ana::RunReport& r) {
            if (r.error.empty()) return;
            // Shown on the user-interface thread; dropped if the window is gone.
            QMetaObject::invokeMethod(
                this, [this, error = r.error] { m_dialogs.message(error); }, Qt::QueuedConnection);
        });
    m_worker->start();
}

void TForm1::Button2Click() {
    if (m_model.runningFlag == 1) return;
    joinWorker();
    if (ana::IoResult r = saveRequest(m_model, canvas()); !r) m_dialogs.message(r.reason);
}

// The dialog comes first: a cancelled load leaves the board, its edits and the dirty
// flag as they were.
void TForm1::Button3Click() {
    if (m_model.runningFlag == 1) return;
    joinWorker();
    const auto chosen = m_dialogs.openFile(m_model.saveFolder, L::kOpenFilter);
    if (!chosen) return;
    emptyBoardForLoad(m_model, canvas());
    if (ana::IoResult r = loadChosenFile(m_model, canvas(), chosen); !r) {
        m_dialogs.message(r.reason);
    }
}

void TForm1::Button4Click() {
    if (m_model.runningFlag == 1) return;
    // A finished run may still be drawing its outcome after lowering the flag.
    joinWorker();
    displayRequest(m_model, canvas());
}

void TForm1::Button5Click() {
    if (m_model.runningFlag == 1) return;
    joinWorker();
    if (ana::IoResult r = ana::detailsView(m_model, canvas()); !r) m_dialogs.message(r.reason);
}

void TForm1::Button6Click() { m_model.abortFlag = 0; }

void TForm1::FormClick(QPoint clientPos) {
    // A finished run may still be drawing its outcome after lowering the flag.
    if (m_model.runningFlag == 0) joinWorker();
    boardInput(m_model, canvas(), clientPos.x(), clientPos.y());
}

}  // namespace classic
