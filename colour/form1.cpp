#include "colour/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "colour/board_picture.h"

namespace colour {

namespace {

using ana::Genre;
using ana::colour::Option;

constexpr std::array<const char*, 5> kGenreButtons{"RadioButton1", "RadioButton2", "RadioButton3",
                                                   "RadioButton4", "RadioButton5"};
constexpr std::array<std::pair<const char*, Option>, 4> kOptionBoxes{{
    {"CheckBox1", Option::Diagonal},
    {"CheckBox2", Option::Box},
    {"CheckBox3", Option::BackgroundOverwrite},
    {"CheckBox4", Option::NumberOverwrite},
}};

// A message box shows a line break as "\n" alone.
std::string displayed(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

TForm1::TForm1(ana::colour::Program& program, const layout::Window& table,
               platform::Dialogs& dialogs, QWidget* parent)
    : platform::Form(QSize(table.clientWidth, table.clientHeight),
                     QString::fromUtf8(layout::kFontFamily), layout::kFontHeight, parent),
      m_program(program),
      m_table(table),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(table.caption));
    move(table.left, table.top);
    setAutoFillBackground(false);
    surface().paint([&table](QPainter& p) {
        p.translate(-table.picture.shift, -table.picture.shift);
        drawBoardPicture(p, table.picture);
    });
    addControls(table.controls);
    control("Button5")->hide();
    if (auto* genres = control("GroupBox1")) {
        // The caption sits on the frame's top line, so the first genre button, 15 pixels
        // down, stands clear below it.
        genres->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    }

    connectClicks(this, {{"Button1", &TForm1::Button1Click},
                         {"Button2", &TForm1::Button2Click},
                         {"Button3", &TForm1::Button3Click},
                         {"Button4", &TForm1::Button4Click},
                         {"Button5", &TForm1::Button5Click},
                         {"Button6", &TForm1::Button6Click}});
    if (table.analyseIsDefault) {
        auto* analyse = control<QPushButton>("Button1");
        analyse->setDefault(true);
        analyse->setFocus();
    }

    // The genre buttons and option boxes start as the program's model does.
    for (int g = 1; g <= 5; ++g) {
        QRadioButton* button = genreButton(static_cast<Genre>(g));
        button->setChecked(static_cast<Genre>(g) == m_program.genre());
        connect(button, &QRadioButton::toggled, this,
                [this, g](bool checked) { genreToggled(static_cast<Genre>(g), checked); });
    }
    for (const auto& [name, option] : kOptionBoxes) {
        auto* box = control<QCheckBox>(name);
        box->setChecked(m_program.option(option));
        connect(box, &QCheckBox::toggled, this,
                [this, option](bool on) { m_program.setOption(option, on); });
    }
    m_program.showColourCounts(canvas());
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    stopRun();
}

// The run ends at its next check: the analyse button armed the abort before the worker
// began, so nothing re-arms it after this.
void TForm1::stopRun() {
    if (m_program.runningFlag() == 1) m_program.abortRequest();
    m_worker.reset();  // joins
}

void TForm1::joinWorker() {
    if (m_worker) m_worker->join();
}

QRadioButton* TForm1::genreButton(Genre g) const {
    return control<QRadioButton>(kGenreButtons[static_cast<size_t>(g) - 1]);
}

// A button that becomes checked, by a click or by a load, runs its genre's handler.
void TForm1::genreToggled(Genre g, bool checked) {
    if (!checked) return;
    m_program.chooseGenre(canvas(), g, !m_loading);
    showOptions();
}

void TForm1::showOptions() {
    for (const auto& [name, option] : kOptionBoxes) {
        auto* box = control<QCheckBox>(name);
        const QSignalBlocker quiet(box);
        box->setChecked(m_program.option(option));
    }
}

void TForm1::setRunControlsEnabled(bool enabled) {
    for (const char* name : kGenreButtons) control(name)->setEnabled(enabled);
    for (const char* name : {"CheckBox1", "CheckBox2"}) control(name)->setEnabled(enabled);
}

void TForm1::Button1Click() {
    if (m_program.runningFlag() == 1) return;
    joinWorker();
    if (!m_program.analyseRequest(canvas())) return;  // refused: Label3 says why
    setRunControlsEnabled(false);
    m_worker.reset();
    m_worker = std::make_unique<TSS>(m_program, workerCanvas(), [this](const ana::RunReport& r) {
        // On the user-interface thread; dropped if the window is gone.
        QMetaObject::invokeMethod(
            this, [this, error = r.error] { runEnded(error); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void TForm1::runEnded(const std::string& error) {
    joinWorker();
    setRunControlsEnabled(true);
    if (!error.empty()) m_dialogs.message(error);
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
    m_loading = true;
    const ana::IoResult r = m_program.loadChosenFile(
        canvas(), chosen, [this](Genre g) { genreButton(g)->setChecked(true); });
    m_loading = false;
    showOptions();
    if (!r) m_dialogs.message(r.reason);
}

void TForm1::Button4Click() {
    if (m_program.runningFlag() == 1) return;
    joinWorker();
    m_program.displayRequest(canvas());
}

void TForm1::Button5Click() { m_dialogs.message(displayed(ana::colour::text::kActivation)); }

void TForm1::Button6Click() { m_program.abortRequest(); }

void TForm1::FormClick(QPoint clientPos) {
    // A finished run may still be handing over its report after lowering the flag.
    if (m_program.runningFlag() == 0) joinWorker();
    m_program.click(canvas(), clientPos.x(), clientPos.y());
    showOptions();  // the clear box turns painting on again under ジグザグ
}

void TForm1::changeEvent(QEvent* event) {
    platform::Form::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_activationArmed) {
        return;
    }
    m_activationArmed = false;
    // After the activation is through, so the message box takes it over in order.
    QTimer::singleShot(0, this, [this] { Button5Click(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
        static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive) {
        m_activationArmed = true;
    }
    return platform::Form::eventFilter(watched, event);
}

// ana9c: Enter presses 解析 unless another button has the focus, Esc presses it always.
void TForm1::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (m_table.analyseIsDefault && (enter || key == Qt::Key_Escape)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        auto* analyse = control<QPushButton>("Button1");
        (enter && focused && focused->isEnabled() ? focused : analyse)->click();
        return;
    }
    platform::Form::keyPressEvent(event);
}

// Formclose: the run stops and its worker is joined before the window goes.
void TForm1::closeEvent(QCloseEvent* event) {
    stopRun();
    event->accept();
}

}  // namespace colour
