// The registry of the seven programs: each record makes its program and finds its
// family's window, whose caption and board are the record's. And what every window does
// alike with the exact verdict: its line after 解析, gone with the next load or edit.

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "apps/windows.h"
#include "core/file_io.h"
#include "platform/dialogs.h"
#include "programs/registry.h"
#include "tools/batch.h"

namespace {

// A program's window over a save folder of its own, as the program starts it.
struct Opened {
    explicit Opened(const char* name) : record(*ana::findProgram(name)) {
        program = record.make(root, root + "/" + record.saveFolder());
        form = openWindow(record, *program, dialogs);
    }
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const ana::ProgramRecord& record;
    std::unique_ptr<ana::Program> program;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<platform::ProgramForm> form;
};

}  // namespace

class RegistryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyRecordOpensItsOwnWindow() {
        std::set<std::string> names, folders;
        for (const ana::ProgramRecord& r : ana::programRegistry()) {
            QTemporaryDir dir;
            const std::string root = dir.path().toStdString();
            const auto program = r.make(root, root + "/" + r.saveFolder());
            platform::ScriptedDialogs dialogs;
            const auto form = openWindow(r, *program, dialogs);
            QCOMPARE(form->windowTitle(), QString::fromUtf8(r.caption()));
            QCOMPARE(program->side(), r.board.side);
            QCOMPARE(program->saveFolder(), root + "/" + r.saveFolder());
            QCOMPARE(ana::findProgram(r.name()), &r);
            names.insert(r.name());
            folders.insert(r.saveFolder());
        }
        QCOMPARE(names.size(), std::size_t{7});
        QCOMPARE(folders.size(), std::size_t{7});
        QCOMPARE(ana::findProgram("ana10"), nullptr);
    }

    // ana9x9 and ana15 stand for the families: one base does it for all.
    void exactLineAnswersAndGoesWithTheNextLoadOrEdit() {
        const std::string unique9 =
            "  3 2 6  \r\n9  3 5  1\r\n  18 64  \r\n  81 29  \r\n7       8\r\n  67 82  "
            "\r\n  26 95  \r\n8  2 3  9\r\n  5 1 3  \r\n";
        const std::string twoSolutions =
            "8        \r\n 59      \r\n 76      \r\n   4287 5\r\n   956  8\r\n   713   "
            "\r\n   694517\r\n   831962\r\n   572483\r\n";
        const std::string none = "11       \r\n" + std::string(88, ' ');
        struct Case {
            std::string bytes, line;
        };
        const Case cases[] = {{unique9, "唯一解です"},
                              {twoSolutions, "解が2つ以上あります"},
                              {none, "解がありません"}};
        Opened w("ana9x9");
        const std::string& root = w.root;
        auto& dialogs = w.dialogs;
        auto& program = w.program;
        auto& form = w.form;
        form->show();
        auto* line = form->control<QLabel>("ExactLine");
        for (const Case& c : cases) {
            const std::string path = root + "/p" + std::to_string(&c - cases) + ".txt";
            QVERIFY(ana::writeFileAtomically(path, c.bytes));
            dialogs.openAnswers.push_back(path);
            QTest::mouseClick(form->control("Button3"), Qt::LeftButton);
            QCOMPARE(line->text(), QString());
            QTest::mouseClick(form->control("Button1"), Qt::LeftButton);
            QTRY_VERIFY(line->text().startsWith(QString::fromUtf8(c.line.c_str())));
            QVERIFY(line->text().endsWith(QStringLiteral("秒）")));
            QTRY_COMPARE(program->runningFlag().load(), uint8_t{0});
            form->joinWorker();
        }
        // A digit written into a cell makes it another puzzle.
        QTest::mouseClick(form->control("Image1"), Qt::LeftButton, {}, QPoint(437, 37));
        QTest::mouseClick(form->control("Image1"), Qt::LeftButton, {}, QPoint(117, 37));
        QCOMPARE(line->text(), QString());
        QVERIFY(!line->geometry().intersects(form->control("Button1")->geometry()));
    }

    // 中断 pressed while nothing runs is forgotten by the next 解析, in every program: the
    // unique puzzle ends with its one solution, and no break file is written for it.
    void anAbortWhileIdleLeavesTheNextRunAlone() {
        const struct {
            const char* program;
            const char* set;  // a line of tests/data: name, fields, ...
            const char* line;
        } cases[] = {
            {"ana9x9", nullptr, ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7..."},
            {"ana15", "large/ana15.txt", "unique-1"},
            {"ana16", "large/ana16.txt", "unique-1"},
            {"ana25", "large/ana25.txt", "unique-1"},
            {"ana28", "large/ana28.txt", "unique-1"},
            {"ana9c", "colour/ana9c.txt", "g1-unique-1"},
            {"ana12c", "colour/ana12c.txt", "g1-unique-1"},
        };
        for (const auto& c : cases) {
            const ana::ProgramRecord& r = *ana::findProgram(c.program);
            std::string text = c.line;
            if (c.set) {
                // Large lines: name:diag:puzzle:...; colour lines: name:genre:diag:box:entries:colours:...
                const QStringList fields = dataLine(c.set, c.line).split(':');
                text = (r.family == ana::Family::Large ? fields[2]
                                                       : fields.mid(1, 5).join(QString()))
                           .toStdString();
            }
            std::string why;
            const std::string bytes = anabatch::puzzleFileFromText(r, text, why);
            QVERIFY2(why.empty(), why.c_str());
            Opened w(c.program);
            const std::string path = w.root + "/puzzle.txt";
            QVERIFY(ana::writeFileAtomically(path, bytes));
            w.form->Button6Click();
            w.dialogs.openAnswers.push_back(path);
            w.form->Button3Click();
            w.form->Button1Click();
            QTRY_COMPARE_WITH_TIMEOUT(w.program->runningFlag().load(), uint8_t{0}, 20000);
            w.form->joinWorker();
            QVERIFY2(!w.program->facts().stopped, c.program);
            QCOMPARE(w.program->facts().breakFile, std::string());
        }
    }

    // The line under the picture names the last file written or renamed and its folder:
    // a save, the edited puzzle a run writes, a break file, the verdict's rename.
    void fileLineNamesTheLastFileWritten() {
        Opened w("ana9x9");
        const std::string& root = w.root;
        auto& dialogs = w.dialogs;
        auto& program = w.program;
        auto& form = w.form;
        auto* line = form->control<QLabel>("FileLine");
        QVERIFY(line->text().isEmpty());
        // The folder is there before anything is saved, for the first load to open in.
        QVERIFY(QFileInfo(QString::fromStdString(root + "/数独")).isDir());
        const QString folder = QStringLiteral("（") + w.dir.path() + QStringLiteral("/数独）");

        QTest::mouseClick(form->control("Image1"), Qt::LeftButton, {}, QPoint(437, 37));
        QTest::mouseClick(form->control("Image1"), Qt::LeftButton, {}, QPoint(37, 37));
        form->Button2Click();  // セーブ
        QCOMPARE(line->text(), QStringLiteral("保存しました：1++.txt") + folder);
        QVERIFY(QFileInfo::exists(QString::fromStdString(root + "/数独/1++.txt")));

        QTest::mouseClick(form->control("Image1"), Qt::LeftButton, {}, QPoint(77, 37));
        form->Button1Click();  // the edited puzzle is written as the run starts
        QTRY_COMPARE(program->runningFlag().load(), uint8_t{0});
        form->joinWorker();
        QTRY_VERIFY(line->text().startsWith(QStringLiteral("保存しました：11")));
        QVERIFY(line->text().endsWith(folder));

        // A puzzle with one answer: its file takes the verdict's mark.
        const std::string unique = root + "/数独/unique.txt";
        QVERIFY(ana::writeFileAtomically(
            unique, "  3 2 6  \r\n9  3 5  1\r\n  18 64  \r\n  81 29  \r\n7       8\r\n"
                    "  67 82  \r\n  26 95  \r\n8  2 3  9\r\n  5 1 3  \r\n"));
        dialogs.openAnswers.push_back(unique);
        form->Button3Click();
        form->Button1Click();
        QTRY_COMPARE(program->runningFlag().load(), uint8_t{0});
        form->joinWorker();
        QTRY_COMPARE(line->text(), QStringLiteral("名前を変えました：Perfect-unique.txt") + folder);

        // A break file of ana16, written as 中断 stops a run on an empty board.
        Opened w16("ana16");
        w16.form->Button1Click();
        w16.form->Button6Click();
        QTRY_COMPARE(w16.program->runningFlag().load(), uint8_t{0});
        w16.form->joinWorker();
        const QString breakFile =
            QFileInfo(QString::fromStdString(w16.program->facts().breakFile)).fileName();
        QVERIFY(breakFile.startsWith('B'));
        QTRY_COMPARE(w16.form->control<QLabel>("FileLine")->text(),
                     QStringLiteral("保存しました：") + breakFile + QStringLiteral("（") +
                         QString::fromStdString(w16.program->saveFolder()) + QStringLiteral("）"));
    }

  private:
    static QString dataLine(const char* set, const char* name) {
        QFile f(QStringLiteral(ANA_TEST_DATA "/") + QString::fromUtf8(set));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QString prefix = QString::fromUtf8(name) + ':';
        for (const QByteArray& l : f.readAll().split('\n')) {
            if (l.startsWith(prefix.toUtf8())) return QString::fromUtf8(l.trimmed());
        }
        return {};
    }
};

QTEST_MAIN(RegistryTest)
#include "registry_test.moc"
