#pragma once
// The board picture of the colour windows, drawn by code from the window's layout table
// when the window opens.

class QPainter;

namespace colour {

namespace layout {
struct Picture;
}

// Paints the whole bitmap in picture coordinates; the caller places it.
void drawBoardPicture(QPainter& p, const layout::Picture& picture);

}  // namespace colour
