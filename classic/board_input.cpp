/*
 * Turns one click into a change of the model and the matching drawing. The point is first resolved
 * to a band and, for the board, to a cell; the result then selects the action. The palette's
 * choice stays in the model as a value and its text, and later cell writes use both, so picking
 * comes before writing.
 */
#include "classic/board_input.h"

#include "classic/board_view.h"

namespace ana::classic {

namespace L = layout;

Hit hitAt(int x, int y) {
    for (const L::HitBand& b : L::kHitBands) {
        if (x < b.left || x > b.right || y < b.top || y > b.bottom) continue;
        Hit hit{b.target, b.value, 0, 0};
        if (b.target == L::HitTarget::Cell) {
            // Integer division gives the cell: x 139 gives 119 / 40 + 1 = 3, x 140 gives 4. The
            // band ends at 379, so the result stays within 1..9.
            hit.column = (x - L::kGridOrigin) / L::kCellSize + 1;
            hit.row = (y - L::kGridOrigin) / L::kCellSize + 1;
        }
        return hit;
    }
    return {};
}

void pickSymbol(ClassicModel& m, Canvas& canvas, int value) {
    using D = ClassicDrawing;
    m.selectedValue = static_cast<int16_t>(value);
    m.selectedSymbol = value == 0 ? text::kBlankCell : valueText(value);
    canvas.setFontColour(colour::kBlack);
    canvas.setFontSize(D::kValueSize);
    canvas.setBrushColour(colour::kWhite);
    canvas.fillRect({L::kSymbolArea.left, L::kSymbolArea.top,
                     L::kSymbolArea.right - L::kSymbolArea.left,
                     L::kSymbolArea.bottom - L::kSymbolArea.top});
    canvas.textOut(D::kSymbolX, D::kSymbolY, m.selectedSymbol);
}

void writeCell(ClassicModel& m, Canvas& canvas, int column, int row) {
    using D = ClassicDrawing;
    // Erased first, as the white-out does, so that the blank leaves no sliver of a wider
    // digit.
    canvas.setBrushColour(colour::kWhite);
    canvas.fillRect({D::cellX(column), D::cellY(row), D::kTextAreaWidth, D::kTextAreaHeight});
    drawCellText(m, canvas, column, row, colour::kBlack, m.selectedSymbol);
    // Only the entry layer changes. drawCellText has already forgotten what the cell showed, so
    // the next fullRedraw paints it again.
    m.at(column, row, m.entrySlot) = m.selectedValue;
    m.dirtyFlag = 1;
}

void boardInput(ClassicModel& m, Canvas& canvas, int x, int y) {
    canvas.setFontColour(colour::kBlack);
    canvas.setFontSize(ClassicDrawing::kValueSize);
    // Read once, so the switch and the label below act on the same answer even if the run ends in
    // between.
    const bool running = m.runningFlag == 1;
    const Hit hit = hitAt(x, y);
    switch (hit.target) {
        case L::HitTarget::Nothing:
            break;
        case L::HitTarget::Palette:
        case L::HitTarget::Blank:
            pickSymbol(m, canvas, hit.value);
            break;
        case L::HitTarget::Clear:
            // clearBoard empties Label1 but keeps the dirty flag, so after an edit the label is
            // set again below.
            if (!running) clearBoard(m, canvas);
            break;
        case L::HitTarget::Cell:
            if (!running) writeCell(m, canvas, hit.column, hit.row);
            break;
    }
    // The worker saves an edited puzzle and lowers the flag itself.
    if (!running && m.dirtyFlag == 1) canvas.setLabel(1, text::kEdited);
}

}  // namespace ana::classic
