#pragma once
// The board picture of the large-grid windows, drawn by code from the window's layout
// table when the window opens.

class QPainter;

namespace large {

namespace layout {
struct Window;
}

// Paints the whole bitmap, w.pictureWidth x w.pictureHeight from (0, 0).
void drawBoardPicture(QPainter& p, const layout::Window& w);

}  // namespace large
