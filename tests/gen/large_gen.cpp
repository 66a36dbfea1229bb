// large_gen OUTDIR: writes the large-grid test puzzles (ana15.txt, ana16.txt,
// ana25.txt, ana28.txt) with fixed seeds, so every run gives the same files.
//
// Every label is computed by the small counter below, which shares no code
// with the analysers the data is meant to check; an independent opinion is
// the whole point. After writing, each file is read back and every line is
// counted again with a mirrored search order, so a bug that depends on the
// order of the search cannot pass silently.
//
// Line format: name:diag:puzzle:count:answer (see tests/data/large/README.md).

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<int>;  // row by row, 0 = empty
using Unit = std::vector<int>;   // cell indices

constexpr int kCap = 100;  // counting stops here; written as "100+"
constexpr std::uint32_t kSeed = 0x1a46e5u;

// The analysers use a weak search, so the puzzles must stay easy: a removal
// whose check needs more search nodes than these is simply undone. The easy
// budget admits little more than chains of forced cells.
constexpr long long kEasyBudget = 2000;
constexpr long long kHardBudget = 10000;
constexpr long long kCountBudget = 5000;  // counts up to 100, proofs of none
constexpr long long kLabelBudget = 2000000;

struct Shape {
    const char* name;
    int n;  // side
    int w;  // box width (columns)
    int h;  // box height (rows)
    int cells() const { return n * n; }
    int box(int r, int c) const { return (r / h) * (n / w) + c / w; }
};

// Own draws on top of the raw engine output: std::shuffle and the standard
// distributions differ between library vendors, and the files must not.
class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) {
            std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(below(i + 1))]);
        }
    }
    std::vector<int> permutation(int n) {
        std::vector<int> p(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) p[static_cast<std::size_t>(i)] = i;
        shuffle(p);
        return p;
    }

  private:
    std::mt19937 engine_;
};

char cellChar(int v) {
    if (v == 0) return '.';
    if (v <= 9) return static_cast<char>('0' + v);
    return static_cast<char>('a' + v - 10);
}

int charValue(char ch) {
    if (ch == '.') return 0;
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
    return -1;
}

std::string cellsText(const Cells& cells) {
    std::string s;
    for (int v : cells) s += cellChar(v);
    return s;
}

struct Units {
    std::vector<Unit> rows, cols, boxes, diags;
};

Units unitsOf(const Shape& s) {
    Units u;
    const auto n = static_cast<std::size_t>(s.n);
    u.rows.resize(n);
    u.cols.resize(n);
    u.boxes.resize(n);
    u.diags.resize(2);
    for (int r = 0; r < s.n; ++r) {
        for (int c = 0; c < s.n; ++c) {
            const int i = r * s.n + c;
            u.rows[static_cast<std::size_t>(r)].push_back(i);
            u.cols[static_cast<std::size_t>(c)].push_back(i);
            u.boxes[static_cast<std::size_t>(s.box(r, c))].push_back(i);
            if (r == c) u.diags[0].push_back(i);
            if (r + c == s.n - 1) u.diags[1].push_back(i);
        }
    }
    return u;
}

bool repeatFree(const Cells& g, const std::vector<Unit>& units) {
    for (const Unit& unit : units) {
        std::uint64_t seen = 0;
        for (int i : unit) {
            const int v = g[static_cast<std::size_t>(i)];
            if (v == 0) continue;
            if (seen & (std::uint64_t{1} << v)) return false;
            seen |= std::uint64_t{1} << v;
        }
    }
    return true;
}

bool isFull(const Cells& g) {
    return std::none_of(g.begin(), g.end(), [](int v) { return v == 0; });
}

// Full and every unit repeat-free: with N cells per unit that means each
// value exactly once.
bool validGrid(const Shape& s, bool diag, const Cells& g) {
    const Units u = unitsOf(s);
    if (static_cast<int>(g.size()) != s.cells() || !isFull(g)) return false;
    for (int v : g) {
        if (v < 1 || v > s.n) return false;
    }
    return repeatFree(g, u.rows) && repeatFree(g, u.cols) && repeatFree(g, u.boxes) &&
           (!diag || repeatFree(g, u.diags));
}

