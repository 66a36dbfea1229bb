#include "program_window/program_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "core/alphabet.h"
#include "core/texts.h"
#include "platform/translations.h"

namespace program_window {

namespace {

// What a run that stopped before its end says under the picture: that it stopped, and how
// to take it up again. Empty for a run that ended by itself.
std::string stopNote(const ana::RunResult& r, bool breakFiles, bool limitBox) {
    using ana::phrase;
    using ana::translated;
    switch (r.stop) {
        case ana::StopCause::Aborted:
        case ana::StopCause::TimeBound:
            if (!r.breakFile.empty()) {
                return phrase(
                    ANA_TEXT("中断しました。続きから解析するには「ロード」で %1 "
                             "を読み込み、「解析」を押してください"),
                    {QFileInfo(QString::fromStdString(r.breakFile)).fileName().toStdString()});
            }
            return translated(
                breakFiles
                    ? ANA_TEXT("中断しました。中断ファイルを書けなかったので、次の「解析」は最初か"
                               "ら解析します")
                    : ANA_TEXT(
                          "中断しました。続きは残らないので、次の「解析」は最初から解析します"));
        case ana::StopCause::SolutionLimit:
            if (limitBox) {
                return translated(
                    ANA_TEXT("解が上限の数に達したので止めました。次の「解析」は最初から解析します"
                             "（上限は「仮定法の回数上限」で変えられます）"));
            }
            return phrase(ANA_TEXT("解が %1 "
                                   "個見つかったので止めました。それより先は探せません。次の「解析"
                                   "」は最初から解析します"),
                          {std::to_string(r.solutions)});
        case ana::StopCause::StackFull:
        case ana::StopCause::NoCell:
            return translated(ANA_TEXT("解析を途中で止めました。次の「解析」は最初から解析します"));
        default:
            return {};
    }
}

}  // namespace

QString outsideAlphabetNote(const QString& typed, int side) {
    const std::string symbols =
        side >= 10 ? ana::phrase(ANA_TEXT("1～9、a～%1"),
                                 {std::string(1, ana::symbolCharacter(side, side))})
                   : ana::translated(ANA_TEXT("1～9"));
    return QString::fromStdString(ana::phrase(
        ANA_TEXT("「%1」は入力できません（入力は %2、空白にするのは 0 . Space Delete）"),
        {typed.toStdString(), symbols}));
}

ProgramForm::ProgramForm(ana::Program& program, platform::Dialogs& dialogs,
                         const ProgramWindow& window, QWidget* parent)
    : platform::Form(
          window.clientSize + QSize(0, kFileStrip + kStopStrip + kMakerStrip + kNoteStrip),
          QString::fromUtf8(window.fontFamily), window.fontHeight, parent),
      m_program(program),
      m_dialogs(dialogs),
      m_openFilter(window.openFilter),
      m_closingMessage(window.closingMessage),
      m_breakFiles(window.breakFiles),
      m_limitBox(window.limitBox),
      m_cells(window.cells),
      m_overlay(new MakerOverlay(window.cells, program.side(), fontFamily(), this)) {
    setObjectName(QStringLiteral("Form1"));
    // The board takes the keys: buttons and boxes are reached by Tab, not kept by a click.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setWindowTitle(platform::shown(window.caption));
    move(window.place);
    const platform::TextPlace& line = window.exactLine;
    // A narrow place takes the line in two rows.
    auto* label =
        static_cast<QLabel*>(addControl({platform::ControlKind::Label, "ExactLine", line.x, line.y,
                                         line.width, line.height, "", line.fontHeight}));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The file line has a strip of its own under the window's published picture, so it
    // meets nothing whatever its length; the history's buttons end the strip, as every
    // window's free places beside the board are too small for them.
    constexpr int kHistoryWidth = 64, kGap = 4;
    const int stripTop = window.clientSize.height();
    const int historyX = window.clientSize.width() - 6 - 2 * kHistoryWidth - kGap;
    addControl({platform::ControlKind::Label, "FileLine", 6, stripTop + 2, historyX - kGap - 6,
                kFileStrip - 4, "", 12});
    struct HistoryButton {
        const char* name;
        const char* caption;
        const char* keys;
        void (ProgramForm::*handler)();
    };
    static constexpr HistoryButton kHistory[] = {
        {"UndoButton", ANA_TEXT("元に戻す"), "Ctrl+Z", &ProgramForm::undoClicked},
        {"RedoButton", ANA_TEXT("やり直す"), "Ctrl+Shift+Z", &ProgramForm::redoClicked},
    };
    int x = historyX;
    for (const HistoryButton& b : kHistory) {
        QWidget* button = addControl({platform::ControlKind::Button, b.name, x, stripTop + 1,
                                      kHistoryWidth, kFileStrip - 2, b.caption, 12});
        button->setToolTip(QString::fromLatin1(b.keys));
        connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this, b.handler);
        x += kHistoryWidth + kGap;
    }
    showHistoryButtons();
    // The stop note has a strip of its own too, under the file line: a break file's name
    // may take most of a line.
    auto* note = static_cast<QLabel*>(
        addControl({platform::ControlKind::Label, "StopNote", 6, stripTop + kFileStrip,
                    window.clientSize.width() - 12, kStopStrip - 2, "", 12}));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addMakerStrip(window.clientSize);
    addControl({platform::ControlKind::Label, "NoteLine", 6,
                window.clientSize.height() + kFileStrip + kStopStrip + kMakerStrip + 1,
                window.clientSize.width() - 12, kNoteStrip - 4, "", 12});
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(6000);
    connect(&m_noteTimer, &QTimer::timeout, this, [this] { showNote({}); });
    m_fileTimer.setInterval(500);
    // What a run must tell while it goes on is told at once: the user may free the disk
    // before the next break file.
    m_program.setRunMessageSink([this](const std::string& why) {
        m_mailbox->post([this, why] { m_dialogs.message(why); });
    });
    connect(&m_fileTimer, &QTimer::timeout, this, [this] { showFileLine(); });
    // The first load opens inside the save folder, not in a folder above it.
    if (!program.saveFolder().empty()) QDir().mkpath(QString::fromStdString(program.saveFolder()));
}

