// The puzzle maker's view, alike in every window (ana9x9, ana16 and ana9c stand for the
// families): after 解析 the board's overlay marks what the exact engine finds of the same
// puzzle, the line beside the maker's buttons counts it, the proposals placed make the
// puzzle unique, and the marks go with the next edit or load.

#include "exact/maker.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "apps/windows.h"
#include "platform/dialogs.h"
#include "programs/registry.h"
#include "window_fixtures.h"

namespace {

using window_test::HeldRun;
using window_test::Opened;

namespace E = ana::exact;

// Shown, as the user sees it, so the keys reach a window on screen.
struct Shown : Opened {
    explicit Shown(const char* name) : Opened(name) { form->show(); }
};

// A puzzle text: written out, or the puzzle field of a line of a tests/data set (large
// lines name:diag:puzzle:..., colour lines name:genre:diag:box:entries:...).
std::string puzzleText(const char* set, const char* text) {
    if (!set) return text;
    QFile f(QStringLiteral(ANA_TEST_DATA "/") + QString::fromUtf8(set));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray prefix = QByteArray(text) + ':';
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (!l.startsWith(prefix)) continue;
        const QList<QByteArray> fields = l.trimmed().split(':');
        return (fields.size() > 5 && QByteArray(set).startsWith("colour") ? fields[4] : fields[2])
            .toStdString();
    }
    return {};
}

// The puzzle pasted and analysed; the exact puzzle as 解析 takes it up is the board's
// before the run writes its answer into it.
E::Puzzle pasteAndAnalyse(Opened& w, const std::string& text) {
    w.form->pasteBoard(QString::fromStdString(text));
    const E::Puzzle puzzle = w.program->exactPuzzle();
    w.form->analyseClicked();
    return puzzle;
}

void finishRun(Opened& w) {
    QTRY_COMPARE_WITH_TIMEOUT(w.program->runningFlag().load(), uint8_t{0}, 20000);
    w.form->waitForRun();
}

const QString kUnique9 = QStringLiteral(
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..");

struct Case {
    const char* program;
    const char* set;
    const char* several;
    const char* none;
};
const Case kCases[] = {
    {"ana9x9", nullptr,
     "8.........59.......76.........4287.5...956..8...713......694517...831962...572483",
     // the unique puzzle with a 5 at its corner where its answer has another
     "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3.5"},
    {"ana16", "large/ana16.txt", "several-1", "none-deep-1"},
    {"ana9c", "colour/ana9c.txt", "g1-several-1", "g1-none-deep-1"},
};

void addCases() {
    QTest::addColumn<int>("index");
    for (const Case& c : kCases) QTest::newRow(c.program) << static_cast<int>(&c - kCases);
}

}  // namespace

class MakerTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void severalSolutionsMarkWhereTheyDifferAndTheProposalsMakeItUnique_data() { addCases(); }
    void severalSolutionsMarkWhereTheyDifferAndTheProposalsMakeItUnique() {
        QFETCH(int, index);
        const Case& c = kCases[index];
        Shown w(c.program);
        HeldRun held(*w.program);
        const E::Puzzle puzzle = pasteAndAnalyse(w, puzzleText(c.set, c.several));
        const E::Differ differ = E::differingCells(puzzle);
        QVERIFY(differ.decided && differ.solutions == 2);
        // On the board before the run has gone past its first check.
        QTRY_COMPARE(w.form->makerMarks().differing, differ.cells);
        QTRY_VERIFY(!w.form->makerMarks().proposals.empty());
        QVERIFY(w.program->runningFlag() == 1);
        const auto& marks = w.form->makerMarks();
        QCOMPARE(w.line("MakerLine")->text(), QStringLiteral("違うマス %1　提案 %2")
                                                  .arg(differ.cells.size())
                                                  .arg(marks.proposals.size()));
        // Placing edits the board, which the run owns.
        QTest::keyClick(w.form.get(), Qt::Key_F6);
        held.release();
        finishRun(w);
        QVERIFY(!w.form->makerMarks().proposals.empty());

        // F5: the two solutions over the open cells, then neither.
        QTest::keyClick(w.form.get(), Qt::Key_F5);
        QCOMPARE(w.form->makerMarks().solution, differ.first);
        QTest::keyClick(w.form.get(), Qt::Key_F5);
        QCOMPARE(w.form->makerMarks().solution, differ.second);
        QTest::keyClick(w.form.get(), Qt::Key_F5);
        QVERIFY(w.form->makerMarks().solution.empty());

        // The proposals go onto the puzzle as it was before the run's answer, and the
        // edit takes the marks with it.
        QTest::mouseClick(w.form->control("MakerPlace"), Qt::LeftButton);
        QVERIFY(w.form->makerMarks().empty());
        QCOMPARE(w.line("ExactLine")->text(), QString());
        w.form->analyseClicked();
        QTRY_VERIFY(w.line("ExactLine")->text().startsWith(QStringLiteral("唯一解です")));
        finishRun(w);
        QVERIFY(w.form->makerMarks().differing.empty());
    }

    void noSolutionMarksTheSuspectsUntilTheNextEditOrLoad_data() { addCases(); }
    void noSolutionMarksTheSuspectsUntilTheNextEditOrLoad() {
        QFETCH(int, index);
        const Case& c = kCases[index];
        Shown w(c.program);
        const E::Puzzle puzzle = pasteAndAnalyse(w, puzzleText(c.set, c.none));
        const E::Conflict conflict = E::conflictingGivens(puzzle);
        QVERIFY(conflict.decided && conflict.solutions == 0 && !conflict.suspects.empty());
        std::vector<int> suspects, unique;
        for (const E::Suspect& s : conflict.suspects) {
            suspects.push_back(s.cell);
            if (s.solutions == 1) unique.push_back(s.cell);
        }
        QTRY_COMPARE(w.form->makerMarks().suspects, suspects);
        QCOMPARE(w.form->makerMarks().uniqueSuspects, unique);
        QString text = QStringLiteral("疑わしい数字 %1").arg(suspects.size());
        if (!unique.empty())
            text += QStringLiteral("（うち%1つを消すと唯一解）").arg(unique.size());
        QCOMPARE(w.line("MakerLine")->text(), text);
        finishRun(w);

        // A value typed into a cell.
        QTest::keyClick(w.form.get(), Qt::Key_Right);
        QTest::keyClick(w.form.get(), Qt::Key_1);
        QVERIFY(w.form->makerMarks().empty());
        QCOMPARE(w.line("MakerLine")->text(), QString());

        // A file loaded: the board as saved.
        w.form->saveClicked();
        const std::string path = w.program->lastFile().path;
        QVERIFY(!path.empty());
        w.form->analyseClicked();
        QTRY_VERIFY(!w.form->makerMarks().empty());
        finishRun(w);
        w.dialogs.openAnswers.push_back(path);
        w.form->loadClicked();
        QVERIFY(w.form->makerMarks().empty());
    }

    // Where every single given leaves the puzzle without a solution, a smallest clash is
    // marked instead: here two in row 1 and two in row 9, each pair a clash alone.
    void noSuspectMarksAMinimalConflict() {
        Shown w("ana9x9");
        pasteAndAnalyse(w, "11" + std::string(77, '.') + "22");
        QTRY_COMPARE(w.line("MakerLine")->text(), QStringLiteral("矛盾する数字の組 2"));
        const auto& conflict = w.form->makerMarks().conflict;
        QVERIFY(conflict == std::vector<int>({0, 1}) || conflict == std::vector<int>({79, 80}));
        QVERIFY(w.form->makerMarks().suspects.empty());
        finishRun(w);
    }

    // On request only, and for a unique puzzle only.
    void aUniquePuzzleNamesTheGivensItDoesNotNeed() {
        Shown w("ana9x9");
        QTest::keyClick(w.form.get(), Qt::Key_F7);
        QCOMPARE(w.line("MakerLine")->text(), QStringLiteral("不要な数字は唯一解の問題で探せます"));
        const E::Puzzle puzzle = pasteAndAnalyse(w, kUnique9.toStdString());
        QTRY_VERIFY(w.line("ExactLine")->text().startsWith(QStringLiteral("唯一解です")));
        finishRun(w);
        QVERIFY(w.form->makerMarks().empty());
        const E::Redundant redundant = E::redundantGivens(puzzle);
        QVERIFY(redundant.decided && !redundant.cells.empty());
        QTest::mouseClick(w.form->control("MakerRedundant"), Qt::LeftButton);
        QTRY_COMPARE(w.form->makerMarks().redundant, redundant.cells);
        QCOMPARE(w.line("MakerLine")->text(),
                 QStringLiteral("不要な数字 %1").arg(redundant.cells.size()));
        // Nothing to compare or place.
        QVERIFY(!w.form->control<QPushButton>("MakerCompare")->isEnabled());
        QTest::keyClick(w.form.get(), Qt::Key_F5);
        QVERIFY(w.form->makerMarks().solution.empty());
    }
};

QTEST_MAIN(MakerTest)
#include "maker_test.moc"