bool givensKept(const Cells& puzzle, const Cells& answer) {
    for (std::size_t i = 0; i < puzzle.size(); ++i) {
        if (puzzle[i] != 0 && puzzle[i] != answer[i]) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The counter: candidate bitmasks, fewest-candidates cell first, depth first.

struct Count {
    int solutions = 0;     // capped at the cap asked for
    bool finished = true;  // false when the node budget ran out first
    long long nodes = 0;
    Cells agreed;  // a cell keeps its value while every solution found agrees
};

class Counter {
  public:
    // mirrored: scan cells from the other end and try values high to low;
    // the counts must not depend on it, which the read-back check uses.
    Counter(const Shape& s, bool diag, bool mirrored = false) : s_(s), mirrored_(mirrored) {
        for (int r = 0; r < s.n; ++r) {
            for (int c = 0; c < s.n; ++c) {
                row_.push_back(r);
                col_.push_back(c);
                box_.push_back(s.box(r, c));
                main_.push_back(diag && r == c);
                anti_.push_back(diag && r + c == s.n - 1);
            }
        }
        full_ = s.n == 32 ? ~0u : (1u << s.n) - 1;
    }

    // valueOrder set: try values in random order (used to build grids).
    Count run(const Cells& givens, int cap, long long budget, Random* valueOrder = nullptr) {
        cap_ = cap;
        budget_ = budget;
        rng_ = valueOrder;
        result_ = Count{};
        const auto n = static_cast<std::size_t>(s_.n);
        rowUsed_.assign(n, 0);
        colUsed_.assign(n, 0);
        boxUsed_.assign(n, 0);
        mainUsed_ = antiUsed_ = 0;
        grid_.assign(static_cast<std::size_t>(s_.cells()), 0);
        empties_.clear();
        for (int i = 0; i < s_.cells(); ++i) {
            const int v = givens[static_cast<std::size_t>(i)];
            if (v == 0) {
                empties_.push_back(i);
                continue;
            }
            // Givens that clash leave nothing to search.
            if ((candidates(i) & bit(v)) == 0) return result_;
            place(i, v);
        }
        search(0);
        return result_;
    }

  private:
    static std::uint32_t bit(int v) { return 1u << (v - 1); }

    std::uint32_t candidates(int i) const {
        const auto k = static_cast<std::size_t>(i);
        std::uint32_t used = rowUsed_[static_cast<std::size_t>(row_[k])] |
                             colUsed_[static_cast<std::size_t>(col_[k])] |
                             boxUsed_[static_cast<std::size_t>(box_[k])];
        if (main_[k]) used |= mainUsed_;
        if (anti_[k]) used |= antiUsed_;
        return full_ & ~used;
    }

    void toggle(int i, int v) {
        const auto k = static_cast<std::size_t>(i);
        const std::uint32_t b = bit(v);
        rowUsed_[static_cast<std::size_t>(row_[k])] ^= b;
        colUsed_[static_cast<std::size_t>(col_[k])] ^= b;
        boxUsed_[static_cast<std::size_t>(box_[k])] ^= b;
        if (main_[k]) mainUsed_ ^= b;
        if (anti_[k]) antiUsed_ ^= b;
    }

    void place(int i, int v) {
        toggle(i, v);
        grid_[static_cast<std::size_t>(i)] = v;
    }

    void unplace(int i) {
        const auto k = static_cast<std::size_t>(i);
        toggle(i, grid_[k]);
        grid_[k] = 0;
    }

    bool stopped() const { return result_.solutions >= cap_ || !result_.finished; }

    void record() {
        if (result_.solutions == 0) {
            result_.agreed = grid_;
        } else {
            for (std::size_t i = 0; i < grid_.size(); ++i) {
                if (result_.agreed[i] != grid_[i]) result_.agreed[i] = 0;
            }
        }
        ++result_.solutions;
    }

    void search(std::size_t depth) {
        if (stopped()) return;
        if (++result_.nodes > budget_) {
            result_.finished = false;
            return;
        }
        const std::size_t m = empties_.size();
        if (depth == m) {
            record();
            return;
        }
        std::size_t best = m;
        int bestCount = 64;
        std::uint32_t bestMask = 0;
        for (std::size_t k = 0; k < m - depth; ++k) {
            const std::size_t pos = mirrored_ ? m - 1 - k : depth + k;
            const std::uint32_t mask = candidates(empties_[pos]);
            const int count = std::popcount(mask);
            if (count < bestCount) {
                best = pos;
                bestCount = count;
                bestMask = mask;
                if (count <= 1) break;
            }
        }
        if (bestCount == 0) return;
        std::swap(empties_[depth], empties_[best]);
        const int cell = empties_[depth];
        std::vector<int> values;
        for (std::uint32_t mask = bestMask; mask != 0; mask &= mask - 1) {
            values.push_back(std::countr_zero(mask) + 1);
        }
        if (mirrored_) std::reverse(values.begin(), values.end());
        if (rng_ != nullptr) rng_->shuffle(values);
        for (int v : values) {
            place(cell, v);
            search(depth + 1);
            unplace(cell);
            if (stopped()) break;
        }
        std::swap(empties_[depth], empties_[best]);
    }

    const Shape& s_;
    bool mirrored_;
    std::vector<int> row_, col_, box_;
    std::vector<bool> main_, anti_;
    std::vector<std::uint32_t> rowUsed_, colUsed_, boxUsed_;
    std::uint32_t mainUsed_ = 0, antiUsed_ = 0, full_ = 0;
    Cells grid_;
    std::vector<int> empties_;
    int cap_ = 1;
    long long budget_ = 0;
    Random* rng_ = nullptr;
    Count result_;
};

// ---------------------------------------------------------------------------
// Grids and puzzles.

struct Failure {
    std::string what;
};

[[noreturn]] void fail(const std::string& what) { throw Failure{what}; }

class Maker {
  public:
    Maker(const Shape& s, Random& rng) : s_(s), rng_(rng), units_(unitsOf(s)) {}

    // A shifted pattern relabelled and shuffled by the moves that keep rows,
    // columns and boxes intact.
    Cells randomGrid() {
        const int n = s_.n, w = s_.w, h = s_.h;
        const std::vector<int> symbols = rng_.permutation(n);
        const std::vector<int> rowOf = lineOrder(n / h, h);
        const std::vector<int> colOf = lineOrder(n / w, w);
        Cells g(static_cast<std::size_t>(s_.cells()));
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int pr = rowOf[static_cast<std::size_t>(r)];
                const int pc = colOf[static_cast<std::size_t>(c)];
                const int pattern = (w * (pr % h) + pr / h + pc) % n;
                g[static_cast<std::size_t>(r * n + c)] =
                    symbols[static_cast<std::size_t>(pattern)] + 1;
            }
        }
        if (!validGrid(s_, false, g)) fail(std::string(s_.name) + ": shuffled grid is not valid");
        return g;
    }

    // Row and column moves would break the diagonals, so each grid comes from
    // its own randomized search instead.
    Cells randomDiagGrid() {
        Counter counter(s_, true);
        const Cells empty(static_cast<std::size_t>(s_.cells()), 0);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const Count c = counter.run(empty, 1, 200000, &rng_);
            if (c.finished && c.solutions == 1) {
                if (!validGrid(s_, true, c.agreed)) fail("diagonal grid is not valid");
                return c.agreed;
            }
        }
        fail("no diagonal grid found");
    }

    Count count(const Cells& puzzle, bool diag, int cap, long long budget) {
        // How hard a puzzle is for this search depends a lot on which cell wins
        // a tie, so a count only counts as quick when both search orders agree
        // within the budget; the files then hold up under other solvers too.
        Count c = Counter(s_, diag).run(puzzle, cap, budget);
        if (!c.finished) return c;
        const Count m = Counter(s_, diag, true).run(puzzle, cap, budget);
        if (!m.finished || m.solutions != c.solutions) c.finished = false;
        return c;
    }

    bool provenUnique(const Cells& puzzle, bool diag, long long budget) {
        const Count c = count(puzzle, diag, 2, budget);
        return c.finished && c.solutions == 1;
    }

    int emptyTarget(double share) const { return static_cast<int>(share * s_.cells() + 0.5); }

    // Empties cells of a full grid in random order, keeping a removal only
    // when the counter quickly finds at most hi solutions; done once the target
    // share is empty and there are at least lo solutions. The target is where
    // digging stops, not a minimal puzzle, so the results stay easy. Digging
    // from the full grid, rather than loosening a finished unique puzzle, keeps
    // the freedom in a few places the search settles cheaply. Returns nothing
    // when fewer than the floor's share of cells could be emptied.
    Cells dig(const Cells& solution, bool diag, double share, double floor, int lo, int hi,
              long long budget) {
        const int target = emptyTarget(share);
        const int cap = std::min(hi + 1, kCap);
        Cells p = solution;
        int empty = 0;
        int solutions = 1;
        for (int i : rng_.permutation(s_.cells())) {
            if (empty >= target && solutions >= lo) break;
            const auto k = static_cast<std::size_t>(i);
            const int keep = p[k];
            p[k] = 0;
            const Count c = count(p, diag, cap, budget);
            if (c.finished && c.solutions <= hi) {
                ++empty;
                solutions = c.solutions;
            } else {
                p[k] = keep;
            }
        }
        return empty >= emptyTarget(floor) && solutions >= lo ? p : Cells{};
    }

    Cells uniquePuzzle(double share, bool diag = false) {
        return uniquePuzzle(share, share, kEasyBudget, diag);
    }

    Cells uniquePuzzle(double share, double floor, long long budget, bool diag = false) {
        return puzzle(share, floor, 1, 1, budget, diag);
    }

    // [lo, hi] solutions; hi = kCap asks for at least 100.
    Cells loose(double share, int lo, int hi) {
        return puzzle(share, share, lo, hi, kCountBudget, false);
    }

    Cells puzzle(double share, double floor, int lo, int hi, long long budget, bool diag) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const Cells g = diag ? randomDiagGrid() : randomGrid();
            Cells p = dig(g, diag, share, floor, lo, hi, budget);
            if (!p.empty()) return p;
        }
        fail(std::string(s_.name) + ": no puzzle with " + std::to_string(lo) + ".." +
             std::to_string(hi) + " solutions at the wanted empty share");
    }

    std::vector<int> givenCells(const Cells& p) {
        std::vector<int> cells;
        for (int i = 0; i < s_.cells(); ++i) {
            if (p[static_cast<std::size_t>(i)] != 0) cells.push_back(i);
        }
        rng_.shuffle(cells);
        return cells;
    }

    // An empty cell gets a value already given in its row.
    Cells noneClash(double share) {
        Cells p = uniquePuzzle(share);
        std::vector<int> empties;
        for (int i = 0; i < s_.cells(); ++i) {
            if (p[static_cast<std::size_t>(i)] == 0) empties.push_back(i);
        }
        const int cell =
            empties[static_cast<std::size_t>(rng_.below(static_cast<int>(empties.size())))];
        std::vector<int> rowValues;
        for (int i : units_.rows[static_cast<std::size_t>(cell / s_.n)]) {
            if (p[static_cast<std::size_t>(i)] != 0)
                rowValues.push_back(p[static_cast<std::size_t>(i)]);
        }
        p[static_cast<std::size_t>(cell)] =
            rowValues[static_cast<std::size_t>(rng_.below(static_cast<int>(rowValues.size())))];
        if (repeatFree(p, units_.rows)) fail("clash puzzle has no row clash");
        return p;
    }

    // One given changed to a value its row, column and box do not show, kept
    // when the counter quickly proves there is no solution.
    Cells noneDeep(double share) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Cells p = uniquePuzzle(share);
            for (int i : givenCells(p)) {
                const auto k = static_cast<std::size_t>(i);
                const int keep = p[k];
                p[k] = 0;
                std::vector<int> free;
                for (int v = 1; v <= s_.n; ++v) {
                    p[k] = v;
                    if (v != keep && allRepeatFree(p, false)) free.push_back(v);
                }
                rng_.shuffle(free);
                for (int v : free) {
                    p[k] = v;
                    const Count c = count(p, false, 1, kCountBudget);
                    if (c.finished && c.solutions == 0) return p;
                }
                p[k] = keep;
            }
        }
        fail(std::string(s_.name) + ": no quickly refuted puzzle");
    }

    // A full board with two columns from different stacks swapped: rows and
    // columns stay valid, boxes do not.
    Cells repeat() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Cells g = randomGrid();
            const int a = rng_.below(s_.n);
            int b = rng_.below(s_.n);
            while (b / s_.w == a / s_.w) b = rng_.below(s_.n);
            for (int r = 0; r < s_.n; ++r) {
                std::swap(g[static_cast<std::size_t>(r * s_.n + a)],
                          g[static_cast<std::size_t>(r * s_.n + b)]);
            }
            if (repeatFree(g, units_.rows) && repeatFree(g, units_.cols) &&
                !repeatFree(g, units_.boxes)) {
                return g;
            }
        }
        fail(std::string(s_.name) + ": column swap kept every box valid");
    }

    // Unique with the diagonals, 2..99 solutions without them.
    Cells diagMatters(double share) {
        const int target = emptyTarget(share);
        for (int attempt = 0; attempt < 20; ++attempt) {
            Cells p = randomDiagGrid();
            int empty = 0;
            for (int i : rng_.permutation(s_.cells())) {
                const auto k = static_cast<std::size_t>(i);
                const int keep = p[k];
                p[k] = 0;
                const Count plain = count(p, false, kCap, kCountBudget);
                if (!provenUnique(p, true, kEasyBudget) || !plain.finished ||
                    plain.solutions >= kCap) {
                    p[k] = keep;
                    continue;
                }
                ++empty;
                if (empty >= target && plain.solutions >= 2) return p;
            }
        }
        fail("no puzzle where the diagonals matter");
    }

    bool allRepeatFree(const Cells& p, bool diag) const {
        return repeatFree(p, units_.rows) && repeatFree(p, units_.cols) &&
               repeatFree(p, units_.boxes) && (!diag || repeatFree(p, units_.diags));
    }

  private:
    // Band (or stack) order, then line order inside each.
    std::vector<int> lineOrder(int groups, int size) {
        const std::vector<int> groupOf = rng_.permutation(groups);
        std::vector<int> order;
        for (int g = 0; g < groups; ++g) {
            const std::vector<int> inside = rng_.permutation(size);
            for (int j = 0; j < size; ++j) {
                order.push_back(groupOf[static_cast<std::size_t>(g)] * size +
                                inside[static_cast<std::size_t>(j)]);
            }
        }
        return order;
    }

    const Shape& s_;
    Random& rng_;
    Units units_;
};

