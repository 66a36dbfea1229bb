/*
 * Builds the program for board type V, shows its window over the given table and returns the exit
 * code of Qt's event loop. Program and dialogs are declared before the form that is built on them,
 * so both outlive it.
 */
#pragma once
// The main of a large-grid program: its model and its window, bound to its table.

#include <QApplication>
#include <QDir>

#include "core/file_io.h"
#include "large/form1.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

template <class V>
int runLargeProgram(int argc, char* argv[], const char* name, const large::layout::Window& table,
                    const char* saveFolder) {
    ana::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(name));
    platform::installQtTranslations(app);

    const std::string root = (QDir::homePath() + QStringLiteral("/解析")).toStdString();
    // The caller names the folder: "数独16x16" gives 解析/数独16x16 under the home folder.
    ana::large::LargeProgramOf<V> program(root, root + "/" + saveFolder);
    ana::removeStaleTemporaryFiles(program.saveFolder());
    platform::QtDialogs dialogs;
    large::TForm1 form(program, table, dialogs);
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
