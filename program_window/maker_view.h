#pragma once
// The puzzle maker's view: what the exact verdict's follow-up questions found, drawn over
// the board picture and never into it, so the search's pictures stay as the search drew
// them. Its marks are outlines, corners and small values in colours the search never uses
// (the search writes values in blue, red and green and the givens in pink or black).

#include <QWidget>
#include <vector>

#include "exact/maker.h"

namespace program_window {

struct BoardCells;

// What the overlay shows. Cells are indices row * side + column, from 0.
struct MakerMarks {
    std::vector<int> differing;       // cells whose value is not the same in every solution
    std::vector<int> suspects;        // givens whose removal alone leaves a solvable puzzle
    std::vector<int> uniqueSuspects;  // those of them whose removal leaves one solution
    std::vector<int> conflict;        // a minimal set of givens with no solution
    std::vector<int> redundant;       // givens a unique puzzle does not need
    std::vector<ana::exact::Placement> proposals;  // values that would make it unique
    std::vector<int> solution;  // a solution shown over the open cells; empty: none shown
    std::vector<int> givens;    // the puzzle's, which a shown solution leaves as they are
    bool operator==(const MakerMarks&) const = default;
    bool empty() const { return *this == MakerMarks{}; }
};

class MakerOverlay : public QWidget {
    Q_OBJECT
  public:
    // Lies over the board's side x side cells; clicks pass through to the picture.
    MakerOverlay(const BoardCells& cells, int side, const QString& fontFamily, QWidget* parent);
    void showMarks(MakerMarks marks);
    const MakerMarks& marks() const { return m_marks; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // In the overlay's pixels: from the middle of the grid lines round a cell, and the
    // face inside them.
    QRect cellBounds(int cell) const;
    QRect cellFace(int cell) const;

    int m_pitch, m_margin, m_side;
    QString m_fontFamily;
    MakerMarks m_marks;
};

}  // namespace program_window
