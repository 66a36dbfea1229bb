#pragma once
// The colour programs' consistency check read step by step, with the candidate flags of
// the records set unit by unit and cell by cell, the box, diagonal and colour tables
// searched for the top cell, and the duplicate scans comparing members pairwise. The
// program's check works on value masks and must make exactly the same moves. The scans
// cover every unit in force, and under 偶数奇数 a value of the wrong parity is a clash.

#include <string>
#include <vector>

#include "colour/analysis_run.h"

namespace ana::testing {

template <class V>
struct PlainColour {
    using M = ColourModel<V>;
    static constexpr int n = V::kSide;

    static bool boxOn(const M& m) { return m.boxOption; }
    static bool diagonalOn(const M& m) { return m.diagonalOption; }
    static bool regionsOn(const M& m) { return hasColourRegions(m.genre); }
    static bool parityOn(const M& m) { return m.genre == Genre::EvenOdd; }

    static std::vector<CellRef> boxCells(const M& m, int b) {
        std::vector<CellRef> cells;
        for (int j = 1; j <= n; ++j) {
            const int code = m.boxMember(b, j);
            cells.push_back(CellRef{static_cast<int8_t>(M::codeColumn(code)),
                                    static_cast<int8_t>(M::codeRow(code))});
        }
        return cells;
    }
    static std::vector<CellRef> diagonalCells(int d) {
        std::vector<CellRef> cells;
        for (int r = 1; r <= n; ++r) {
            cells.push_back(
                CellRef{static_cast<int8_t>(d == 1 ? r : n + 1 - r), static_cast<int8_t>(r)});
        }
        return cells;
    }
    static bool holds(const std::vector<CellRef>& cells, int c, int r) {
        for (const CellRef& x : cells) {
            if (x.column == c && x.row == r) return true;
        }
        return false;
    }
    static bool clashIn(const M& m, const std::vector<CellRef>& cells, int c, int r, int v) {
        for (const CellRef& x : cells) {
            if ((x.column != c || x.row != r) && m.at(x.column, x.row, m.workingSlot) == v) {
                return true;
            }
        }
        return false;
    }

    // Steps 4 and 5: the top cell's row and column, its box, the first diagonal through
    // it, the colour list that holds it; and its parity.
    static bool topClash(const M& m, int r, int c, int v) {
        for (int i = 1; i <= n; ++i) {
            if (i != c && m.at(i, r, m.workingSlot) == v) return true;
            if (i != r && m.at(c, i, m.workingSlot) == v) return true;
        }
        if (boxOn(m)) {
            for (int b = 1; b <= n; ++b) {
                const auto cells = boxCells(m, b);
                if (holds(cells, c, r)) {
                    if (clashIn(m, cells, c, r, v)) return true;
                    break;
                }
            }
        }
        if (diagonalOn(m)) {
            for (int d = 1; d <= 2; ++d) {
                const auto cells = diagonalCells(d);
                if (holds(cells, c, r)) {
                    if (clashIn(m, cells, c, r, v)) return true;
                    break;
                }
            }
        }
        if (regionsOn(m)) {
            for (int k = 1; k <= n; ++k) {
                const auto& cells = m.colourTable[k - 1];
                if (holds(cells, c, r)) {
                    if (clashIn(m, cells, c, r, v)) return true;
                    break;
                }
            }
        }
        return parityOn(m) && m.breaksParity(c, r, v);
    }

    static void markCells(M& m, const std::vector<CellRef>& cells) {
        for (const CellRef& a : cells) {
            const int v = m.at(a.column, a.row, m.workingSlot);
            if (v < 1 || v > n) continue;
            for (const CellRef& b : cells) m.at(b.column, b.row, v) = 1;
        }
    }
    static std::vector<CellRef> line(bool row, int i) {
        std::vector<CellRef> cells;
        for (int k = 1; k <= n; ++k) {
            cells.push_back(row ? CellRef{static_cast<int8_t>(k), static_cast<int8_t>(i)}
                                : CellRef{static_cast<int8_t>(i), static_cast<int8_t>(k)});
        }
        return cells;
    }

