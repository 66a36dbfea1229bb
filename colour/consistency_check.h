#pragma once
// The colour programs' consistency check on value masks: the newest assumption against
// its units, then a fill and a scan of the whole board, with ana12c's box techniques. The
// check keeps its own copy of the working layer between checks (check_memory.h).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "colour/board_view.h"
#include "colour/check_memory.h"
#include "colour/propagation.h"
#include "core/assumption_stack.h"
#include "core/canvas.h"
#include "core/hardware.h"
#include "core/outcome.h"
#include "core/search.h"

namespace ana::colour {

namespace text {
inline constexpr const char* kSeveralAnswers = "赤色はＮＧ：青・緑はＯＫ";
}  // namespace text

// The first four assumed values as decimal digits; in ana12c a value of 10..12 adds two
// digits' worth (12, 3, 10, 5 read 12405).
template <class V>
long long assumptionCount(const ColourModel<V>& m) {
    using E = StackEntry<V>;
    long long count = 0;
    for (int k = 2; k <= 5; ++k) count = count * 10 + E::value(m.stack[k]);
    return count;
}
namespace detail {

// The top cell against the units in force that hold it: its row and column, its box,
// the first diagonal through it (main before anti) and its colour region; and its parity.
template <class V>
bool topCellClashes(const ColourModel<V>& m, const Rules& rules, int r, int c, int v) {
    using U = RegionUnits<V>;
    const int w = m.workingSlot;
    bool diagonalTested = false;
    for (const int16_t u : m.units.unitsOf(c, r)) {
        const UnitKind kind = U::kindOf(u);
        if (!(kind & rules.units)) continue;
        if (kind == kDiagonalUnits) {
            // ana9c's centre lies on both; its anti-diagonal is left to the duplicate scan.
            if (diagonalTested) continue;
            diagonalTested = true;
        }
        for (const CellRef& o : m.units.members(u)) {
            if ((o.column != c || o.row != r) && m.at(o.column, o.row, w) == v) return true;
        }
    }
    return rules.parity && m.breaksParity(c, r, v);
}

// The cells row by row, from 0.
template <class V>
constexpr int cellIndex(int column, int row) {
    return (row - 1) * V::kSide + column - 1;
}

// A cell of the kept layer takes a value (0: none); the counts of its units follow.
template <class V>
inline void setCell(CheckMemory<V>& k, int i, int v) {
    typename CheckMemory<V>::Layer& l = k.layer;
    const int old = l.value[i];
    if (old == v) return;
    const uint64_t cellBit = uint64_t{1} << (i % 64);
    const int units = k.unitCount[i];
    if (old != 0) {
        for (int s = 0; s < units; ++s) {
            const int u = k.unitsOf[i][s];
            const int left = --l.count[u][old];
            l.repeats[k.kindsOf[i][s]] -= left == 1;
            l.used[u] &= ~(uint32_t{left == 0} << old);
            k.lostSinceBelow |= uint64_t{left == 0} << u;
            if constexpr (V::kProgram.boxTechniques) {
                l.staleOpen[old] |= left == 0 ? k.unitBoxes[u] : 0;
            }
        }
        l.wrongParity -= static_cast<int>(k.wrongValues[i] >> old & 1);
        --l.filled;
    } else {
        l.empty[i / 64] &= ~cellBit;
    }
    if (v != 0) {
        for (int s = 0; s < units; ++s) {
            const int u = k.unitsOf[i][s];
            const int held = ++l.count[u][v];
            l.repeats[k.kindsOf[i][s]] += held == 2;
            l.used[u] |= 1u << v;
            k.gainedUnits |= uint64_t{held == 1} << u;
            if constexpr (V::kProgram.boxTechniques) {
                l.staleOpen[v] |= held == 1 ? k.unitBoxes[u] : 0;
            }
        }
        l.wrongParity += static_cast<int>(k.wrongValues[i] >> v & 1);
        ++l.filled;
    } else {
        l.empty[i / 64] |= cellBit;
        k.changedCells[i / 64] |= cellBit;
    }
    if constexpr (V::kProgram.boxTechniques) {
        if ((old == 0) != (v == 0)) {
            l.emptyInBox[k.boxOf[i]] ^= static_cast<uint16_t>(1u << k.memberOf[i]);
        }
    }
    l.value[i] = static_cast<uint8_t>(v);
}

// The cells of a box (band order) that its rows, columns and the box itself leave open
// for a value, empty or not.
template <class V>
uint16_t openCellsOf(const CheckMemory<V>& k, int v, int b) {
    constexpr int n = V::kSide, h = V::kBoxHeight, w = V::kBoxWidth, stacks = n / w;
    const auto& used = k.layer.used;
    if (used[k.boxUnit[b]] >> v & 1) return 0;
    auto cells = static_cast<uint16_t>((1u << n) - 1);
    const int top = b / stacks * h, left = b % stacks * w;
    constexpr uint16_t kRowBits = (1u << w) - 1;
    for (int t = 0; t < h; ++t) {
        if (used[Units<V>::row(top + t + 1)] >> v & 1) {
            cells &= static_cast<uint16_t>(~(kRowBits << (t * w)));
        }
    }
    uint16_t columnBits = 0;
    for (int t = 0; t < h; ++t) columnBits |= static_cast<uint16_t>(1u << (t * w));
    for (int t = 0; t < w; ++t) {
        if (used[Units<V>::column(left + t + 1)] >> v & 1) {
            cells &= static_cast<uint16_t>(~(columnBits << t));
        }
    }
    return cells;
}

template <class V>
void markEveryCellChanged(CheckMemory<V>& k) {
    k.changedCells.fill(0);
    for (int i = 0; i < CheckMemory<V>::kCells; ++i) {
        k.changedCells[i / 64] |= uint64_t{1} << (i % 64);
    }
}

// The first check of a search: the cells' units and parities, the box tables, the base
// and working layers read from the records.
template <class V>
void syncMemory(ColourModel<V>& m) {
    using K = CheckMemory<V>;
    constexpr int n = V::kSide;
    K& k = m.checkMemory;
    k.layer = typename K::Layer{};
    k.base.fill(0);
    for (auto& cells : k.unitCells) cells.fill(0);
    for (int i = 0; i < K::kCells; ++i) {
        const int c = i % n + 1, r = i / n + 1;
        const auto units = m.units.unitsOf(c, r);
        k.unitCount[i] = static_cast<uint8_t>(units.size());
        for (size_t s = 0; s < units.size(); ++s) {
            k.unitsOf[i][s] = static_cast<uint8_t>(units[s]);
            k.kindsOf[i][s] = static_cast<uint8_t>(
                std::countr_zero(static_cast<unsigned>(RegionUnits<V>::kindOf(units[s]))));
            k.unitCells[units[s]][i / 64] |= uint64_t{1} << (i % 64);
        }
        const int p = m.parityTable[i];
        k.parityValues[i] = p == 2 ? kEvenValues<V> : p == 1 ? kOddValues<V> : 0;
        k.wrongValues[i] = p == 2 ? 0xAAAAu : p == 1 ? 0x5554u : 0;  // odd, even values
        k.base[i] = static_cast<uint8_t>(m.at(c, r, m.baseSlot));
        k.layer.empty[i / 64] |= uint64_t{1} << (i % 64);
    }
    constexpr int bands = n / V::kBoxHeight, stacks = n / V::kBoxWidth;
    for (int i = 0; i < bands; ++i) {
        for (int j = 0; j < stacks; ++j) {
            const int b = i * stacks + j;
            const auto members = m.units.memberIndices(Units<V>::box(j * bands + i + 1));
            for (int s = 0; s < n; ++s) {
                k.boxMembers[b][s] = members[s];
                k.boxOf[members[s]] = static_cast<uint8_t>(b);
                k.memberOf[members[s]] = static_cast<uint8_t>(s);
            }
            k.boxUnit[b] = static_cast<uint8_t>(Units<V>::box(j * bands + i + 1));
        }
    }
    k.unitBoxes.fill(0);
    for (int b = 0; b < n; ++b) {
        const auto boxBit = static_cast<uint16_t>(1u << b);
        k.unitBoxes[k.boxUnit[b]] |= boxBit;
        for (int s = 0; s < n; ++s) {
            const int cell = k.boxMembers[b][s];
            k.unitBoxes[Units<V>::row(cell / n + 1)] |= boxBit;
            k.unitBoxes[Units<V>::column(cell % n + 1)] |= boxBit;
        }
    }
    k.layer.emptyInBox.fill(static_cast<uint16_t>((1u << n) - 1));
    k.layer.staleBoxes = static_cast<uint16_t>((1u << n) - 1);
    for (int i = 0; i < K::kCells; ++i) setCell(k, i, m.at(i % n + 1, i / n + 1, m.workingSlot));
    k.written = k.layer.value;
    k.belowValid = false;
    k.lostSinceBelow = 0;
    k.gainedUnits = 0;
    k.dead.fill(0);
    markEveryCellChanged(k);
    k.unitsKey = ~0u;
    k.synced = true;
}

// Per cell its units in force; with the box techniques, rows, columns and boxes first.
// Other settings make every cell worth a look for singles.
template <class V>
void forceTables(CheckMemory<V>& k, const Rules& rules) {
    using U = RegionUnits<V>;
    if (k.unitsKey == rules.units && k.boxTechniquesKey == rules.boxTechniques &&
        k.parityKey == rules.parity) {
        return;
    }
    k.unitsKey = rules.units;
    k.boxTechniquesKey = rules.boxTechniques;
    k.parityKey = rules.parity;
    markEveryCellChanged(k);
    k.unitsInForce = 0;
    for (int u = 1; u <= U::kCount; ++u) {
        if (U::kindOf(u) & rules.units) k.unitsInForce |= uint64_t{1} << u;
    }
    const unsigned early =
        rules.boxTechniques ? rules.units & (kRowUnits | kColumnUnits | kBoxUnits) : rules.units;
    for (int i = 0; i < CheckMemory<V>::kCells; ++i) {
        auto& places = k.forceUnits[i];
        places.fill(0);
        int first = 0, second = CheckMemory<V>::kForcePlaces / 2;
        for (int s = 0; s < k.unitCount[i]; ++s) {
            const int u = k.unitsOf[i][s];
            if (U::kindOf(u) & early) {
                places[first++] = static_cast<uint8_t>(u);
            } else if (U::kindOf(u) & rules.units) {
                places[second++] = static_cast<uint8_t>(u);
            }
        }
    }
}

// The records take the cells of the kept layer they do not hold yet.
template <class V>
void writeBack(ColourModel<V>& m) {
    using K = CheckMemory<V>;
    constexpr int n = V::kSide;
    K& k = m.checkMemory;
    for (int w = 0; w < K::kPadded; w += 8) {
        uint64_t now, then;
        std::memcpy(&now, &k.layer.value[w], 8);
        std::memcpy(&then, &k.written[w], 8);
        for (uint64_t differ = now ^ then; differ;) {
            const int byte = std::countr_zero(differ) / 8, i = w + byte;
            m.at(i % n + 1, i / n + 1, m.workingSlot) = k.layer.value[i];
            differ &= ~(uint64_t{0xFF} << (byte * 8));
        }
    }
    k.written = k.layer.value;
}

// The kept layer rebuilt as the base layer with every entry of the stack: the board of
// the entries below the top, kept from the last time they were the same, and the top.
template <class V>
void restartKept(ColourModel<V>& m) {
    using K = CheckMemory<V>;
    using E = StackEntry<V>;
    K& k = m.checkMemory;
    const int top = m.stackTop;
    if (k.belowValid && k.belowTop == top &&
        std::equal(&m.stack[2], &m.stack[top], &k.belowStack[2])) {
        // Units that lost a value since gain it back.
        k.gainedUnits |= k.lostSinceBelow;
        for (int w = 0; w < K::kWords; ++w)
            k.changedCells[w] |= k.below.empty[w] & ~k.layer.empty[w];
        k.layer = k.below;
        k.lostSinceBelow = 0;
    } else {
        std::array<uint8_t, K::kPadded> target = k.base;
        for (int s = 2; s < top; ++s) {
            const int32_t e = m.stack[s];
            target[cellIndex<V>(E::column(e), E::row(e))] = static_cast<uint8_t>(E::value(e));
        }
        for (int w = 0; w < K::kPadded; w += 8) {
            uint64_t now, then;
            std::memcpy(&now, &target[w], 8);
            std::memcpy(&then, &k.layer.value[w], 8);
            for (uint64_t differ = now ^ then; differ;) {
                const int byte = std::countr_zero(differ) / 8;
                setCell(k, w + byte, target[w + byte]);
                differ &= ~(uint64_t{0xFF} << (byte * 8));
            }
        }
        k.below = k.layer;
        k.lostSinceBelow = 0;
        k.belowTop = top;
        std::copy(&m.stack[2], &m.stack[top], &k.belowStack[2]);
        k.belowValid = true;
    }
    const int32_t e = m.stack[top];
    setCell(k, cellIndex<V>(E::column(e), E::row(e)), E::value(e));
}

// The move after a clash, as the stack's own but on the kept layer; the records get it
// when the check returns, or at once when a backtrack leaves the check.
template <class V>
void stepOnKept(ColourModel<V>& m) {
    const bool backtracks = StackEntry<V>::value(m.stack[m.stackTop]) == V::kSide;
    stepOnWith(m, [&] { restartKept(m); });
    if (backtracks) writeBack(m);
}

// The top cell against the units in force that hold it, as topCellClashes, on the counts.
template <class V>
bool topCellClashesKept(const CheckMemory<V>& k, const Rules& rules, int i, int v) {
    using U = RegionUnits<V>;
    bool diagonalTested = false;
    for (int s = 0; s < k.unitCount[i]; ++s) {
        const int u = k.unitsOf[i][s];
        const UnitKind kind = U::kindOf(u);
        if (!(kind & rules.units)) continue;
        if (kind == kDiagonalUnits) {
            if (diagonalTested) continue;
            diagonalTested = true;
        }
        if (k.layer.count[u][v] >= 2) return true;
    }
    return rules.parity && (k.wrongValues[i] >> v & 1) != 0;
}

// Steps 7 and 8 of the check on the kept layer: ana12c's box techniques on the values
// of rows, columns and boxes (hidden singles, then pointing, each value outermost, the
// boxes by row bands then column bands), the singles (which see no value placed in the
// same sweep), then the scan for repeats and parity faults, which the counts answer.
// True on a clash.
//
// Box techniques: a cell is open for v while empty with v not excluded. Each box keeps,
// per value, its open cells as bits (member j of a box is bit j). A hidden single changes
// nothing outside its own box, so its boxes may be taken one by one; pointing for a
// value acts on the boxes after it, so it runs in the given order.
template <class V>
ANA_HARDWARE_CLONES bool fillSinglesAndScan(ColourModel<V>& m, const Rules& rules) {
    using K = CheckMemory<V>;
    constexpr int n = V::kSide, w = V::kBoxWidth;
    constexpr int bands = n / V::kBoxHeight, stacks = n / V::kBoxWidth;
    K& k = m.checkMemory;
    uint8_t singleCell[K::kCells], singleValue[K::kCells];
    int singles = 0;
    // The values of the units in the given half of a cell's places (0, 1), or of all (2).
    auto excludedBy = [&k](int i, int half) {
        const auto& places = k.forceUnits[i];
        const auto& used = k.layer.used;
        const uint32_t first =
            used[places[0]] | used[places[1]] | used[places[2]] | used[places[3]];
        const uint32_t second =
            used[places[4]] | used[places[5]] | used[places[6]] | used[places[7]];
        return half == 0 ? first : half == 1 ? second : first | second;
    };
    auto single = [&](int i, uint32_t excluded) {
        uint32_t open = kAllValues<V> & ~excluded;
        if (rules.parity) open &= k.parityValues[i];
        k.dead[i / 64] |= uint64_t{open == 0} << (i % 64);
        if (open != 0 && (open & (open - 1)) == 0) {  // exactly one value left
            singleCell[singles] = static_cast<uint8_t>(i);
            singleValue[singles++] = static_cast<uint8_t>(std::countr_zero(open));
        }
    };
    typename K::Layer& l = k.layer;
    // The cells worth a look (check_memory.h); the box techniques look at every cell.
    typename K::CellBits look = k.changedCells;
    for (uint64_t units = k.gainedUnits & k.unitsInForce; units; units &= units - 1) {
        const auto& cells = k.unitCells[std::countr_zero(units)];
        for (int word = 0; word < K::kWords; ++word) look[word] |= cells[word];
    }
    for (int word = 0; word < K::kWords; ++word) look[word] |= k.dead[word];
    k.gainedUnits = 0;
    k.changedCells.fill(0);
    if (!rules.boxTechniques) {
        for (int word = 0; word < K::kWords; ++word) {
            look[word] &= l.empty[word];
            k.dead[word] &= ~look[word];
            for (uint64_t bits = look[word]; bits; bits &= bits - 1) {
                const int i = word * 64 + std::countr_zero(bits);
                single(i, excludedBy(i, 2));
            }
        }
    } else {
        // The kept open cells brought up to date, then taken as they stand: the hidden
        // singles and the pointing see none of the values placed here.
        for (int v = 1; v <= n; ++v) {
            for (unsigned boxes = l.staleOpen[v] | l.staleBoxes; boxes; boxes &= boxes - 1) {
                const int b = std::countr_zero(boxes);
                l.open[v][b] = openCellsOf(k, v, b);
            }
            l.staleOpen[v] = 0;
        }
        l.staleBoxes = 0;
        std::array<std::array<uint16_t, n>, n + 1> open = l.open;
        std::array<uint16_t, n> empty = l.emptyInBox;
        const std::array<uint32_t, K::kUnits + 1> early = l.used;
        uint32_t excluded[K::kCells]{};  // by pointing
        for (int b = 0; b < n; ++b) {
            for (int v = 1; v <= n; ++v) {
                const uint16_t cells = open[v][b] & empty[b];
                if (cells == 0 || (cells & (cells - 1)) != 0) continue;
                setCell(k, k.boxMembers[b][std::countr_zero(cells)], v);
                m.changedFlag = 2;
                empty[b] &= static_cast<uint16_t>(~cells);
            }
        }
        constexpr uint16_t kRowBits = (1u << w) - 1;
        uint16_t columnBits = 0;
        for (int r = 0; r < V::kBoxHeight; ++r) columnBits |= static_cast<uint16_t>(1u << (r * w));
        for (int v = 1; v <= n; ++v) {
            const uint32_t bit = 1u << v;
            for (int b = 0; b < n; ++b) {
                const uint16_t cells = open[v][b] & empty[b];
                const int count = std::popcount(static_cast<unsigned>(cells));
                if (count != 2 && count != 3) continue;
                const int first = std::countr_zero(cells);
                const uint16_t row = static_cast<uint16_t>(kRowBits << (first / w * w));
                const uint16_t column = static_cast<uint16_t>(columnBits << (first % w));
                const bool sameRow = (cells & row) == cells, sameColumn = (cells & column) == cells;
                if (!sameRow && !sameColumn) continue;
                // Exclude v along the line, but in the open cells themselves.
                const uint8_t at = k.boxMembers[b][first];
                const int lineFirst = sameRow ? at / n * n : at % n;
                const int step = sameRow ? 1 : n;
                for (int c = 0; c < n; ++c) excluded[lineFirst + c * step] |= bit;
                for (uint16_t o = cells; o; o &= o - 1) {
                    excluded[k.boxMembers[b][std::countr_zero(o)]] &= ~bit;
                }
                // The other boxes on the line lose the line's cells as open cells of v.
                const int band = b / stacks, stack = b % stacks;
                if (sameRow) {
                    for (int j = 0; j < stacks; ++j) {
                        if (j != stack) open[v][band * stacks + j] &= static_cast<uint16_t>(~row);
                    }
                } else {
                    for (int i = 0; i < bands; ++i) {
                        if (i != band)
                            open[v][i * stacks + stack] &= static_cast<uint16_t>(~column);
                    }
                }
            }
        }
        // The diagonals and colour regions see the hidden singles' values.
        for (int word = 0; word < K::kWords; ++word) {
            k.dead[word] &= ~l.empty[word];
            for (uint64_t bits = l.empty[word]; bits; bits &= bits - 1) {
                const int i = word * 64 + std::countr_zero(bits);
                const auto& places = k.forceUnits[i];
                const uint32_t rowsColumnsBoxes =
                    early[places[0]] | early[places[1]] | early[places[2]] | early[places[3]];
                single(i, rowsColumnsBoxes | excluded[i] | excludedBy(i, 1));
            }
        }
    }
    for (int s = 0; s < singles; ++s) setCell(k, singleCell[s], singleValue[s]);
    if (singles != 0) m.changedFlag = 2;
    m.filledCount = l.filled;
    for (int kind = 0; kind < K::kUnitKinds; ++kind) {
        if ((rules.units >> kind & 1) && l.repeats[kind] != 0) return true;
    }
    return rules.parity && l.wrongParity != 0;
}

// A complete board that stands: the counter is drawn, and the cap stops the run.
template <class V>
void countedSolution(ColourModel<V>& m, Canvas& canvas) {
    if constexpr (V::kProgram.counterSize != 0) canvas.setFontSize(V::kProgram.counterSize);
    canvas.setBrushColour(colour::kWhite);  // the status line, as the elapsed time
    canvas.textOut(ColourDrawing::kCounterX, ColourDrawing::kStatusY,
                   "仮定法" + std::to_string(m.solutionCount) + "回目");
    stepOnBelowCap(m, canvas, m.solutionCount < V::kProgram.solutionCap, text::kSeveralAnswers,
                   assumptionCount(m));
}

}  // namespace detail

// A check on the board read afresh, with the fill and scan given: the newest assumption
// against its units, then the fill and scan of the whole board; a clash steps on. The
// benchmark's reference check runs through it.
template <class V, class FillAndScan>
void checkWith(ColourModel<V>& m, Canvas& canvas, FillAndScan&& fillSinglesAndScan) {
    const Rules rules = readRules(m);
    checkNewestAssumption(
        m,
        [&](int r, int c, int v) {
            return detail::topCellClashes(m, rules, r, c, v) || fillSinglesAndScan(m, rules);
        },
        [&] { stepOn(m); }, [&] { detail::countedSolution(m, canvas); });
}

// The consistency check: the newest assumption against its units, then a fill and a scan
// of the whole board; a clash steps on. A complete board that stands is a solution. It
// runs on the kept layer, which the records get back before anything else reads them.
template <class V>
void consistencyCheck(ColourModel<V>& m, Canvas& canvas) {
    CheckMemory<V>& k = m.checkMemory;
    if (!k.synced) detail::syncMemory(m);
    const Rules rules = readRules(m);
    detail::forceTables(k, rules);
    checkNewestAssumption(
        m,
        [&](int r, int c, int v) {
            const int i = detail::cellIndex<V>(c, r);
            detail::setCell(k, i, v);
            k.written[static_cast<size_t>(i)] = static_cast<uint8_t>(v);  // the skeleton wrote it
            if (detail::topCellClashesKept(k, rules, i, v) ||
                detail::fillSinglesAndScan(m, rules)) {
                return true;
            }
            detail::writeBack(m);
            return false;
        },
        [&] { detail::stepOnKept(m); },
        [&] {
            detail::countedSolution(m, canvas);
            k.synced = false;  // the stack stepped on in the records
        });
}

}  // namespace ana::colour
