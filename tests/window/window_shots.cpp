// What a person sees: a program's window after its load button read FILE and its analyse
// button ran, grabbed into OUT.png once the run and the exact verdict have answered. A
// puzzle text (one line, as anabatch --strings reads) may stand for the file. Run under
// xvfb-run for the real platform:
//   window_shots PROGRAM (FILE | --text LINE) OUT.png
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include "apps/windows.h"
#include "platform/dialogs.h"
#include "programs/registry.h"
#include "core/file_io.h"
#include "tools/batch.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = argc == 5 && std::string(argv[2]) == "--text";
    if (argc != 4 && !text) {
        std::fprintf(stderr, "usage: window_shots PROGRAM (FILE | --text LINE) OUT.png\n");
        return 2;
    }
    const std::string name = argv[1], file = argv[text ? 3 : 2], out = argv[text ? 4 : 3];
    if (!ana::findProgram(name)) {
        std::fprintf(stderr, "window_shots: no program %s\n", name.c_str());
        return 2;
    }
    const ana::ProgramRecord& r = *ana::findProgram(name);
    // Nothing the run writes lands beside the user's own puzzles.
    const std::string root = QDir::tempPath().toStdString() + "/window_shots";
    const auto program = r.make(root, root + "/" + r.saveFolder());
    // A copy is loaded: a verdict renames the file it read.
    const QString copy = QString::fromStdString(root) + "/" +
                         (text ? QString("text.txt") : QFileInfo(QString::fromStdString(file)).fileName());
    QDir().mkpath(QString::fromStdString(root));
    QFile::remove(copy);
    if (text) {
        std::string why;
        const std::string bytes = anabatch::puzzleFileFromText(r, file, why);
        if (!why.empty() || !ana::writeFileAtomically(copy.toStdString(), bytes)) {
            std::fprintf(stderr, "window_shots: %s\n", why.empty() ? "cannot write the puzzle" : why.c_str());
            return 1;
        }
    } else {
        QFile::copy(QString::fromStdString(file), copy);
    }
    platform::ScriptedDialogs dialogs;
    dialogs.openAnswers.push_back(copy.toStdString());
    auto form = openWindow(r, *program, dialogs);
    form->show();
    QTest::qWait(300);
    QTest::mouseClick(form->control("Button3"), Qt::LeftButton);
    QTest::qWait(200);
    QTest::mouseClick(form->control("Button1"), Qt::LeftButton);
    for (int i = 0; i < 100 && program->runningFlag() == 1; ++i) QTest::qWait(100);
    QTest::qWait(1500);
    form->grab().save(QString::fromStdString(out));
    std::printf("%s: %s\n", name.c_str(), form->control<QLabel>("ExactLine")->text().toStdString().c_str());
    form->close();
    return 0;
}
