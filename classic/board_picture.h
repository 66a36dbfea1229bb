#pragma once
// The ana9x9 board picture, drawn by code from the layout tables at start-up.

class QPainter;
class QRegion;

namespace classic {

void drawBoardPicture(QPainter& painter);

// The grid's lines, frame included: what no cell's text may paint over.
QRegion gridLines();

}  // namespace classic
