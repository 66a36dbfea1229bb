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
    setGeometry(cells.left, cells.top, side * cells.pitch, side * cells.pitch);
    QWidget::show();
}

void MakerOverlay::showMarks(MakerMarks marks) {
    if (marks == m_marks) return;
    m_marks = std::move(marks);
    // Controls added after the overlay would lie over it.
    raise();
    update();
}

QRect MakerOverlay::cellRect(int cell) const {
    const int size = m_pitch - 2 * m_margin;
    return {(cell % m_side) * m_pitch + m_margin, (cell / m_side) * m_pitch + m_margin, size, size};
}

void MakerOverlay::paintEvent(QPaintEvent* event) {
    (void)event;
    if (m_marks.empty() || m_pitch <= 0) return;
    QPainter p(this);
    const int stroke = std::max(2, m_pitch / 10);
    const auto font = [this](double share) {
        QFont f(m_fontFamily);
        f.setPixelSize(std::max(8, static_cast<int>(m_pitch * share)));
        f.setBold(true);
        return f;
    };
    const auto value = [&](int cell, int v, const QColor& ink, const QColor& face) {
        const QRect r = cellRect(cell);
        p.fillRect(r, face);
        p.setPen(ink);
        p.drawText(r, Qt::AlignCenter, QString::number(v));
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

    const auto frame = [&](int cell, const QColor& colour, Qt::PenStyle style) {
        QPen pen(colour, stroke, style, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const int in = stroke / 2;
        p.drawRect(cellRect(cell).adjusted(in, in, -(stroke - in), -(stroke - in)));
    };
    // A corner's two arms, a third of the cell long, at each of the four corners.
    const auto brackets = [&](int cell, const QColor& colour) {
        const QRect r = cellRect(cell);
        const int arm = std::max(stroke + 2, r.width() / 3);
        for (const QPoint& corner : {r.topLeft(), QPoint(r.right() - arm + 1, r.top()),
                                     QPoint(r.left(), r.bottom() - stroke + 1),
                                     QPoint(r.right() - arm + 1, r.bottom() - stroke + 1)}) {
            p.fillRect(QRect(corner, QSize(arm, stroke)), colour);
        }
        for (const QPoint& corner : {r.topLeft(), QPoint(r.left(), r.bottom() - arm + 1),
                                     QPoint(r.right() - stroke + 1, r.top()),
                                     QPoint(r.right() - stroke + 1, r.bottom() - arm + 1)}) {
            p.fillRect(QRect(corner, QSize(stroke, arm)), colour);
        }
    };
    const auto corners = [&](int cell, const QColor& colour) {
        const QRect r = cellRect(cell);
        const int leg = std::max(4, r.width() / 3);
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