void ProgramForm::showFileLine() {
    const ana::FileNote note = m_program.lastFile();
    if (note == m_shownFile) return;
    m_shownFile = note;
    auto* label = control<QLabel>("FileLine");
    if (!label) return;
    const QFileInfo file(QString::fromStdString(note.path));
    const char* pattern = nullptr;
    if (note.kind == ana::FileNote::Kind::Written) pattern = ANA_TEXT("保存しました：%1（%2）");
    if (note.kind == ana::FileNote::Kind::Renamed) pattern = ANA_TEXT("名前を変えました：%1（%2）");
    if (note.kind == ana::FileNote::Kind::Read) pattern = ANA_TEXT("読み込みました：%1（%2）");
    QString text;
    if (pattern && !note.before.empty()) {
        // Both files of one press, the puzzle before its "仮" copy.
        text = QString::fromStdString(
            ana::phrase(ANA_TEXT("保存しました：%1、%2（%3）"),
                        {QFileInfo(QString::fromStdString(note.before)).fileName().toStdString(),
                         file.fileName().toStdString(), file.absolutePath().toStdString()}));
    } else if (pattern) {
        text = QString::fromStdString(ana::phrase(
            pattern, {file.fileName().toStdString(), file.absolutePath().toStdString()}));
    }
    // A long folder loses its middle, never the file's name at the start.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(QString::fromStdString(note.path));
}

ProgramForm::~ProgramForm() {
    m_exact.stop();
    m_makerJob.stop();
    m_program.closeRequest();
    m_worker.reset();  // joins
    // Only now can no run call it.
    m_program.setRunMessageSink({});
}

void ProgramForm::waitForRun() {
    if (m_worker) finishRun(m_runNumber);
}

void ProgramForm::finishRun(unsigned run) {
    if (!m_worker || run != m_runNumber) return;
    m_worker->join();
    m_lastRun = m_worker->result();
    m_worker.reset();
    m_fileTimer.stop();
    showFileLine();
    showMaker();  // its placing waited for the run's end
    showHistoryButtons();
    showStopNote(stopNote(m_lastRun, m_breakFiles, m_limitBox));
    runEnded(m_lastRun);
}

