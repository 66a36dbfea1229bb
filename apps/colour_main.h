/*
 * Builds the program for board type V, shows its window over the given table and returns the exit
 * code of Qt's event loop. Program and dialogs are declared before the form that is built on them,
 * so both outlive it.
 */
#pragma once
// The main of a colour program: its model and its window, bound to its table.

#include <QApplication>
#include <QDir>

#include "colour/form1.h"
#include "core/file_io.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

template <class V>
int runColourProgram(int argc, char* argv[], const char* name,
                     const colour::layout::Window& table) {
    ana::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(name));
    platform::installQtTranslations(app);

    const std::string root = (QDir::homePath() + QStringLiteral("/解析")).toStdString();
    // The folder's last part comes from V, not from the caller.
    ana::colour::ProgramOf<V> program(root, root + "/" + V::kProgram.saveFolder);
    ana::removeStaleTemporaryFiles(program.saveFolder());
    platform::QtDialogs dialogs;
    colour::TForm1 form(program, table, dialogs);
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
