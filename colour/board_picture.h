#pragma once
// The board picture of the colour windows, drawn by code from the window's layout table
// when the window opens.

#include <QRegion>

class QPainter;

namespace colour {

namespace layout {
struct Window;
}

// Paints the whole bitmap of the window's picture in picture coordinates; the caller
// places it.
void drawBoardPicture(QPainter& p, const layout::Window& w);

// The grid's lines, frame included, in picture coordinates: what no cell's colour or
// text may paint over, so a wide value or a cell's paint never eats into a line.
QRegion gridLines(const layout::Window& w);

}  // namespace colour