void ProgramForm::analyseClicked() {
    // A press during a run goes on with it: ana9x9 and the large boards restart its clock.
    if (runActive()) {
        m_program.analyseDuringRun();
        return;
    }
    const BoardState before = boardState();
    // A program that refuses the run says why on the board, until the next edit.
    if (!m_program.analyseRequest(canvas())) {
        m_runShown = true;
        return;
    }
    // The run writes its answer over the puzzle: Ctrl+Z brings the puzzle back.
    keepStep(before);
    m_runShown = true;
    m_runPuzzle = m_program.copyText();
    startExactVerdict();
    const unsigned run = ++m_runNumber;
    m_worker = std::make_unique<TSS>(m_program, workerCanvas(), [this, run] {
        // On the user-interface thread; dropped if the window is gone.
        m_mailbox->post([this, run] { finishRun(run); });
    });
    // A long run writes break files as it goes.
    m_fileTimer.start();
    showMaker();
    showHistoryButtons();
    runStarted();
    m_worker->start();
}

void ProgramForm::showStopNote(const std::string& text) {
    if (auto* label = control<QLabel>("StopNote")) label->setText(QString::fromStdString(text));
}

void ProgramForm::startExactVerdict() {
    const unsigned run = ++m_exactRun;
    showExactLine({});
    showStopNote({});
    forgetMaker();
    m_maker.puzzle = m_program.exactPuzzle();
    ana::exact::Limits limits;
    limits.fixedCells = false;  // the line tells the count only
    m_exact.start(m_maker.puzzle, limits, [this, run](const ana::exact::Verdict& v) {
        const int solutions = v.decided ? v.solutions : -1;
        m_mailbox->post([this, run, solutions, line = ana::exact::verdictLine(v)] {
            if (run != m_exactRun) return;
            showExactLine(line);
            verdictDecided(run, solutions);
        });
    });
}

void ProgramForm::forgetExactVerdict() {
    ++m_exactRun;
    m_exact.stop();
    showExactLine({});
    showStopNote({});  // another puzzle's run, or none, is on the board
    forgetMaker();
}

void ProgramForm::showExactLine(const std::string& text) {
    if (auto* label = control<QLabel>("ExactLine")) label->setText(QString::fromStdString(text));
}

void ProgramForm::runEnded(const ana::RunResult& result) {
    if (!result.error.empty()) m_dialogs.message(result.error);
}

void ProgramForm::saveClicked() {
    if (runActive()) return;
    const ana::Status r = m_program.saveRequest(canvas());
    showFileLine();
    if (!r) m_dialogs.message(r.reason);
}

// The dialog comes first: a cancelled load leaves the board, its edits and the dirty
// flag as they were, and so does a file that is no puzzle of the program, which is
// judged before anything changes and told. A file that cannot be read at all is a load
// that failed: the board is emptied and the message says why.
void ProgramForm::loadClicked() {
    if (runActive()) return;
    const auto chosen = m_dialogs.openFile(m_program.saveFolder(), m_openFilter);
    if (!chosen) return;
    if (const ana::Status taken = m_program.checkChosenFile(*chosen); !taken) {
        m_dialogs.message(taken.reason);
        return;
    }
    forgetExactVerdict();
    m_runShown = false;  // the emptied board keeps nothing of a run
    m_undo.clear();
    m_redo.clear();
    showHistoryButtons();
    m_program.emptyBoardForLoad(canvas());
    loadStarts();
    const ana::Status r = m_program.loadChosenFile(canvas(), chosen);
    loadEnded();
    showFileLine();
    if (!r) m_dialogs.message(r.reason);
}

void ProgramForm::displayClicked() {
    if (runActive()) return;
    m_program.displayRequest(canvas());
}

// The abort stops the exact verdict too; a line it already gave stays.
void ProgramForm::abortClicked() {
    m_exact.stop();
    stopMaker();
    m_program.abortRequest();
}