// ---------------------------------------------------------------------------
// Labels, files and the read-back check.

struct Line {
    std::string name;
    bool diag = false;
    Cells puzzle;
    Count label;
};

std::string countText(const Count& c) {
    return c.solutions >= kCap ? std::string("100+") : std::to_string(c.solutions);
}

std::string answerText(const Count& c) {
    return c.solutions >= 1 && c.solutions < kCap ? cellsText(c.agreed) : std::string("-");
}

std::string lineText(const Line& l) {
    return l.name + ":" + (l.diag ? "1" : "0") + ":" + cellsText(l.puzzle) + ":" +
           countText(l.label) + ":" + answerText(l.label);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!s.empty() && s.back() == sep) parts.emplace_back();
    return parts;
}

Cells parseCells(const Shape& s, const std::string& text, const std::string& where) {
    if (static_cast<int>(text.size()) != s.cells()) fail(where + ": wrong number of cells");
    Cells cells;
    for (char ch : text) {
        const int v = charValue(ch);
        if (v < 0 || v > s.n) fail(where + ": bad cell character");
        cells.push_back(v);
    }
    return cells;
}

// Reads a written file back and checks every line on its own terms: the
// count and answer again with the mirrored search, the answer against the
// givens and the rules, and what each kind promises about its puzzle.
void checkFile(const Shape& s, const std::string& path, std::size_t expectedLines) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    const Units u = unitsOf(s);
    std::string text;
    std::size_t lines = 0;
    std::map<std::string, int> diagMattersSeen;
    while (std::getline(in, text)) {
        ++lines;
        const std::string where = path + ":" + std::to_string(lines);
        const std::vector<std::string> f = split(text, ':');
        if (f.size() != 5) fail(where + ": not five fields");
        const std::string& name = f[0];
        if (f[1] != "0" && f[1] != "1") fail(where + ": bad diag field");
        const bool diag = f[1] == "1";
        if (diag && s.n != 16) fail(where + ": diagonals only on ana16");
        const Cells puzzle = parseCells(s, f[2], where);
        const Count again = Counter(s, diag, true).run(puzzle, kCap, kLabelBudget);
        if (!again.finished) fail(where + ": recount ran out of budget");
        if (countText(again) != f[3]) fail(where + ": recount gives " + countText(again));
        if (answerText(again) != f[4]) fail(where + ": recount gives another answer");
        const int n = again.solutions;
        if (n >= 1 && n < kCap) {
            const Cells answer = parseCells(s, f[4], where);
            if (!givensKept(puzzle, answer)) fail(where + ": answer drops a given");
            if (n == 1 && !validGrid(s, diag, answer)) fail(where + ": answer breaks the rules");
        }

        const auto has = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
        const bool givensFree = repeatFree(puzzle, u.rows) && repeatFree(puzzle, u.cols) &&
                                repeatFree(puzzle, u.boxes) &&
                                (!diag || repeatFree(puzzle, u.diags));
        bool ok = true;
        if (has("unique-")) {
            ok = n == 1 && !diag;
        } else if (has("several-")) {
            ok = n >= 2 && n < kCap && !diag;
        } else if (has("many-")) {
            ok = n >= kCap && !diag;
        } else if (has("none-clash-")) {
            ok = n == 0 && !repeatFree(puzzle, u.rows);
        } else if (has("none-deep-")) {
            ok = n == 0 && givensFree;
        } else if (has("repeat-")) {
            ok = n == 0 && isFull(puzzle) && repeatFree(puzzle, u.rows) &&
                 repeatFree(puzzle, u.cols) && !repeatFree(puzzle, u.boxes);
        } else if (has("diag-unique-")) {
            ok = n == 1 && diag;
        } else if (has("diag-matters-")) {
            ok = diag ? n == 1 : (n >= 2 && n < kCap);
            diagMattersSeen[name] |= diag ? 1 : 2;
        } else {
            ok = false;
        }
        if (!ok) fail(where + ": " + name + " does not hold what its kind promises");
    }
    for (const auto& [name, seen] : diagMattersSeen) {
        if (seen != 3) fail(path + ": " + name + " lacks its diag 0 or diag 1 line");
    }
    if (lines != expectedLines) fail(path + ": line count differs from what was written");
}

