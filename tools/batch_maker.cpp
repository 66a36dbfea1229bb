// The puzzle maker's answers inside the exact verdict's object: where the solutions of a
// puzzle with several differ (always), and, when asked, the givens that would make it
// unique, the givens a unique puzzle does not need, and the givens to suspect in one with
// no solution. Each question is asked only of the puzzles it is about, as the verdict
// counted them. Cells go out as [row,column] from 1, as a reader of the board counts them.

#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "exact/maker.h"

namespace anabatch {
namespace {

// Marks in the rows of "differ": the cell's value differs between solutions, or not.
constexpr char kDiffers = '*';
constexpr char kSame = '.';

// "row,column" of a cell, both from 1.
std::string position(int cell, int side) {
    return std::to_string(cell / side + 1) + "," + std::to_string(cell % side + 1);
}

// [[row,column],...]
std::string positions(const std::vector<int>& cells, int side) {
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out += (i ? ",[" : "[") + position(cells[i], side) + "]";
    }
    return out + "]";
}

// Each question has what --max-seconds left of the line, else a bound of its own.
ana::exact::MakerLimits makerLimits(const Options& o, const Deadline& deadline) {
    ana::exact::MakerLimits limits;
    limits.cap = o.exactCap;
    if (o.maxSeconds > 0) limits.seconds = deadline.remaining();
    return limits;
}

// [[row,column,n],...]: each item's cell with a number of its own.
template <class Item>
std::string numbered(const std::vector<Item>& items, int side, int Item::*number) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ",[" : "[") + position(items[i].cell, side) + "," +
               std::to_string(items[i].*number) + "]";
    }
    return out + "]";
}

}  // namespace

std::string makerFields(const ana::exact::Puzzle& puzzle, const ana::exact::Verdict& v,
                        const Options& o, const Deadline& deadline) {
    if (!v.decided) return {};
    const int side = puzzle.side;
    std::ostringstream out;
    ana::exact::Differ d;
    if (v.solutions >= 2) {
        d = ana::exact::differingCells(puzzle, makerLimits(o, deadline));
        out << ",\"differ\":";
        if (d.decided) {
            std::string marks(static_cast<std::size_t>(side * side), kSame);
            for (int c : d.cells) marks[static_cast<std::size_t>(c)] = kDiffers;
            out << jsonRows(marks, side);
        } else {
            out << "null";
        }
    }
    if (o.suggest && v.solutions >= 2) {
        const ana::exact::Suggestion s =
            ana::exact::suggestGivens(puzzle, makerLimits(o, deadline), d.decided ? &d : nullptr);
        out << ",\"suggest\":";
        if (s.decided) {
            out << numbered(s.placements, side, &ana::exact::Placement::value);
            // Only where the bound cut the leaving out short, so lines stay as they were.
            if (!s.minimal) out << ",\"suggest_minimal\":false";
        } else {
            out << "null";
        }
    }
    if (o.redundant && v.solutions == 1) {
        const ana::exact::Redundant r =
            ana::exact::redundantGivens(puzzle, makerLimits(o, deadline));
        out << ",\"redundant\":";
        out << (r.decided ? positions(r.cells, side) : "null");
    }
    if (o.conflict && v.solutions == 0) {
        const ana::exact::Conflict c =
            ana::exact::conflictingGivens(puzzle, makerLimits(o, deadline));
        if (c.decided) {
            out << ",\"suspects\":" << numbered(c.suspects, side, &ana::exact::Suspect::solutions)
                << ",\"conflict\":";
            if (c.conflictDecided) {
                out << positions(c.conflict, side);
                if (!c.conflictMinimal) out << ",\"conflict_minimal\":false";
            } else {
                out << "null";
            }
        } else {
            out << ",\"suspects\":null,\"conflict\":null";
        }
    }
    return out.str();
}

}  // namespace anabatch