void ProgramForm::FormClick(QPoint clientPos) {
    // A run owns the model and the program lets only the palette act, which leaves the
    // puzzle as it is: nothing of the model is read here while the worker writes it.
    if (runActive()) {
        m_program.click(canvas(), clientPos.x(), clientPos.y());
        return;
    }
    const BoardState before = boardState();
    m_program.click(canvas(), clientPos.x(), clientPos.y());
    puzzleChanged(before);
    // The keyboard goes on from the cell clicked.
    if (m_cells.pitch > 0) {
        const QPoint from = clientPos - QPoint(m_cells.left, m_cells.top);
        const int side = m_program.side();
        if (from.x() >= 0 && from.y() >= 0 && from.x() < side * m_cells.pitch &&
            from.y() < side * m_cells.pitch) {
            moveCursor({from.x() / m_cells.pitch + 1, from.y() / m_cells.pitch + 1});
        }
    }
}

ProgramForm::BoardState ProgramForm::boardState() const {
    return {m_program.entryValues(), m_program.cellColours()};
}

void ProgramForm::puzzleChanged(const BoardState& before) {
    // A changed puzzle (a cell written, a colour painted, the clear box) is not the one
    // the line and the last run were about.
    if (boardState() == before) return;
    keepStep(before);
    forgetExactVerdict();
    forgetShownRun();
    showHistoryButtons();
}

// The oldest steps go first, so a long session never holds more than this many boards.
void ProgramForm::keepStep(const BoardState& before) {
    constexpr std::size_t kSteps = 1000;
    if (m_undo.size() == kSteps) m_undo.erase(m_undo.begin());
    m_undo.push_back(before);
    m_redo.clear();
}

void ProgramForm::rulesChanged() {
    forgetExactVerdict();
    forgetShownRun();
}

void ProgramForm::writeOverBoard(const std::function<void()>& request) {
    const BoardState before = boardState();
    request();
    if (boardState() != before) keepStep(before);
    m_runShown = true;
    showHistoryButtons();
}

void ProgramForm::forgetShownRun() {
    // A run owns the board; nothing changes it meanwhile but the run.
    if (!m_runShown || runActive()) return;
    m_runShown = false;
    m_program.forgetRun(canvas());
}

void ProgramForm::undoClicked() {
    if (runActive() || m_undo.empty()) return;
    m_redo.push_back(boardState());
    const BoardState state = std::move(m_undo.back());
    m_undo.pop_back();
    restoreBoard(state);
}

void ProgramForm::redoClicked() {
    if (runActive() || m_redo.empty()) return;
    m_undo.push_back(boardState());
    const BoardState state = std::move(m_redo.back());
    m_redo.pop_back();
    restoreBoard(state);
}

// As a paste of the board would take it: the whole board drawn again, edited, no current
// file; nothing of a run stays.
void ProgramForm::restoreBoard(const BoardState& state) {
    forgetExactVerdict();
    ana::PastedBoard board;
    board.values = state.values;
    board.colours = state.colours;
    m_program.takeBoard(canvas(), board);
    m_runShown = false;
    showHistoryButtons();
}

void ProgramForm::showHistoryButtons() {
    if (auto* undo = control("UndoButton")) undo->setEnabled(!runActive() && !m_undo.empty());
    if (auto* redo = control("RedoButton")) redo->setEnabled(!runActive() && !m_redo.empty());
}

// The worker writes the entry layer at the end of its run, so a copy during the run
// takes the puzzle as the run took it up, which the entry layer holds until then.
void ProgramForm::copyBoard() {
    const std::string text = runActive() ? m_runPuzzle : m_program.copyText();
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void ProgramForm::pasteBoard(const QString& text) {
    if (runActive()) return;
    const BoardState before = boardState();
    if (const ana::Status pasted = m_program.pasteText(canvas(), text.toStdString()); !pasted) {
        if (!pasted.reason.empty()) m_dialogs.message(pasted.reason);
        return;
    }
    // The pasted board is a new puzzle even where it reads as the old one, with nothing
    // of a run.
    forgetExactVerdict();
    m_runShown = false;
    if (boardState() != before) keepStep(before);
    showHistoryButtons();
}

void ProgramForm::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F5) {
        compareClicked();
    } else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F6) {
        placeProposalsClicked();
    } else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F7) {
        redundantClicked();
    } else if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
               event->key() == Qt::Key_Z) {
        redoClicked();
    } else if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Z) {
        undoClicked();
    } else if (event->matches(QKeySequence::Copy)) {
        copyBoard();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteBoard(QGuiApplication::clipboard()->text());
    } else if (!boardKey(*event)) {
        platform::Form::keyPressEvent(event);
    }
}

