// The registry of the seven programs: each record makes its program and finds its
// family's window, whose caption and board are the record's.

#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "apps/windows.h"
#include "platform/dialogs.h"
#include "programs/registry.h"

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
};

QTEST_MAIN(RegistryTest)
#include "registry_test.moc"
