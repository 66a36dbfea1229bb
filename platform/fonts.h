#pragma once
// The window font "ＭＳ Ｐゴシック" drawn with an installed typeface, and point
// sizes converted at a fixed 96 dpi so drawings look the same on every display.

#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands in for a named window font.
QString installedFamily(const QString& family);

// px = round(pt * 96 / 72)
constexpr int pixelsFromPoints(int points) { return (points * 96 + 36) / 72; }

QFont fontWithPixelHeight(const QString& family, int pixels);

inline const QString kWindowFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace platform