bool ProgramForm::boardKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    QPoint step;
    int value = -1;
    switch (event.key()) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Space:
            value = 0;
            break;
        default: {
            // The alphabet of pasted text: "0" and "." empty the cell, capitals are values.
            const QString text = event.text();
            if (text.isEmpty() || !text[0].isPrint()) return false;
            if (text.size() == 1 && text[0].unicode() < 0x80) {
                value =
                    ana::textSymbolValue(static_cast<char>(text[0].unicode()), m_program.side());
            }
            // A character the board cannot take is told, so a slip is not taken for a
            // key that did nothing.
            if (value < 0) {
                showNote(outsideAlphabetNote(text, m_program.side()));
                return true;
            }
        }
    }
    showNote({});
    // A run owns the board, as it does against clicks.
    if (runActive()) return true;
    if (!step.isNull()) {
        const int side = m_program.side();
        moveCursor({std::clamp(m_cursor.x() + step.x(), 1, side),
                    std::clamp(m_cursor.y() + step.y(), 1, side)});
        return true;
    }
    const BoardState before = boardState();
    m_program.enterValue(canvas(), m_cursor.x(), m_cursor.y(), value);
    puzzleChanged(before);
    return true;
}

QRect ProgramForm::cursorRect() const { return cursorFrame(m_cursor).boundingRect(); }

QRegion ProgramForm::cursorFrame(QPoint cell) const {
    const int size = m_cells.interiorTo - m_cells.interiorFrom + 1;
    const QRect outer(m_cells.left + m_cells.pitch * (cell.x() - 1) + m_cells.interiorFrom,
                      m_cells.top + m_cells.pitch * (cell.y() - 1) + m_cells.interiorFrom, size,
                      size);
    const int w = m_cells.frameWidth;
    return QRegion(outer).subtracted(QRegion(outer.adjusted(w, w, -w, -w)));
}

void ProgramForm::showNote(const QString& text) {
    auto* label = control<QLabel>("NoteLine");
    if (!label || label->text() == text) return;
    label->setText(text);
    if (text.isEmpty()) {
        m_noteTimer.stop();
    } else {
        m_noteTimer.start();
    }
}

void ProgramForm::focusInEvent(QFocusEvent* event) {
    platform::Form::focusInEvent(event);
    update(cursorRect());
}

void ProgramForm::focusOutEvent(QFocusEvent* event) {
    platform::Form::focusOutEvent(event);
    update(cursorRect());
}

void ProgramForm::moveCursor(QPoint cell) {
    if (cell == m_cursor) return;
    update(cursorRect());
    m_cursor = cell;
    update(cursorRect());
}

// The cursor is drawn over the picture, never into it, so no redraw of the board has to
// know of it; it lies between the grid lines and the cell's values. Blue while the board
// has the keys, grey while a button or box has them (Space would press that one).
void ProgramForm::paintEvent(QPaintEvent* event) {
    platform::Form::paintEvent(event);
    QPainter p(this);
    p.setClipRegion(event->region());
    paintBoardMarks(p);
    if (m_cells.pitch == 0) return;
    const QRegion frame = cursorFrame(m_cursor);
    if (!event->region().intersects(frame)) return;
    const QColor colour = hasFocus() ? kCursorFocused : kCursorUnfocused;
    for (const QRect& r : frame) p.fillRect(r, colour);
}

// Formclose: a run stops at its next check, the user is told where the program tells,
// then the worker is joined and the window goes.
void ProgramForm::closeEvent(QCloseEvent* event) {
    if (!m_closing) {
        m_closing = true;
        m_exact.stop();
        m_makerJob.stop();
        m_program.closeRequest();
        if (m_closingMessage) m_dialogs.message(m_closingMessage);
    }
    m_worker.reset();  // joins
    event->accept();
}

}  // namespace program_window
