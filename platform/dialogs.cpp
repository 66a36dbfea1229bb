#include "platform/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace platform {

std::string qtNameFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters.join(";;").toStdString();
}

std::optional<std::string> QtDialogs::openFile(const std::string& initialDir,
                                               const std::string& filter) {
    const QString path =
        QFileDialog::getOpenFileName(m_parent, QString(), QString::fromStdString(initialDir),
                                     QString::fromStdString(qtNameFilter(filter)));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void QtDialogs::message(const std::string& text) {
    const QString title = m_parent ? m_parent->window()->windowTitle() : QString();
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok,
                    m_parent);
    box.exec();
}

}  // namespace platform
