#include "platform/fonts.h"

namespace platform {

QString installedFamily(const QString& family) {
    if (family == QStringLiteral("ＭＳ Ｐゴシック")) return QStringLiteral("IPAPGothic");
    if (family == QStringLiteral("ＭＳ ゴシック")) return QStringLiteral("IPAGothic");
    return family;
}

QFont fontWithPixelHeight(const QString& family, int pixels) {
    QFont f(installedFamily(family));
    f.setPixelSize(pixels);
    return f;
}

}  // namespace platform
