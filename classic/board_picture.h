#pragma once
// The ana9x9 board picture, drawn by code from the layout tables at start-up.

class QPainter;

namespace classic {

void drawBoardPicture(QPainter& painter);

}  // namespace classic
