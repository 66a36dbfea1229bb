#include "program_window/maker_view.h"

#include <QPainter>
#include <algorithm>

#include "program_window/program_form.h"

namespace program_window {

namespace {

// None of them is a colour of the search's values, its givens or a colour region's face.
const QColor kDiffering(255, 120, 0);       // orange frame
const QColor kSuspect(150, 70, 210);        // purple frame
const QColor kUniqueSuspect(90, 0, 140);    // and deep purple corners
const QColor kConflict(140, 80, 30);        // brown dashes
const QColor kRedundant(0, 150, 150);       // teal corner brackets
const QColor kProposal(0, 115, 115);        // small dark teal values
const QColor kProposalFace(215, 245, 245);  // on pale teal
const QColor kSolution(170, 60, 0);         // a solution's values, dark orange-brown
const QColor kSolutionFace(255, 243, 224);  // on cream

// Room around the board for the outlines that lie on its frame.
constexpr int kPad = 4;

}  // namespace

MakerOverlay::MakerOverlay(const BoardCells& cells, int side, const QString& fontFamily,
                           QWidget* parent)
    : QWidget(parent),
      m_pitch(cells.pitch),
      m_margin(cells.margin),
      m_side(side),
      m_fontFamily(fontFamily) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(cells.left - kPad, cells.top - kPad, side * cells.pitch + 2 * kPad,
                side * cells.pitch + 2 * kPad);
    QWidget::show();
}

void MakerOverlay::showMarks(MakerMarks marks) {
    if (marks == m_marks) return;
    m_marks = std::move(marks);
    // Controls added after the overlay would lie over it.
    raise();
    update();
}

QRect MakerOverlay::cellBounds(int cell) const {
    return {kPad + (cell % m_side) * m_pitch, kPad + (cell / m_side) * m_pitch, m_pitch, m_pitch};
}

QRect MakerOverlay::cellFace(int cell) const {
    return cellBounds(cell).adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

void MakerOverlay::paintEvent(QPaintEvent* event) {
    (void)event;
    if (m_marks.empty() || m_pitch <= 0) return;
    QPainter p(this);
    // Outlines lie on the grid lines, clear of the values, and are wider than the lines.
    const int stroke = std::max(3, m_pitch / 8);
    const auto font = [this](double share) {
        QFont f(m_fontFamily);
        f.setPixelSize(std::max(8, static_cast<int>(m_pitch * share)));
        f.setBold(true);
        return f;
    };
    const auto value = [&](int cell, int v, const QColor& ink, const QColor& face) {
        const QRect r = cellFace(cell);
        p.fillRect(r, face);
        p.setPen(ink);
        p.drawText(r, Qt::AlignCenter, QString::number(v));
    };
    // The few cells a puzzle with no solution is blamed on stand out on any board size.
    const auto tint = [&](int cell, QColor colour) {
        colour.setAlpha(70);
        p.fillRect(cellFace(cell), colour);
    };

    if (!m_marks.solution.empty()) {
        p.setFont(font(0.6));
        for (int cell = 0; cell < static_cast<int>(m_marks.solution.size()); ++cell) {
            const bool given = cell < static_cast<int>(m_marks.givens.size()) &&
                               m_marks.givens[static_cast<std::size_t>(cell)] != 0;
            if (!given) {
                value(cell, m_marks.solution[static_cast<std::size_t>(cell)], kSolution,
                      kSolutionFace);
            }
        }
    } else {
        p.setFont(font(0.45));
        for (const ana::exact::Placement& at : m_marks.proposals) {
            value(at.cell, at.value, kProposal, kProposalFace);
        }
    }
    for (int cell : m_marks.suspects) tint(cell, kSuspect);
    for (int cell : m_marks.conflict) tint(cell, kConflict);

    const auto frame = [&](int cell, const QColor& colour, Qt::PenStyle style) {
        p.setPen(QPen(colour, stroke, style, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellBounds(cell));
    };
    // A corner's two arms on the grid lines, a third of the cell long.
    const auto brackets = [&](int cell, const QColor& colour) {
        const QRect r = cellBounds(cell);
        const int arm = std::max(stroke + 2, m_pitch / 3), h = stroke / 2;
        const int left = r.left() - h, top = r.top() - h;
        const int right = r.left() + m_pitch - h, bottom = r.top() + m_pitch - h;
        for (const int x : {left, right - arm + stroke}) {
            p.fillRect(QRect(x, top, arm, stroke), colour);
            p.fillRect(QRect(x, bottom, arm, stroke), colour);
        }
        for (const int y : {top, bottom - arm + stroke}) {
            p.fillRect(QRect(left, y, stroke, arm), colour);
            p.fillRect(QRect(right, y, stroke, arm), colour);
        }
    };
    const auto corners = [&](int cell, const QColor& colour) {
        const QRect r = cellFace(cell);
        const int leg = std::max(5, r.width() / 3);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QPoint tl = r.topLeft(), tr = r.topRight() + QPoint(1, 0);
        const QPoint bl = r.bottomLeft() + QPoint(0, 1), br = r.bottomRight() + QPoint(1, 1);
        p.drawPolygon(QPolygon({tl, tl + QPoint(leg, 0), tl + QPoint(0, leg)}));
        p.drawPolygon(QPolygon({tr, tr - QPoint(leg, 0), tr + QPoint(0, leg)}));
        p.drawPolygon(QPolygon({bl, bl + QPoint(leg, 0), bl - QPoint(0, leg)}));
        p.drawPolygon(QPolygon({br, br - QPoint(leg, 0), br - QPoint(0, leg)}));
    };

    for (int cell : m_marks.differing) frame(cell, kDiffering, Qt::SolidLine);
    for (int cell : m_marks.suspects) frame(cell, kSuspect, Qt::SolidLine);
    for (int cell : m_marks.uniqueSuspects) corners(cell, kUniqueSuspect);
    for (int cell : m_marks.conflict) frame(cell, kConflict, Qt::DashLine);
    for (int cell : m_marks.redundant) brackets(cell, kRedundant);
}

}  // namespace program_window