struct Stat {
    int puzzles = 0;
    long long maxNodes = 0;
    double seconds = 0;
};

class Builder {
  public:
    Builder(const Shape& s, std::uint32_t seed) : s_(s), rng_(seed), maker_(s, rng_) {}

    std::vector<Line> build() {
        const bool small = s_.n <= 16;
        const double easy = small ? 0.55 : 0.45;
        // The harder ones aim ten points further, but past about 60% empty on
        // the small boards and 50% on the big ones this search needs far more
        // nodes to prove uniqueness, and the analysers would feel that too; so
        // whatever the budget allows is kept once it is clearly past the easy share.
        const double hard = easy + 0.10;
        const double hardFloor = easy + 0.02;

        for (int i = 1; i <= 8; ++i) {
            timed(
                "unique", [&] { return maker_.uniquePuzzle(easy); }, i);
        }
        for (int i = 9; i <= 10; ++i) {
            timed(
                "unique (harder)",
                [&] { return maker_.uniquePuzzle(hard, hardFloor, kHardBudget); }, i, "unique");
        }
        // One with exactly two, then spread over the range.
        const int ranges[4][2] = {{2, 2}, {3, 9}, {10, 39}, {40, 99}};
        for (int i = 1; i <= 4; ++i) {
            timed(
                "several", [&] { return maker_.loose(easy, ranges[i - 1][0], ranges[i - 1][1]); },
                i);
        }
        for (int i = 1; i <= 2; ++i)
            timed(
                "many", [&] { return maker_.loose(easy, kCap, kCap); }, i);
        timed(
            "none-clash", [&] { return maker_.noneClash(easy); }, 1);
        for (int i = 1; i <= 2; ++i)
            timed(
                "none-deep", [&] { return maker_.noneDeep(easy); }, i);
        timed(
            "repeat", [&] { return maker_.repeat(); }, 1);

        if (s_.n == 16) {
            for (int i = 1; i <= 4; ++i) {
                timed(
                    "diag-unique", [&] { return maker_.uniquePuzzle(easy, true); }, i, "", true);
            }
            const auto start = std::chrono::steady_clock::now();
            const Cells p = maker_.diagMatters(0.5);
            add("diag-matters", "diag-matters-1", true, p);
            add("diag-matters", "diag-matters-1", false, p);
            stats_["diag-matters"].seconds += since(start);
        }
        return lines_;
    }

