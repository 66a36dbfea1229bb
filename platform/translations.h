#pragma once
// Qt's own texts (file dialog, message box buttons) in the user's language, so a
// Japanese desktop shows no English dialog beside the Japanese window.

class QCoreApplication;

namespace platform {

// Loads Qt's translations for the system locale, where they are installed; false when
// none were found (the dialogs then stay in English).
bool installQtTranslations(QCoreApplication& app);

}  // namespace platform