    static bool open(const M& m, const CellRef& x, int v) {
        return m.at(x.column, x.row, v) != 1 && m.at(x.column, x.row, m.workingSlot) == 0;
    }

    // ana12c: hidden singles, then pointing, on the flags of rows, columns and boxes.
    static void boxTechniques(M& m) {
        const int bands = n / V::kBoxHeight, stacks = n / V::kBoxWidth;
        for (int v = 1; v <= n; ++v) {
            for (int i = 1; i <= bands; ++i) {
                for (int j = 1; j <= stacks; ++j) {
                    std::vector<CellRef> openCells;
                    for (int r = V::kBoxHeight * (i - 1) + 1; r <= V::kBoxHeight * i; ++r) {
                        for (int c = V::kBoxWidth * (j - 1) + 1; c <= V::kBoxWidth * j; ++c) {
                            const CellRef x{static_cast<int8_t>(c), static_cast<int8_t>(r)};
                            if (open(m, x, v)) openCells.push_back(x);
                        }
                    }
                    if (openCells.size() == 1) {
                        m.at(openCells[0].column, openCells[0].row, m.workingSlot) =
                            static_cast<int16_t>(v);
                        m.changedFlag = Change::Again;
                    }
                }
            }
        }
        for (int v = 1; v <= n; ++v) {
            for (int i = 1; i <= bands; ++i) {
                for (int j = 1; j <= stacks; ++j) {
                    std::vector<CellRef> o;
                    for (int r = V::kBoxHeight * (i - 1) + 1; r <= V::kBoxHeight * i; ++r) {
                        for (int c = V::kBoxWidth * (j - 1) + 1; c <= V::kBoxWidth * j; ++c) {
                            const CellRef x{static_cast<int8_t>(c), static_cast<int8_t>(r)};
                            if (open(m, x, v)) o.push_back(x);
                        }
                    }
                    if (o.size() != 2 && o.size() != 3) continue;
                    bool sameRow = true, sameColumn = true;
                    for (const CellRef& x : o) {
                        sameRow = sameRow && x.row == o[0].row;
                        sameColumn = sameColumn && x.column == o[0].column;
                    }
                    if (sameRow) {
                        for (int k = 1; k <= n; ++k) m.at(k, o[0].row, v) = 1;
                    } else if (sameColumn) {
                        for (int k = 1; k <= n; ++k) m.at(o[0].column, k, v) = 1;
                    } else {
                        continue;
                    }
                    for (const CellRef& x : o) m.at(x.column, x.row, v) = 0;
                }
            }
        }
    }

    static int countFlags(const M& m, int c, int r, int from, int step) {
        int count = 0;
        for (int v = from; v <= n; v += step) count += m.at(c, r, v) == 1;
        return count;
    }
    static int firstOpen(const M& m, int c, int r, int from, int step) {
        for (int v = from; v <= n; v += step) {
            if (m.at(c, r, v) != 1) return v;
        }
        return 0;
    }

