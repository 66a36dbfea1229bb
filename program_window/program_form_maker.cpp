// The puzzle maker's part of every window: once the exact verdict of a 解析 has decided,
// the questions that follow from its count are asked on a thread of their own (where
// several solutions differ and how to make the puzzle unique; which givens to suspect when
// it has none; on request, which givens a unique puzzle does not need), and their answers
// go on the board's overlay and into the line beside the maker's buttons. Like the exact
// line, they go with the next load, edit, paste or 解析.

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/texts.h"
#include "program_window/program_form.h"

namespace program_window {

namespace {

namespace E = ana::exact;

std::string count(std::size_t n) { return std::to_string(n); }

// Past this the differing cells and the suspects are given up; the suggestion has its own,
// shorter bound, as it may be asked of a puzzle far from unique.
constexpr double kQuestionSeconds = 60;
constexpr double kSuggestionSeconds = 10;

}  // namespace

void ProgramForm::addMakerStrip(QSize clientSize) {
    const int top = clientSize.height() + kFileStrip + kStopStrip + 1;
    const int height = kMakerStrip - 4;
    struct Button {
        const char* name;
        const char* caption;
        void (ProgramForm::*handler)();
    };
    static constexpr Button kButtons[] = {
        {"MakerCompare", ANA_TEXT("解を比べる F5"), &ProgramForm::compareClicked},
        {"MakerPlace", ANA_TEXT("提案を置く F6"), &ProgramForm::placeProposalsClicked},
        {"MakerRedundant", ANA_TEXT("不要な数字 F7"), &ProgramForm::redundantClicked},
    };
    constexpr int kWidth = 100, kGap = 4;
    int x = 6;
    for (const Button& b : kButtons) {
        auto* button = static_cast<QPushButton*>(addControl(
            {platform::ControlKind::Button, b.name, x, top, kWidth, height, b.caption, 12}));
        connect(button, &QPushButton::clicked, this, b.handler);
        x += kWidth + kGap;
    }
    addControl({platform::ControlKind::Label, "MakerLine", x + 4, top + 4,
                clientSize.width() - x - 10, height - 4, "", 12});
    showMaker();
}

void ProgramForm::verdictDecided(unsigned run, int solutions) {
    m_maker.solutions = solutions;
    if (solutions == 0 || solutions >= 2) {
        m_maker.working = true;
        m_makerJob.start(
            [this, run, puzzle = m_maker.puzzle, solutions](const std::atomic<bool>& stop) {
                E::MakerLimits limits;
                limits.seconds = kQuestionSeconds;
                limits.stop = &stop;
                if (solutions == 0) {
                    // The conflict is marked only where no given is a suspect.
                    E::Conflict conflict =
                        E::conflictingGivens(puzzle, limits, E::ConflictAsked::kWhereNoSuspect);
                    if (stop) return;
                    reportMaker(run, [conflict = std::move(conflict)](Maker& m) {
                        m.conflict = conflict;
                        m.working = false;
                    });
                    return;
                }
                const E::Differ differ = E::differingCells(puzzle, limits);
                if (stop) return;
                const bool several = differ.decided && differ.solutions >= 2;
                reportMaker(run, [differ, several](Maker& m) {
                    m.differ = differ;
                    m.working = several;
                });
                if (!several) return;
                limits.seconds = kSuggestionSeconds;
                E::Suggestion suggestion = E::suggestGivens(puzzle, limits, &differ);
                if (stop) return;
                reportMaker(run, [suggestion = std::move(suggestion)](Maker& m) {
                    m.suggestion = suggestion;
                    m.working = false;
                });
            });
    }
    showMaker();
}

// From the maker's thread: the answer goes into m_maker on the window's thread, unless a
// later verdict has taken the window since.
void ProgramForm::reportMaker(unsigned run, std::function<void(Maker&)> take) {
    m_mailbox->post([this, run, take = std::move(take)] {
        if (run != m_exactRun) return;
        take(m_maker);
        showMaker();
    });
}

void ProgramForm::forgetMaker() {
    m_makerJob.stop();
    m_maker = {};
    showMaker();
}

// What was already found stays; what was on its way is given up.
void ProgramForm::stopMaker() {
    m_makerJob.stop();
    m_maker.working = false;
    showMaker();
}

void ProgramForm::compareClicked() {
    const auto& d = m_maker.differ;
    if (!d || !d->decided || d->solutions < 2) return;
    m_maker.shown = (m_maker.shown + 1) % 3;
    showMaker();
}

// The proposals go onto the puzzle the verdict took up, which a run may have overwritten
// with its answer: the board is typed back to that puzzle and the proposals typed in, cell
// by cell as the keyboard would, so its edited mark and the file's state take them as they
// take typing.
void ProgramForm::placeProposalsClicked() {
    if (runActive() || !m_maker.suggestion || m_maker.suggestion->placements.empty()) return;
    const std::size_t placed = m_maker.suggestion->placements.size();
    std::vector<int> target = m_maker.puzzle.givens;
    for (const E::Placement& at : m_maker.suggestion->placements) {
        target[static_cast<std::size_t>(at.cell)] = at.value;
    }
    const int side = m_program.side();
    const BoardState before = boardState();
    for (int cell = 0; cell < static_cast<int>(target.size()); ++cell) {
        const int value = target[static_cast<std::size_t>(cell)];
        if (cell < static_cast<int>(before.values.size()) &&
            before.values[static_cast<std::size_t>(cell)] != value) {
            m_program.enterValue(canvas(), cell % side + 1, cell / side + 1, value);
        }
    }
    puzzleChanged(before);
    // A colour program's overwrite options may keep a value the typing met.
    m_maker.note = m_program.entryValues() == target
                       ? ana::phrase(ANA_TEXT("提案の%1個を置きました"), {count(placed)})
                       : ana::translated(ANA_TEXT("置けなかったマスがあります（上書きの設定）"));
    showMaker();
}

void ProgramForm::redundantClicked() {
    if (m_maker.solutions != 1) {
        m_maker.note = ana::translated(ANA_TEXT("不要な数字は唯一解の問題で探せます"));
        showMaker();
        return;
    }
    if (m_maker.redundant || m_maker.working) return;
    m_maker.working = true;
    const unsigned run = m_exactRun;
    m_makerJob.start([this, run, puzzle = m_maker.puzzle](const std::atomic<bool>& stop) {
        E::MakerLimits limits;
        limits.seconds = kQuestionSeconds;
        limits.stop = &stop;
        E::Redundant redundant = E::redundantGivens(puzzle, limits);
        if (stop) return;
        reportMaker(run, [redundant = std::move(redundant)](Maker& m) {
            m.redundant = redundant;
            m.working = false;
        });
    });
    showMaker();
}

void ProgramForm::showMaker() {
    const Maker& m = m_maker;
    MakerMarks marks;
    std::string line;
    const auto add = [&line](const std::string& part) {
        line = line.empty() ? part : ana::phrase(ANA_TEXT("%1　%2"), {line, part});
    };
    const bool several = m.differ && m.differ->decided && m.differ->solutions >= 2;
    if (several) {
        marks.differing = m.differ->cells;
        add(ana::phrase(ANA_TEXT("違うマス %1"), {count(marks.differing.size())}));
        if (m.shown != 0) {
            marks.solution = m.shown == 1 ? m.differ->first : m.differ->second;
            marks.givens = m.puzzle.givens;
            add(ana::phrase(ANA_TEXT("解%1を表示"), {std::to_string(m.shown)}));
        }
        if (m.suggestion && m.suggestion->decided && !m.suggestion->placements.empty()) {
            marks.proposals = m.suggestion->placements;
            add(ana::phrase(m.suggestion->minimal ? ANA_TEXT("提案 %1")
                                                  : ANA_TEXT("提案 %1（最小かは時間切れ）"),
                            {count(marks.proposals.size())}));
        } else if (m.suggestion) {
            add(ana::translated(ANA_TEXT("提案は時間切れ")));
        } else if (m.working) {
            add(ana::translated(ANA_TEXT("提案を計算中")));
        }
    } else if (m.differ) {
        add(ana::translated(ANA_TEXT("違うマスは時間切れ")));
    }
    if (m.conflict && m.conflict->decided) {
        if (!m.conflict->suspects.empty()) {
            for (const E::Suspect& s : m.conflict->suspects) {
                marks.suspects.push_back(s.cell);
                if (s.solutions == 1) marks.uniqueSuspects.push_back(s.cell);
            }
            add(marks.uniqueSuspects.empty()
                    ? ana::phrase(ANA_TEXT("疑わしい数字 %1"), {count(marks.suspects.size())})
                    : ana::phrase(
                          ANA_TEXT("疑わしい数字 %1（うち%2つを消すと唯一解）"),
                          {count(marks.suspects.size()), count(marks.uniqueSuspects.size())}));
        } else if (!m.conflict->conflictDecided) {
            add(ana::translated(ANA_TEXT("矛盾の調べは時間切れ")));
        } else if (!m.conflict->conflict.empty()) {
            marks.conflict = m.conflict->conflict;
            add(ana::phrase(m.conflict->conflictMinimal
                                ? ANA_TEXT("矛盾する数字の組 %1")
                                : ANA_TEXT("矛盾する数字の組 %1（最小かは時間切れ）"),
                            {count(marks.conflict.size())}));
        } else {
            add(ana::translated(ANA_TEXT("数字を消しても解はありません")));
        }
    } else if (m.conflict) {
        add(ana::translated(ANA_TEXT("矛盾の調べは時間切れ")));
    }
    if (m.redundant && m.redundant->decided) {
        marks.redundant = m.redundant->cells;
        add(marks.redundant.empty()
                ? ana::translated(ANA_TEXT("不要な数字はありません"))
                : ana::phrase(ANA_TEXT("不要な数字 %1"), {count(marks.redundant.size())}));
    } else if (m.redundant) {
        add(ana::translated(ANA_TEXT("不要な数字は時間切れ")));
    }
    if (m.working && !several) add(ana::translated(ANA_TEXT("計算中")));
    if (!m.note.empty()) add(m.note);
    m_overlay->showMarks(std::move(marks));

    if (auto* label = control<QLabel>("MakerLine")) label->setText(QString::fromStdString(line));
    const auto enable = [this](const char* name, bool on) {
        if (auto* button = control<QPushButton>(name)) button->setEnabled(on);
    };
    enable("MakerCompare", several);
    enable("MakerPlace", !runActive() && !m_overlay->marks().proposals.empty());
    enable("MakerRedundant", m.solutions == 1 && !m.redundant && !m.working);
}

}  // namespace program_window
