// ana9x9: the classic 9 x 9 analyser. Binds the process-wide model to its window.

#include <QApplication>
#include <QDir>

#include "classic/classic_model.h"
#include "classic/form1.h"
#include "core/file_io.h"
#include "platform/dialogs.h"
#include "platform/translations.h"

int main(int argc, char* argv[]) {
    ana::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ana9x9"));
    platform::installQtTranslations(app);

    // The model and dialogs are declared before the form built on them, so the form is destroyed
    // first when main returns.
    ana::ClassicModel model;
    model.saveFolderRoot = (QDir::homePath() + QStringLiteral("/解析")).toStdString();
    model.saveFolder = model.saveFolderRoot + "/数独";
    ana::removeStaleTemporaryFiles(model.saveFolder);

    platform::QtDialogs dialogs;
    classic::TForm1 form(model, dialogs);
    // The form's constructor takes the dialogs, so they can be given their parent only once the
    // form exists.
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