    // Step 7: flags from nothing, unit by unit, then the singles.
    static void recomputeAndFill(M& m) {
        m.clearUpTo(n);
        for (int i = 1; i <= n; ++i) {
            markCells(m, line(true, i));
            markCells(m, line(false, i));
        }
        if (boxOn(m)) {
            for (int b = 1; b <= n; ++b) markCells(m, boxCells(m, b));
            if (V::kProgram.boxTechniques) boxTechniques(m);
        }
        if (diagonalOn(m)) {
            markCells(m, diagonalCells(1));
            markCells(m, diagonalCells(2));
        }
        if (regionsOn(m)) {
            for (int k = 1; k <= n; ++k) markCells(m, m.colourTable[k - 1]);
        }
        m.filledCount = 0;
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                int16_t& cell = m.at(c, r, m.workingSlot);
                if (cell == 0) {
                    if (parityOn(m)) {
                        const int evens = n / 2, odds = n - n / 2;
                        if (m.colourAt(c, r) == 1 && countFlags(m, c, r, 2, 2) == evens - 1) {
                            cell = static_cast<int16_t>(firstOpen(m, c, r, 2, 2));
                            m.changedFlag = Change::Again;
                        } else if (m.colourAt(c, r) == 0 &&
                                   countFlags(m, c, r, 1, 2) == odds - 1) {
                            cell = static_cast<int16_t>(firstOpen(m, c, r, 1, 2));
                            m.changedFlag = Change::Again;
                        }
                    } else if (countFlags(m, c, r, 1, 1) == n - 1) {
                        cell = static_cast<int16_t>(firstOpen(m, c, r, 1, 1));
                        m.changedFlag = Change::Again;
                    }
                }
                if (cell != 0) ++m.filledCount;
            }
        }
    }

    static bool pairRepeat(const M& m, const std::vector<CellRef>& cells) {
        for (size_t a = 0; a < cells.size(); ++a) {
            for (size_t b = a + 1; b < cells.size(); ++b) {
                const int va = m.at(cells[a].column, cells[a].row, m.workingSlot);
                if (va != 0 && va == m.at(cells[b].column, cells[b].row, m.workingSlot)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Step 8 over every unit in force, and the parity of every cell.
    static bool scan(const M& m) {
        if (diagonalOn(m) && (pairRepeat(m, diagonalCells(1)) || pairRepeat(m, diagonalCells(2)))) {
            return true;
        }
        if (regionsOn(m)) {
            for (int k = 1; k <= n; ++k) {
                if (pairRepeat(m, m.colourTable[k - 1])) return true;
            }
        }
        if (boxOn(m)) {
            for (int b = 1; b <= n; ++b) {
                if (pairRepeat(m, boxCells(m, b))) return true;
            }
        }
        for (int i = 1; i <= n; ++i) {
            if (pairRepeat(m, line(true, i)) || pairRepeat(m, line(false, i))) return true;
        }
        if (parityOn(m)) {
            for (int r = 1; r <= n; ++r) {
                for (int c = 1; c <= n; ++c) {
                    const int v = m.at(c, r, m.workingSlot);
                    if (v != 0 && m.breaksParity(c, r, v)) return true;
                }
            }
        }
        return false;
    }
};

template <class V>
void plainColourCheck(ColourModel<V>& m, Canvas& canvas) {
    using P = PlainColour<V>;
    using E = StackEntry<V>;
    m.advancedFlag = 0;
    for (;;) {
        if (m.stackTop < 2 || m.advancedFlag == 1) return;
        const int32_t top = m.stack[m.stackTop];
        const int r = E::row(top), c = E::column(top), v = E::value(top);
        m.at(c, r, m.workingSlot) = static_cast<int16_t>(v);
        bool clash = P::topClash(m, r, c, v);
        if (!clash) {
            P::recomputeAndFill(m);
            clash = P::scan(m);
        }
        if (clash) {
            if (v == V::kSide) {
                backtrack(m);
            } else {
                nextValue(m);
            }
            continue;
        }
        m.outcomeState = Outcome::Proceeds;
        if (m.filledCount < V::kSide * V::kSide) return;
        ++m.solutionCount;
        mergeSolution(m);
        if (V::kSide == 9) canvas.setFontSize(15);
        canvas.textOut(20, 410, "仮定法" + std::to_string(m.solutionCount) + "回目");
        const bool belowCap = V::kSide == 9 ? m.solutionCount < 99 : m.solutionCount <= 99;
        if (belowCap) {
            if (m.solutionCount >= 2) canvas.setLabel(3, "赤色はＮＧ：青・緑はＯＫ");
            if (E::value(m.stack[m.stackTop]) == V::kSide) {
                backtrack(m);
            } else {
                nextValue(m);
            }
            return;
        }
        canvas.setLabel(4, "多数解の為打ち切り");
        canvas.setLabel(3, "仮定数" + std::to_string(colour::assumptionCount(m)));
        m.outcomeState = Outcome::Stopped;
        return;
    }
}

}  // namespace ana::testing