    // In the order the kinds were made.
    std::vector<std::pair<std::string, Stat>> stats() const {
        std::vector<std::pair<std::string, Stat>> rows;
        for (const std::string& kind : kinds_) rows.emplace_back(kind, stats_.at(kind));
        return rows;
    }

  private:
    static double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    template <typename Make>
    void timed(const std::string& kind, Make make, int index, std::string nameKind = "",
               bool diag = false) {
        if (nameKind.empty()) nameKind = kind;
        const auto start = std::chrono::steady_clock::now();
        const Cells p = make();
        add(kind, nameKind + "-" + std::to_string(index), diag, p);
        stats_[kind].seconds += since(start);
    }

    void add(const std::string& kind, const std::string& name, bool diag, const Cells& puzzle) {
        Line l{name, diag, puzzle, Counter(s_, diag).run(puzzle, kCap, kLabelBudget)};
        if (!l.label.finished)
            fail(std::string(s_.name) + " " + name + ": label ran out of budget");
        if (!stats_.contains(kind)) kinds_.push_back(kind);
        Stat& st = stats_[kind];
        ++st.puzzles;
        st.maxNodes = std::max(st.maxNodes, l.label.nodes);
        lines_.push_back(std::move(l));
    }

    const Shape& s_;
    Random rng_;
    Maker maker_;
    std::vector<Line> lines_;
    std::map<std::string, Stat> stats_;
    std::vector<std::string> kinds_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: large_gen OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    static const Shape shapes[] = {
        {"ana15", 15, 5, 3}, {"ana16", 16, 4, 4}, {"ana25", 25, 5, 5}, {"ana28", 28, 7, 4}};
    try {
        std::printf("%-6s %-16s %7s %10s %9s\n", "size", "kind", "puzzles", "max nodes", "seconds");
        for (const Shape& s : shapes) {
            // A seed per size, so changing one size's recipe leaves the others' files alone.
            Builder builder(s, kSeed + static_cast<std::uint32_t>(s.n));
            const std::vector<Line> lines = builder.build();
            const std::string path = outDir + "/" + s.name + ".txt";
            {
                std::ofstream out(path, std::ios::binary);
                if (!out) fail("cannot write " + path);
                for (const Line& l : lines) out << lineText(l) << '\n';
                if (!out.flush()) fail("cannot write " + path);
            }
            checkFile(s, path, lines.size());
            for (const auto& [kind, st] : builder.stats()) {
                std::printf("%-6s %-16s %7d %10lld %9.2f\n", s.name, kind.c_str(), st.puzzles,
                            st.maxNodes, st.seconds);
            }
            std::fflush(stdout);
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "large_gen: %s\n", f.what.c_str());
        return 1;
    }
    return 0;
}
