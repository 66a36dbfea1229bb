// colour_gen OUTDIR: writes the colour-family test puzzles (ana9c.txt and
// ana12c.txt) with fixed seeds, so every run gives the same files.
//
// Every label comes from the small counter below, which shares no code with
// the analysers the data is meant to check. Each count is made twice, in
// mirrored search orders, and once more by a plain search that walks the board
// the way the analysers do (first empty cell, values upwards, singles only);
// any disagreement stops the generator. The plain search also keeps the
// puzzles cheap: the analysers search naively, and a puzzle that this search
// cannot settle within its node budget is not written. After writing, each
// file is read back and every line is checked again on its own terms.
//
// Line format: name:genre:diag:box:entries:colours:count:answer
// (see tests/data/colour/README.md).

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<int>;  // row by row; values 0 = empty, colours 0 = none
using Unit = std::vector<int>;   // cell indices

constexpr int kCap = 100;  // counting stops here; written as "100+"
constexpr std::uint32_t kSeed = 0xc01c0u;
constexpr long long kCountBudget = 200000;  // per count while generating
constexpr long long kLabelBudget = 20000000;

enum Genre { kPlain = 1, kTwoTone = 2, kJigsaw = 3, kParity = 4, kFullColour = 5 };

struct Shape {
    const char* name;
    int n;  // side
    int w;  // box width (columns)
    int h;  // box height (rows)
    // ana9c numbers the full-colour positions down a box's columns, ana12c
    // along its rows.
    bool patternDownColumns;
    int engineStop;          // the analyser stops at this solution
    long long naiveBudget;   // nodes the plain search may spend on one puzzle
    int quota;               // colour-1 cells per line under 偶数奇数
    const char* paritySuffix;
    std::vector<std::string> countMessages;  // colour k at k - 1

    int cells() const { return n * n; }
    int box(int r, int c) const { return (r / h) * (n / w) + c / w; }
    int fullColour(int r, int c) const {
        return patternDownColumns ? w * (c % w) + r % h + 1 : w * (r % h) + c % w + 1;
    }
};

struct Rules {
    int genre = kPlain;
    bool diag = false;
    bool box = true;
    bool regions() const { return genre == kTwoTone || genre == kJigsaw || genre == kFullColour; }
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Own draws on top of the raw engine output: std::shuffle and the standard
// distributions differ between library vendors, and the files must not.
class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[at(i)], v[at(below(i + 1))]);
    }
    std::vector<int> permutation(int n) {
        std::vector<int> p(at(n));
        for (int i = 0; i < n; ++i) p[at(i)] = i;
        shuffle(p);
        return p;
    }
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[at(below(static_cast<int>(v.size())))];
    }

  private:
    std::mt19937 engine_;
};

struct Failure {
    std::string what;
};

[[noreturn]] void fail(const std::string& what) { throw Failure{what}; }

char valueChar(int v) {
    if (v == 0) return '.';
    if (v <= 9) return static_cast<char>('0' + v);
    return static_cast<char>('a' + v - 10);
}

char colourChar(int k) { return k <= 9 ? static_cast<char>('0' + k) : static_cast<char>('a' + k - 10); }

int charNumber(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 10;
    return -1;
}

std::string valuesText(const Cells& cells) {
    std::string s;
    for (int v : cells) s += valueChar(v);
    return s;
}

std::string coloursText(const Cells& cells) {
    std::string s;
    for (int k : cells) s += colourChar(k);
    return s;
}

std::uint32_t bit(int v) { return 1u << (v - 1); }

bool isFull(const Cells& g) {
    return std::none_of(g.begin(), g.end(), [](int v) { return v == 0; });
}

// ---------------------------------------------------------------------------
// Rules as data: the units in force and the values each cell may hold.

enum class Kind { Row, Column, Box, Diagonal, Region };

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Row: return "row";
        case Kind::Column: return "column";
        case Kind::Box: return "box";
        case Kind::Diagonal: return "diagonal";
        case Kind::Region: return "colour region";
    }
    return "?";
}

struct Units {
    std::vector<Unit> units;
    std::vector<Kind> kinds;
    void add(Unit u, Kind k) {
        units.push_back(std::move(u));
        kinds.push_back(k);
    }
};

// A colour region counts as soon as it has a cell; lines that pass the colour
// count check have exactly N cells in every such region.
Units unitsInForce(const Shape& s, const Rules& r, const Cells& colours) {
    Units u;
    const int n = s.n;
    for (int i = 0; i < n; ++i) {
        Unit row, col;
        for (int j = 0; j < n; ++j) {
            row.push_back(i * n + j);
            col.push_back(j * n + i);
        }
        u.add(row, Kind::Row);
        u.add(col, Kind::Column);
    }
    if (r.box) {
        std::vector<Unit> boxes(at(n));
        for (int i = 0; i < s.cells(); ++i) boxes[at(s.box(i / n, i % n))].push_back(i);
        for (Unit& b : boxes) u.add(b, Kind::Box);
    }
    if (r.diag) {
        Unit mainDiag, antiDiag;
        for (int i = 0; i < n; ++i) {
            mainDiag.push_back(i * n + i);
            antiDiag.push_back(i * n + (n - 1 - i));
        }
        u.add(mainDiag, Kind::Diagonal);
        u.add(antiDiag, Kind::Diagonal);
    }
    if (r.regions()) {
        std::vector<Unit> regions(at(n + 1));
        for (int i = 0; i < s.cells(); ++i) {
            const int k = colours[at(i)];
            if (k >= 1 && k <= n) regions[at(k)].push_back(i);
        }
        for (int k = 1; k <= n; ++k) {
            if (!regions[at(k)].empty()) u.add(regions[at(k)], Kind::Region);
        }
    }
    return u;
}

std::uint32_t fullMask(const Shape& s) { return (1u << s.n) - 1; }

std::uint32_t evenMask(const Shape& s) {
    std::uint32_t m = 0;
    for (int v = 2; v <= s.n; v += 2) m |= bit(v);
    return m;
}

// 偶数奇数: colour 1 holds even values, no colour odd ones, other colours any.
std::uint32_t allowedValues(const Shape& s, const Rules& r, int colour) {
    if (r.genre != kParity) return fullMask(s);
    if (colour == 1) return evenMask(s);
    if (colour == 0) return fullMask(s) & ~evenMask(s);
    return fullMask(s);
}

// Indices of the units that hold some value twice (empties ignored).
std::vector<int> repeatedUnits(const Units& u, const Cells& g) {
    std::vector<int> out;
    for (std::size_t k = 0; k < u.units.size(); ++k) {
        std::uint32_t seen = 0;
        for (int i : u.units[k]) {
            const int v = g[at(i)];
            if (v == 0) continue;
            if (seen & bit(v)) {
                out.push_back(static_cast<int>(k));
                break;
            }
            seen |= bit(v);
        }
    }
    return out;
}

std::set<Kind> repeatedKinds(const Units& u, const Cells& g) {
    std::set<Kind> kinds;
    for (int k : repeatedUnits(u, g)) kinds.insert(u.kinds[at(k)]);
    return kinds;
}

bool parityKept(const Shape& s, const Rules& r, const Cells& colours, const Cells& g) {
    for (int i = 0; i < s.cells(); ++i) {
        const int v = g[at(i)];
        if (v != 0 && (allowedValues(s, r, colours[at(i)]) & bit(v)) == 0) return false;
    }
    return true;
}

std::vector<std::uint32_t> allowedCells(const Shape& s, const Rules& r, const Cells& colours) {
    std::vector<std::uint32_t> allowed;
    for (int k : colours) allowed.push_back(allowedValues(s, r, k));
    return allowed;
}

// Values a cell may still take beside the board's other values.
std::uint32_t openValues(const Shape& s, const Rules& r, const Cells& colours, const Units& u, const Cells& g,
                         int cell) {
    std::uint32_t used = 0;
    for (const Unit& unit : u.units) {
        if (std::find(unit.begin(), unit.end(), cell) == unit.end()) continue;
        for (int i : unit) {
            if (i != cell && g[at(i)] != 0) used |= bit(g[at(i)]);
        }
    }
    return allowedValues(s, r, colours[at(cell)]) & ~used;
}

bool cleanBoard(const Shape& s, const Rules& r, const Cells& colours, const Cells& g) {
    return repeatedUnits(unitsInForce(s, r, colours), g).empty() && parityKept(s, r, colours, g);
}

bool solves(const Shape& s, const Rules& r, const Cells& colours, const Cells& g) {
    if (static_cast<int>(g.size()) != s.cells() || !isFull(g)) return false;
    for (int v : g) {
        if (v < 1 || v > s.n) return false;
    }
    return cleanBoard(s, r, colours, g);
}

bool givensKept(const Cells& puzzle, const Cells& answer) {
    for (std::size_t i = 0; i < puzzle.size(); ++i) {
        if (puzzle[i] != 0 && puzzle[i] != answer[i]) return false;
    }
    return true;
}

// The message the analyse button refuses with, or "" when the colours suit
// the genre.
std::string refusal(const Shape& s, int genre, const Cells& colours) {
    const int n = s.n;
    if (genre == kTwoTone || genre == kJigsaw || genre == kFullColour) {
        std::vector<int> count(at(n + 1), 0);
        for (int k : colours) ++count[at(k)];
        for (int k = 1; k <= n; ++k) {
            if (count[at(k)] != 0 && count[at(k)] != n) return s.countMessages[at(k - 1)];
        }
    }
    if (genre == kParity) {
        for (int i = 0; i < n; ++i) {
            int row = 0, col = 0;
            for (int j = 0; j < n; ++j) {
                row += colours[at(i * n + j)] == 1;
                col += colours[at(j * n + i)] == 1;
            }
            if (row != s.quota) return "縦" + std::to_string(i + 1) + s.paritySuffix;
            if (col != s.quota) return "横" + std::to_string(i + 1) + s.paritySuffix;
        }
    }
    return "";
}

// ---------------------------------------------------------------------------
// The counter: candidate bitmasks, fewest-candidates cell first, depth first.

struct Count {
    int solutions = 0;     // capped at the cap asked for
    bool finished = true;  // false when the node budget ran out first
    long long nodes = 0;
    Cells first;  // the first solution found
    // The cells on which every solution found agrees, 0 elsewhere: the first
    // solution with every cell blanked where a later one differs.
    Cells agreed;
};

class Counter {
  public:
    // mirrored: scan cells from the other end and try values high to low;
    // the counts must not depend on it.
    Counter(const Shape& s, const Rules& r, const Cells& colours, bool mirrored = false)
        : Counter(s, unitsInForce(s, r, colours), allowedCells(s, r, colours), mirrored) {}

    // Any units at all, of any size; used to build boards with planned repeats.
    Counter(const Shape& s, const Units& u, std::vector<std::uint32_t> allowed, bool mirrored = false)
        : cells_(s.cells()), full_(fullMask(s)), mirrored_(mirrored), allowed_(std::move(allowed)) {
        unitCount_ = static_cast<int>(u.units.size());
        cellUnits_.resize(at(cells_));
        for (std::size_t k = 0; k < u.units.size(); ++k) {
            for (int i : u.units[k]) cellUnits_[at(i)].push_back(static_cast<int>(k));
        }
    }

    // valueOrder set: try values in random order (used to build grids).
    Count run(const Cells& givens, int cap, long long budget, Random* valueOrder = nullptr) {
        cap_ = cap;
        budget_ = budget;
        rng_ = valueOrder;
        result_ = Count{};
        used_.assign(at(unitCount_), 0);
        grid_.assign(at(cells_), 0);
        empties_.clear();
        for (int i = 0; i < cells_; ++i) {
            const int v = givens[at(i)];
            if (v == 0) {
                empties_.push_back(i);
                continue;
            }
            // A given that clashes with another or breaks its parity leaves
            // nothing to search.
            if ((candidates(i) & bit(v)) == 0) return result_;
            toggle(i, v);
            grid_[at(i)] = v;
        }
        search(0);
        return result_;
    }

  private:
    std::uint32_t candidates(int i) const {
        std::uint32_t used = 0;
        for (int k : cellUnits_[at(i)]) used |= used_[at(k)];
        return allowed_[at(i)] & full_ & ~used;
    }

    void toggle(int i, int v) {
        for (int k : cellUnits_[at(i)]) used_[at(k)] ^= bit(v);
    }

    bool stopped() const { return result_.solutions >= cap_ || !result_.finished; }

    void search(std::size_t depth) {
        if (stopped()) return;
        if (++result_.nodes > budget_) {
            result_.finished = false;
            return;
        }
        const std::size_t m = empties_.size();
        if (depth == m) {
            if (result_.solutions == 0) {
                result_.first = grid_;
                result_.agreed = grid_;
            } else {
                for (std::size_t i = 0; i < grid_.size(); ++i) {
                    if (result_.agreed[i] != grid_[i]) result_.agreed[i] = 0;
                }
            }
            ++result_.solutions;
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
            toggle(cell, v);
            grid_[at(cell)] = v;
            search(depth + 1);
            toggle(cell, v);
            grid_[at(cell)] = 0;
            if (stopped()) break;
        }
        std::swap(empties_[depth], empties_[best]);
    }

    int cells_;
    std::uint32_t full_;
    bool mirrored_;
    std::vector<std::uint32_t> allowed_;
    int unitCount_ = 0;
    std::vector<std::vector<int>> cellUnits_;
    std::vector<std::uint32_t> used_;
    Cells grid_;
    std::vector<int> empties_;
    int cap_ = 1;
    long long budget_ = 0;
    Random* rng_ = nullptr;
    Count result_;
};

// ---------------------------------------------------------------------------
// The plain search: the analysers' way through a puzzle, reduced to its cost.
// It takes the first empty cell in reading order and tries values upwards;
// after each value it fills singles (under 偶数奇数 only parity singles in
// colour-1 and uncoloured cells) in sweeps whose flags are taken at the start
// of the sweep, and rejects a board with a repeat in a unit or a value of the
// wrong parity. A cell left without candidates is not noticed until the
// search reaches it, as in the analysers. One node is one value tried.

struct Plain {
    int solutions = 0;  // stops at the analyser's cap
    long long nodes = 0;
    bool finished = true;
};

class PlainSearch {
  public:
    PlainSearch(const Shape& s, const Rules& r, const Cells& colours)
        : s_(s), units_(unitsInForce(s, r, colours)), parity_(r.genre == kParity) {
        cellUnits_.resize(at(s.cells()));
        for (std::size_t k = 0; k < units_.units.size(); ++k) {
            for (int i : units_.units[k]) cellUnits_[at(i)].push_back(static_cast<int>(k));
        }
        for (int i = 0; i < s.cells(); ++i) {
            allowed_.push_back(allowedValues(s, r, colours[at(i)]));
            // Which values a single may come from: all, the even or the odd
            // ones, or none (a colour 2..N cell under 偶数奇数).
            const int k = colours[at(i)];
            if (!parity_) {
                singles_.push_back(fullMask(s));
            } else if (k == 1) {
                singles_.push_back(evenMask(s));
            } else if (k == 0) {
                singles_.push_back(fullMask(s) & ~evenMask(s));
            } else {
                singles_.push_back(0);
            }
        }
    }

    Plain run(const Cells& givens, long long budget) {
        budget_ = budget;
        result_ = Plain{};
        Cells g = givens;
        if (settle(g)) search(g);
        return result_;
    }

    // Propagation alone, repeats not looked for: what the singles make of a
    // board.
    Cells fill(Cells g) const {
        while (sweep(g)) {
        }
        return g;
    }

  private:
    // One sweep of singles with the flags of the sweep's start, so two cells
    // of a unit can take the same value in one sweep; false when nothing was
    // placed.
    bool sweep(Cells& g) const {
        std::vector<std::uint32_t> used(units_.units.size(), 0);
        for (std::size_t k = 0; k < units_.units.size(); ++k) {
            for (int i : units_.units[k]) {
                if (g[at(i)] != 0) used[k] |= bit(g[at(i)]);
            }
        }
        bool changed = false;
        Cells next = g;
        for (int i = 0; i < s_.cells(); ++i) {
            if (g[at(i)] != 0) continue;
            std::uint32_t flags = 0;
            for (int k : cellUnits_[at(i)]) flags |= used[at(k)];
            const std::uint32_t open = singles_[at(i)] & ~flags;
            if (singles_[at(i)] != 0 && std::popcount(open) == 1) {
                next[at(i)] = std::countr_zero(open) + 1;
                changed = true;
            }
        }
        g = std::move(next);
        return changed;
    }

    // No repeat in a unit and every value of the right parity.
    bool clean(const Cells& g) const {
        for (const Unit& unit : units_.units) {
            std::uint32_t seen = 0;
            for (int i : unit) {
                const int v = g[at(i)];
                if (v == 0) continue;
                if (seen & bit(v)) return false;
                seen |= bit(v);
            }
        }
        for (int i = 0; i < s_.cells(); ++i) {
            const int v = g[at(i)];
            if (v != 0 && (allowed_[at(i)] & bit(v)) == 0) return false;
        }
        return true;
    }

    bool settle(Cells& g) const {
        for (;;) {
            if (!clean(g)) return false;
            if (!sweep(g)) return true;
        }
    }

    void search(const Cells& g) {
        const auto empty = std::find(g.begin(), g.end(), 0);
        if (empty == g.end()) {
            ++result_.solutions;
            return;
        }
        const auto cell = static_cast<std::size_t>(empty - g.begin());
        for (int v = 1; v <= s_.n; ++v) {
            if (result_.nodes >= budget_) {
                result_.finished = false;
                return;
            }
            ++result_.nodes;
            Cells h = g;
            h[cell] = v;
            if (settle(h)) search(h);
            if (result_.solutions >= s_.engineStop || !result_.finished) return;
        }
    }

    const Shape& s_;
    Units units_;
    bool parity_;
    std::vector<std::vector<int>> cellUnits_;
    std::vector<std::uint32_t> allowed_, singles_;
    long long budget_ = 0;
    Plain result_;
};

// ---------------------------------------------------------------------------
// Judging a puzzle: both counter orders and the plain search must agree.

struct Verdict {
    int solutions = 0;  // capped at the cap asked for
    bool quick = false;
    long long plainNodes = 0;
    Cells first;
    Cells agreed;  // of every solution, when fewer than the cap were found
};

Verdict judge(const Shape& s, const Rules& r, const Cells& colours, const Cells& p, int cap,
              long long countBudget, long long plainBudget) {
    Verdict v;
    const Count a = Counter(s, r, colours).run(p, cap, countBudget);
    if (!a.finished) return v;
    const Count b = Counter(s, r, colours, true).run(p, cap, countBudget);
    if (!b.finished) return v;
    if (a.solutions != b.solutions) {
        fail(std::string(s.name) + ": the two search orders disagree on " + valuesText(p));
    }
    if (cap > 1 && a.solutions == 1 && a.first != b.first) fail(std::string(s.name) + ": two different single answers");
    if (a.solutions >= 2 && a.solutions < cap && a.agreed != b.agreed) {
        fail(std::string(s.name) + ": the two search orders agree on other cells for " + valuesText(p));
    }
    const Plain c = PlainSearch(s, r, colours).run(p, plainBudget);
    if (!c.finished) return v;
    const int m = std::min(cap, s.engineStop);
    if (std::min(a.solutions, m) != std::min(c.solutions, m)) {
        fail(std::string(s.name) + ": the plain search counts otherwise on " + valuesText(p));
    }
    v.solutions = a.solutions;
    v.quick = true;
    v.plainNodes = c.nodes;
    v.first = a.first;
    if (a.solutions < cap) v.agreed = a.agreed;
    return v;
}

// ---------------------------------------------------------------------------
// Grids, colourings and puzzles.

struct Base {
    Cells solution;
    Cells colours;
};

struct Made {
    Cells entries;
    Cells colours;
};

class Maker {
  public:
    Maker(const Shape& s, Random& rng) : s_(s), rng_(rng) {}

    Cells none() const { return Cells(at(s_.cells()), 0); }

    // A random solution of the empty board. Random searches that go astray
    // tend to go far astray, so many short tries beat one long one.
    std::optional<Cells> tryGrid(const Rules& r, const Cells& colours, int tries) {
        for (int t = 0; t < tries; ++t) {
            const Count c = Counter(s_, r, colours).run(none(), 1, 20000, &rng_);
            if (!c.finished || c.solutions != 1) continue;
            if (!solves(s_, r, colours, c.first)) fail("a built grid breaks its rules");
            return c.first;
        }
        return std::nullopt;
    }

    Cells grid(const Rules& r, const Cells& colours) {
        if (auto g = tryGrid(r, colours, 500)) return *g;
        fail(std::string(s_.name) + ": no grid for the rules");
    }

    Cells sudoku(bool diag, bool box = true) { return grid(Rules{kPlain, diag, box}, none()); }

    std::vector<int> neighbours(int i) const {
        const int n = s_.n, r = i / n, c = i % n;
        std::vector<int> out;
        if (r > 0) out.push_back(i - n);
        if (r < n - 1) out.push_back(i + n);
        if (c > 0) out.push_back(i - 1);
        if (c < n - 1) out.push_back(i + 1);
        return out;
    }

    // Grows a connected region of N free cells (colour 0 in `taken`) from
    // `seed`; with `values`, the region's cells hold distinct values there.
    std::vector<int> grow(const Cells& taken, int seed, const Cells* values) {
        std::vector<int> region{seed};
        std::uint32_t held = values ? bit((*values)[at(seed)]) : 0;
        std::vector<bool> in(at(s_.cells()), false);
        in[at(seed)] = true;
        while (static_cast<int>(region.size()) < s_.n) {
            std::vector<int> options;
            for (int i : region) {
                for (int j : neighbours(i)) {
                    if (in[at(j)] || taken[at(j)] != 0) continue;
                    if (values && (held & bit((*values)[at(j)]))) continue;
                    if (std::find(options.begin(), options.end(), j) == options.end()) options.push_back(j);
                }
            }
            if (options.empty()) return {};
            const int j = rng_.pick(options);
            region.push_back(j);
            in[at(j)] = true;
            if (values) held |= bit((*values)[at(j)]);
        }
        return region;
    }

    // Free cells fall apart into pieces that regions of N can still fill.
    bool piecesFit(const Cells& taken) const {
        std::vector<bool> seen(at(s_.cells()), false);
        for (int start = 0; start < s_.cells(); ++start) {
            if (taken[at(start)] != 0 || seen[at(start)]) continue;
            int size = 0;
            std::vector<int> stack{start};
            seen[at(start)] = true;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                ++size;
                for (int j : neighbours(i)) {
                    if (taken[at(j)] == 0 && !seen[at(j)]) {
                        seen[at(j)] = true;
                        stack.push_back(j);
                    }
                }
            }
            if (size % s_.n != 0) return false;
        }
        return true;
    }

    // A jigsaw layout grown region by region, each from the first free cell
    // so the free cells stay in one piece; with `values`, each region holds
    // distinct values of that grid, so the grid solves it.
    Cells layout(const Cells* values) {
        for (int attempt = 0; attempt < 200000; ++attempt) {
            Cells colours = none();
            bool ok = true;
            for (int k = 1; k <= s_.n && ok; ++k) {
                const int seed = static_cast<int>(std::find(colours.begin(), colours.end(), 0) - colours.begin());
                ok = false;
                for (int tries = 0; tries < 20 && !ok; ++tries) {
                    const std::vector<int> region = grow(colours, seed, values);
                    if (region.empty()) continue;
                    for (int i : region) colours[at(i)] = k;
                    if (piecesFit(colours)) {
                        ok = true;
                    } else {
                        for (int i : region) colours[at(i)] = 0;
                    }
                }
            }
            if (ok) return colours;
        }
        fail(std::string(s_.name) + ": no jigsaw layout");
    }

    // A jigsaw layout and a solution of it with the given options.
    Base jigsaw(bool diag, bool box) {
        if (box || diag) {
            // Random layouts rarely fit the boxes or the diagonals as well, so
            // the layout is drawn over a grid that already keeps them (growing
            // regions over a Sudoku grid finds distinct values far more easily
            // than over a mere latin square).
            const Cells g = sudoku(diag, true);
            return {g, layout(&g)};
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            const Cells colours = layout(nullptr);
            if (auto g = tryGrid(Rules{kJigsaw, diag, false}, colours, 100)) return {*g, colours};
        }
        fail(std::string(s_.name) + ": no solvable jigsaw layout");
    }

    // ﾂｰﾄﾝｶﾗｰ: `count` connected regions of N cells under the given or
    // random colour numbers, each over distinct values of the solution so it
    // stays one.
    Cells toneRegions(const Cells& solution, int count, std::vector<int> numbers = {}) {
        if (numbers.empty()) {
            for (int k : rng_.permutation(s_.n)) numbers.push_back(k + 1);
        }
        for (int attempt = 0; attempt < 10000; ++attempt) {
            Cells colours = none();
            bool ok = true;
            for (int j = 0; j < count && ok; ++j) {
                std::vector<int> free;
                for (int i = 0; i < s_.cells(); ++i) {
                    if (colours[at(i)] == 0) free.push_back(i);
                }
                const std::vector<int> region = grow(colours, rng_.pick(free), &solution);
                ok = !region.empty();
                for (int i : region) colours[at(i)] = numbers[at(j)];
            }
            if (ok) return colours;
        }
        fail(std::string(s_.name) + ": no two-tone regions");
    }

    // Colours that carry no rule: a scatter of random colour numbers whose
    // counts are mostly neither 0 nor N.
    Cells decoration() {
        Cells colours = none();
        const int painted = s_.n + rng_.below(s_.n);
        for (int j = 0; j < painted; ++j) colours[at(rng_.below(s_.cells()))] = 1 + rng_.below(s_.n);
        return colours;
    }

    Cells parityColours(const Cells& solution, int extra) {
        Cells colours = none();
        for (int i = 0; i < s_.cells(); ++i) colours[at(i)] = solution[at(i)] % 2 == 0 ? 1 : 0;
        // A few odd cells painted with other colours lose their parity rule
        // while the line counts of colour 1 stay as they are.
        for (int j = 0; j < extra; ++j) {
            int i = rng_.below(s_.cells());
            while (colours[at(i)] != 0) i = rng_.below(s_.cells());
            colours[at(i)] = 2 + rng_.below(s_.n - 1);
        }
        return colours;
    }

    Cells fullColours() const {
        Cells colours = none();
        for (int i = 0; i < s_.cells(); ++i) colours[at(i)] = s_.fullColour(i / s_.n, i % s_.n);
        return colours;
    }

    Verdict judge(const Rules& r, const Cells& colours, const Cells& p, int cap) {
        return ::judge(s_, r, colours, p, cap, kCountBudget, s_.naiveBudget);
    }

    int emptyTarget(double share) const { return static_cast<int>(share * s_.cells() + 0.5); }

    // Empties cells of the solution in random order, keeping a removal only
    // when the counters quickly find at most hi solutions and the plain search
    // stays within its budget; done once the target share is empty and there
    // are at least lo solutions. Returns nothing when fewer than the floor's
    // share of cells could be emptied. bottomFirst empties the last rows
    // first: the plain search fills the board from the top, so a board whose
    // freedom lies at the bottom gives it many solutions cheaply.
    Cells dig(const Rules& r, const Base& b, double share, double floor, int lo, int hi,
              bool bottomFirst = false) {
        const int target = emptyTarget(share);
        const int cap = std::min(hi + 1, kCap);
        Cells p = b.solution;
        int empty = 0;
        int solutions = 1;
        std::vector<int> order = rng_.permutation(s_.cells());
        if (bottomFirst) {
            order.clear();
            for (int row = s_.n - 1; row >= 0; --row) {
                for (int col : rng_.permutation(s_.n)) order.push_back(row * s_.n + col);
            }
        }
        for (int i : order) {
            if (empty >= target && solutions >= lo) break;
            const int keep = p[at(i)];
            p[at(i)] = 0;
            const Verdict v = judge(r, b.colours, p, cap);
            if (v.quick && v.solutions <= hi) {
                ++empty;
                solutions = v.solutions;
            } else {
                p[at(i)] = keep;
            }
        }
        return empty >= emptyTarget(floor) && solutions >= lo ? p : Cells{};
    }

    // [lo, hi] solutions, hi = kCap asks for at least 100; each attempt on a
    // fresh base.
    Made puzzle(const Rules& r, const std::function<Base()>& base, double share, double floor, int lo,
                int hi, bool bottomFirst = false) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const Base b = base();
            const Cells p = dig(r, b, share, floor, lo, hi, bottomFirst);
            if (!p.empty()) return {p, b.colours};
        }
        fail(std::string(s_.name) + ": no puzzle with " + std::to_string(lo) + ".." + std::to_string(hi) +
             " solutions at the wanted empty share");
    }

    // Many solutions from a handful of random givens of the base (none at
    // all gives the empty board).
    Made capPuzzle(const Rules& r, const std::function<Base()>& base, int givens) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const Base b = base();
            Cells p = none();
            const std::vector<int> order = rng_.permutation(s_.cells());
            for (int j = 0; j < givens; ++j) p[at(order[at(j)])] = b.solution[at(order[at(j)])];
            const Verdict v = judge(r, b.colours, p, kCap);
            if (v.quick && v.solutions >= kCap) return {p, b.colours};
        }
        fail(std::string(s_.name) + ": no quick puzzle with many solutions");
    }

    // An empty cell of a unique puzzle gets a value that repeats in exactly
    // one unit, of the wanted kind, and keeps its parity.
    Made clash(const Rules& r, const std::function<Base()>& base, double share, Kind kind) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Made m = puzzle(r, base, share, share - 0.1, 1, 1);
            const Units u = unitsInForce(s_, r, m.colours);
            for (int i : rng_.permutation(s_.cells())) {
                if (m.entries[at(i)] != 0) continue;
                for (int v : rng_.permutation(s_.n)) {
                    m.entries[at(i)] = v + 1;
                    const std::vector<int> rep = repeatedUnits(u, m.entries);
                    if (rep.size() == 1 && u.kinds[at(rep[0])] == kind &&
                        parityKept(s_, r, m.colours, m.entries)) {
                        const Verdict verdict = judge(r, m.colours, m.entries, 1);
                        if (!verdict.quick || verdict.solutions != 0) fail("a clash left a solution");
                        return m;
                    }
                }
                m.entries[at(i)] = 0;
            }
        }
        fail(std::string(s_.name) + ": no clash only in a " + kindName(kind));
    }

    // One given of a unique puzzle changed to a value that clashes nowhere
    // and keeps its parity, kept when the search proves there is no solution
    // only after some assumptions.
    Made deep(const Rules& r, const std::function<Base()>& base, double share) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Made m = puzzle(r, base, share, share - 0.1, 1, 1);
            for (int i : rng_.permutation(s_.cells())) {
                const int keep = m.entries[at(i)];
                if (keep == 0) continue;
                for (int v : rng_.permutation(s_.n)) {
                    if (v + 1 == keep) continue;
                    m.entries[at(i)] = v + 1;
                    if (!cleanBoard(s_, r, m.colours, m.entries)) continue;
                    const Verdict verdict = judge(r, m.colours, m.entries, 1);
                    if (verdict.quick && verdict.solutions == 0 && verdict.plainNodes > s_.n) return m;
                }
                m.entries[at(i)] = keep;
            }
        }
        fail(std::string(s_.name) + ": no quickly refuted puzzle");
    }

    // An empty colour-1 or uncoloured cell of a unique 偶数奇数 puzzle gets a
    // value of the wrong parity that repeats in no unit.
    Made wrongParityGiven(const Rules& r, const std::function<Base()>& base, double share) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Made m = puzzle(r, base, share, share - 0.1, 1, 1);
            const Units u = unitsInForce(s_, r, m.colours);
            for (int i : rng_.permutation(s_.cells())) {
                if (m.entries[at(i)] != 0 || m.colours[at(i)] > 1) continue;
                for (int v : rng_.permutation(s_.n)) {
                    m.entries[at(i)] = v + 1;
                    if (repeatedUnits(u, m.entries).empty() && !parityKept(s_, r, m.colours, m.entries)) {
                        const Verdict verdict = judge(r, m.colours, m.entries, 1);
                        if (!verdict.quick || verdict.solutions != 0) fail("a wrong parity left a solution");
                        return m;
                    }
                }
                m.entries[at(i)] = 0;
            }
        }
        fail(std::string(s_.name) + ": no wrong-parity given");
    }

    // A full board whose rows and columns are right and whose only repeats
    // lie in units of the wanted kind, parity kept.
    Made repeat(const Rules& r, const std::function<Made()>& board, Kind kind) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const Made m = board();
            const Units u = unitsInForce(s_, r, m.colours);
            if (isFull(m.entries) && repeatedKinds(u, m.entries) == std::set<Kind>{kind} &&
                parityKept(s_, r, m.colours, m.entries)) {
                return m;
            }
        }
        fail(std::string(s_.name) + ": no full board repeating only in a " + kindName(kind));
    }

    // A full board on which the two cells of each pair {a, b, v} hold v
    // while every unit in force holds each value once otherwise: b leaves the
    // units it shares with a. The pairs must not share a row or a column.
    std::optional<Cells> pairedBoard(const Rules& r, const Cells& colours,
                                     const std::vector<std::array<int, 3>>& pairs) {
        Units u = unitsInForce(s_, r, colours);
        Cells givens = none();
        for (const auto& [a, b, v] : pairs) {
            for (Unit& unit : u.units) {
                if (std::find(unit.begin(), unit.end(), a) != unit.end()) std::erase(unit, b);
            }
            givens[at(a)] = givens[at(b)] = v;
        }
        for (int t = 0; t < 20; ++t) {
            const Count c = Counter(s_, u, allowedCells(s_, r, colours)).run(givens, 1, 20000, &rng_);
            if (c.finished && c.solutions == 1) return c.first;
        }
        return std::nullopt;
    }

    // Two cells of one unit, in different rows and columns.
    std::array<int, 2> twoOf(const Unit& unit) {
        for (;;) {
            const int a = rng_.pick(unit), b = rng_.pick(unit);
            if (a / s_.n != b / s_.n && a % s_.n != b % s_.n) return {a, b};
        }
    }

    // Boxes that repeat a value come four at a time while rows and columns
    // are right: a box with v twice and no w forces the same, turned round,
    // on a second box of its band and of its stack, and on the box where
    // those two meet. The eight cells are placed so that each is alone in
    // its row or in its column among them, so that propagation can give
    // every one of them back once they are emptied.
    Made boxPairs(const Rules& r, const Cells& colours) {
        const int bands = s_.n / s_.h, stacks = s_.n / s_.w;
        const auto boxCells = [&](int band, int stack) {
            Unit unit;
            for (int i = 0; i < s_.cells(); ++i) {
                if (i / s_.n / s_.h == band && i % s_.n / s_.w == stack) unit.push_back(i);
            }
            return unit;
        };
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const int band1 = rng_.below(bands), stack1 = rng_.below(stacks);
            int band2 = rng_.below(bands), stack2 = rng_.below(stacks);
            if (band2 == band1 || stack2 == stack1) continue;
            const auto [x1, x2] = twoOf(boxCells(band1, stack1));
            const auto [y1, y2] = twoOf(boxCells(band1, stack2));
            const auto [z1, z2] = twoOf(boxCells(band2, stack1));
            const auto [u1, u2] = twoOf(boxCells(band2, stack2));
            const std::vector<int> cells{x1, x2, y1, y2, z1, z2, u1, u2};
            const bool alone = std::all_of(cells.begin(), cells.end(), [&](int i) {
                const auto shares = [&](auto same) {
                    return std::any_of(cells.begin(), cells.end(), [&](int j) { return j != i && same(i, j); });
                };
                return !shares([&](int a, int b) { return a / s_.n == b / s_.n; }) ||
                       !shares([&](int a, int b) { return a % s_.n == b % s_.n; });
            });
            if (!alone) continue;
            const int v = 1 + rng_.below(s_.n);
            int w = 1 + rng_.below(s_.n);
            while (w == v) w = 1 + rng_.below(s_.n);
            if (auto g = pairedBoard(r, colours, {{x1, x2, v}, {y1, y2, w}, {z1, z2, w}, {u1, u2, v}})) {
                return Made{*g, colours};
            }
        }
        fail(std::string(s_.name) + ": no board with four boxes that repeat");
    }

    // A value repeats on the main diagonal; everything else is right.
    Made diagonalPair(const Rules& r, const Cells& colours) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int a = rng_.below(s_.n), b = rng_.below(s_.n);
            if (s_.box(a, a) == s_.box(b, b)) continue;
            if (auto g = pairedBoard(r, colours, {{a * s_.n + a, b * s_.n + b, 1 + rng_.below(s_.n)}})) {
                return Made{*g, colours};
            }
        }
        fail(std::string(s_.name) + ": no board with a repeat on a diagonal");
    }

    // A full board with repeats loses every cell that holds a value twice in
    // a unit, so its givens repeat nowhere; kept when propagation alone
    // fills it again into a full board, which then repeats a value.
    Made repeatFilled(const Rules& r, const std::function<Made()>& board) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            Made m = board();
            const Units u = unitsInForce(s_, r, m.colours);
            if (!parityKept(s_, r, m.colours, m.entries)) continue;
            std::vector<int> doubled;
            for (int k : repeatedUnits(u, m.entries)) {
                const Unit& unit = u.units[at(k)];
                for (int i : unit) {
                    const int v = m.entries[at(i)];
                    if (std::count_if(unit.begin(), unit.end(), [&](int j) { return m.entries[at(j)] == v; }) > 1) {
                        doubled.push_back(i);
                    }
                }
            }
            for (int i : doubled) m.entries[at(i)] = 0;
            if (!cleanBoard(s_, r, m.colours, m.entries)) continue;
            const Cells filled = PlainSearch(s_, r, m.colours).fill(m.entries);
            if (!isFull(filled) || repeatedUnits(u, filled).empty()) continue;
            const Verdict v = judge(r, m.colours, m.entries, 1);
            if (v.quick && v.solutions == 0) return m;
        }
        fail(std::string(s_.name) + ": no board that propagation fills into a repeat");
    }

    // An empty cell of a unique puzzle loses its last value to a new given
    // in a unit it shares, which clashes with nothing. parityOnly: the cell is
    // a colour-1 or uncoloured cell that keeps values of the other parity.
    Made dead(const Rules& r, const std::function<Base()>& base, double share, bool parityOnly) {
        const Rules unitsOnly{kPlain, r.diag, r.box};
        for (int attempt = 0; attempt < 20; ++attempt) {
            Made m = puzzle(r, base, share, share - 0.1, 1, 1);
            const Units u = unitsInForce(s_, r, m.colours);
            for (int c : rng_.permutation(s_.cells())) {
                if (m.entries[at(c)] != 0 || (parityOnly && m.colours[at(c)] > 1)) continue;
                const std::uint32_t open = openValues(s_, r, m.colours, u, m.entries, c);
                if (std::popcount(open) != 1) continue;
                const int v = std::countr_zero(open) + 1;
                std::vector<int> peers;
                for (const Unit& unit : u.units) {
                    if (std::find(unit.begin(), unit.end(), c) == unit.end()) continue;
                    for (int d : unit) {
                        if (d != c && m.entries[at(d)] == 0) peers.push_back(d);
                    }
                }
                rng_.shuffle(peers);
                for (int d : peers) {
                    m.entries[at(d)] = v;
                    if (cleanBoard(s_, r, m.colours, m.entries) &&
                        openValues(s_, r, m.colours, u, m.entries, c) == 0 &&
                        (!parityOnly || openValues(s_, unitsOnly, m.colours, u, m.entries, c) != 0)) {
                        const Verdict verdict = judge(r, m.colours, m.entries, 1);
                        if (verdict.quick && verdict.solutions == 0) return m;
                    }
                    m.entries[at(d)] = 0;
                }
            }
        }
        fail(std::string(s_.name) + ": no puzzle with a cell left without values");
    }

    // Two columns of different stacks swapped, colours with them: rows,
    // columns and each cell's parity stay right.
    Made swapColumns(Made m) {
        const int a = rng_.below(s_.n);
        int b = rng_.below(s_.n);
        while (b / s_.w == a / s_.w) b = rng_.below(s_.n);
        for (int row = 0; row < s_.n; ++row) {
            std::swap(m.entries[at(row * s_.n + a)], m.entries[at(row * s_.n + b)]);
            std::swap(m.colours[at(row * s_.n + a)], m.colours[at(row * s_.n + b)]);
        }
        return m;
    }

    // Unique under the strict rules, 2..98 under the loose ones, same entries
    // and colours.
    Cells matters(const Rules& strict, const Rules& loose, const Base& b, double share) {
        const int target = emptyTarget(share);
        Cells p = b.solution;
        int empty = 0;
        for (int i : rng_.permutation(s_.cells())) {
            const int keep = p[at(i)];
            p[at(i)] = 0;
            const Verdict tight = judge(strict, b.colours, p, 2);
            const Verdict wide = judge(loose, b.colours, p, kCap);
            if (!tight.quick || tight.solutions != 1 || !wide.quick || wide.solutions > 98) {
                p[at(i)] = keep;
                continue;
            }
            ++empty;
            if (empty >= target && wide.solutions >= 2) return p;
        }
        return {};
    }

  private:
    const Shape& s_;
    Random& rng_;
};

// ---------------------------------------------------------------------------
// Lines, files and the read-back check.

struct Line {
    std::string name;
    Rules rules;
    Cells entries;
    Cells colours;
    std::string count;   // "1".."99", "100+" or "refused"
    // The unique answer, the agreed cells of 2..99 solutions, the refusal
    // message, or "-".
    std::string answer;
};

std::string lineText(const Line& l) {
    return l.name + ":" + std::to_string(l.rules.genre) + ":" + (l.rules.diag ? "1" : "0") + ":" +
           (l.rules.box ? "1" : "0") + ":" + valuesText(l.entries) + ":" + coloursText(l.colours) + ":" +
           l.count + ":" + l.answer;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!s.empty() && s.back() == sep) parts.emplace_back();
    return parts;
}

Cells parseCells(const Shape& s, const std::string& text, bool colours, const std::string& where) {
    if (static_cast<int>(text.size()) != s.cells()) fail(where + ": wrong number of cells");
    Cells cells;
    for (char ch : text) {
        const int v = !colours && ch == '.' ? 0 : charNumber(ch);
        if (v < 0 || v > s.n || (!colours && ch == '0')) fail(where + ": bad cell character");
        cells.push_back(v);
    }
    return cells;
}

std::string countText(int solutions) { return solutions >= kCap ? std::string("100+") : std::to_string(solutions); }

bool hasBoxRepeat(const Shape& s, const Cells& g) {
    return !repeatedUnits(unitsInForce(s, Rules{kPlain, false, true}, Cells(at(s.cells()), 0)), g).empty();
}

// Reads a written file back and checks every line on its own terms: the
// refusal again, the count and answer again with the mirrored counter and the
// plain search, the answer against the givens and every rule in force, and
// what each kind promises about its puzzle.
void checkFile(const Shape& s, const std::string& path, std::size_t expectedLines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path);
    std::string text;
    std::size_t lines = 0, number = 0;
    std::map<std::string, std::vector<Line>> pairs;  // kind-index -> lines
    bool jigsawBoxRepeat = false;
    std::set<std::string> names;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text[0] == '#') continue;
        ++lines;
        const std::string where = path + ":" + std::to_string(number);
        const std::vector<std::string> f = split(text, ':');
        if (f.size() != 8) fail(where + ": not eight fields");
        Line l;
        l.name = f[0];
        if (!names.insert(l.name).second) fail(where + ": name used twice");
        if (f[1].size() != 1 || f[1][0] < '1' || f[1][0] > '5') fail(where + ": bad genre");
        l.rules.genre = f[1][0] - '0';
        if ((f[2] != "0" && f[2] != "1") || (f[3] != "0" && f[3] != "1")) fail(where + ": bad option");
        l.rules.diag = f[2] == "1";
        l.rules.box = f[3] == "1";
        l.entries = parseCells(s, f[4], false, where);
        l.colours = parseCells(s, f[5], true, where);
        l.count = f[6];
        l.answer = f[7];
        const std::string prefix = "g" + f[1] + "-";
        if (l.name.rfind(prefix, 0) != 0) fail(where + ": name does not start with " + prefix);
        const std::string kind = l.name.substr(prefix.size(), l.name.rfind('-') - prefix.size());
        const std::string message = refusal(s, l.rules.genre, l.colours);

        if (kind == "refused") {
            if (l.count != "refused" || message.empty() || message != l.answer) {
                fail(where + ": refusal is \"" + message + "\"");
            }
            continue;
        }
        if (!message.empty()) fail(where + ": colours refused with " + message);

        const Count again = Counter(s, l.rules, l.colours, true).run(l.entries, kCap, kLabelBudget);
        if (!again.finished) fail(where + ": recount ran out of budget");
        const int n = again.solutions;
        if (countText(n) != l.count) fail(where + ": recount gives " + countText(n));
        if (n == 1) {
            const Cells answer = parseCells(s, l.answer, false, where);
            if (answer != again.first) fail(where + ": recount gives another answer");
            if (!givensKept(l.entries, answer)) fail(where + ": answer drops a given");
            if (!solves(s, l.rules, l.colours, answer)) fail(where + ": answer breaks the rules");
            if (l.rules.genre == kJigsaw && !l.rules.box && hasBoxRepeat(s, answer)) jigsawBoxRepeat = true;
        } else if (n >= 2 && n < kCap) {
            // The agreed cells, recounted in the other order: the givens among
            // them, each a value of the first solution, and not the whole board.
            const Cells agreed = parseCells(s, l.answer, false, where);
            if (agreed != again.agreed) fail(where + ": recount agrees on other cells");
            if (!givensKept(l.entries, agreed)) fail(where + ": agreed cells drop a given");
            if (!givensKept(agreed, again.first)) fail(where + ": agreed cells differ from a solution");
            if (isFull(agreed)) fail(where + ": several solutions agree on every cell");
        } else if (l.answer != "-") {
            fail(where + ": answer given without one to 99 solutions found");
        }
        const Plain plain = PlainSearch(s, l.rules, l.colours).run(l.entries, s.naiveBudget);
        if (!plain.finished) fail(where + ": the plain search runs out of budget");
        if (std::min(plain.solutions, s.engineStop) != std::min(n, s.engineStop)) {
            fail(where + ": the plain search counts otherwise");
        }

        const Units u = unitsInForce(s, l.rules, l.colours);
        const bool unitsClean = repeatedUnits(u, l.entries).empty();
        const bool parity = parityKept(s, l.rules, l.colours, l.entries);
        const std::set<Kind> kinds = repeatedKinds(u, l.entries);
        bool ok = true;
        if (kind == "unique") {
            ok = n == 1;
        } else if (kind == "several") {
            ok = n >= 2 && n <= 98;
        } else if (kind == "cap") {
            ok = n >= kCap;
        } else if (kind == "none-clash") {
            ok = n == 0 && !unitsClean && parity;
        } else if (kind == "none-deep") {
            ok = n == 0 && unitsClean && parity && !isFull(l.entries);
        } else if (kind == "none-parity") {
            ok = n == 0 && unitsClean && !parity;
        } else if (kind == "repeat") {
            ok = n == 0 && isFull(l.entries) && parity && !unitsClean && !kinds.contains(Kind::Row) &&
                 !kinds.contains(Kind::Column);
        } else if (kind == "repeat-filled") {
            const Cells filled = PlainSearch(s, l.rules, l.colours).fill(l.entries);
            ok = n == 0 && unitsClean && parity && !isFull(l.entries) && isFull(filled) &&
                 !repeatedUnits(u, filled).empty();
        } else if (kind == "none-dead") {
            bool deadCell = false;
            for (int i = 0; i < s.cells(); ++i) {
                deadCell |= l.entries[at(i)] == 0 && openValues(s, l.rules, l.colours, u, l.entries, i) == 0;
            }
            ok = n == 0 && unitsClean && parity && deadCell;
        } else if (kind == "diag-matters-on" || kind == "diag-matters-off" || kind == "parity-matters" ||
                   kind == "regions-matter") {
            const std::string group =
                (kind.rfind("diag-", 0) == 0 ? std::string("diag-matters") : kind) + l.name.substr(l.name.rfind('-'));
            pairs[group].push_back(l);
            const bool strict = kind == "diag-matters-on" || l.rules.genre != kPlain;
            ok = strict ? n == 1 : (n >= 2 && n <= 98);
        } else {
            ok = false;
        }
        if (!ok) fail(where + ": " + l.name + " does not hold what its kind promises");
    }
    for (const auto& [group, members] : pairs) {
        if (members.size() != 2 || members[0].entries != members[1].entries ||
            members[0].colours != members[1].colours) {
            fail(path + ": " + group + " is not a pair over one puzzle");
        }
    }
    if (!jigsawBoxRepeat) fail(path + ": no jigsaw answer repeats a value inside a box");
    if (lines != expectedLines) fail(path + ": line count differs from what was written");
}

struct Stat {
    int puzzles = 0;
    long long maxPlainNodes = 0;
    double seconds = 0;
};

class Builder {
  public:
    Builder(const Shape& s, std::uint32_t seed) : s_(s), rng_(seed), maker_(s, rng_) {}

    std::vector<Line> build() {
        // Shares of empty cells. easy: mostly settled by singles; mid:
        // emptier; hard: dug as far as uniqueness and the plain search's
        // budget allow.
        const bool small = s_.n == 9;
        const double easy = small ? 0.55 : 0.5;
        const double mid = small ? 0.63 : 0.58;
        const double hard = 1.0;
        const double hardFloor = mid;
        const Rules plain{kPlain, false, true}, plainDiag{kPlain, true, true};
        const Rules tone{kTwoTone, false, true}, toneDiag{kTwoTone, true, true};
        const Rules jig{kJigsaw, false, false}, jigDiag{kJigsaw, true, false}, jigBox{kJigsaw, false, true};
        const Rules par{kParity, false, true}, parDiag{kParity, true, true};
        const Rules full{kFullColour, false, true}, fullDiag{kFullColour, true, true};

        // 通常: colours are decoration only.
        const auto plainBase = [&](bool diag, bool box) {
            return [this, diag, box] { return Base{maker_.sudoku(diag, box), maker_.decoration()}; };
        };
        unique("g1", plain, plainBase(false, true), easy, easy);
        unique("g1", plain, plainBase(false, true), hard, hardFloor);
        unique("g1", plainDiag, plainBase(true, true), mid, mid - 0.05);
        // Without boxes a latin square needs far more givens to be unique.
        unique("g1", Rules{kPlain, true, false}, plainBase(true, false), 0.4, 0.3);
        several("g1", plain, plainBase(false, true), easy, 2, 2);
        several("g1", Rules{kPlain, false, false}, plainBase(false, false), 0.4, 3, 98);
        capFew("g1", plain, plainBase(false, true), s_.n / 3);
        capFew("g1", Rules{kPlain, false, false}, plainBase(false, false), 0);
        clash("g1", plain, plainBase(false, true), easy, Kind::Row);
        clash("g1", plainDiag, plainBase(true, true), easy, Kind::Diagonal);
        deep("g1", plain, plainBase(false, true), easy);
        repeat("g1", plain, Kind::Box, [&] {
            return maker_.swapColumns(Made{maker_.sudoku(false), maker_.decoration()});
        });
        repeat("g1", plainDiag, Kind::Diagonal, [&] { return Made{maker_.sudoku(false), maker_.decoration()}; });
        repeatFilled("g1", plain, [&] { return maker_.boxPairs(plain, maker_.decoration()); });
        repeatFilled("g1", plainDiag, [&] { return maker_.diagonalPair(plainDiag, maker_.decoration()); });
        dead("g1", plain, plainBase(false, true), easy, false);
        timed("diag-matters", [&] {
            for (int attempt = 0; attempt < 30; ++attempt) {
                const Base b{maker_.sudoku(true), maker_.decoration()};
                const Cells p = maker_.matters(plainDiag, plain, b, easy);
                if (p.empty()) continue;
                add("diag-matters", "g1-diag-matters-on-1", plainDiag, p, b.colours);
                add("diag-matters", "g1-diag-matters-off-1", plain, p, b.colours);
                return;
            }
            fail(std::string(s_.name) + ": no puzzle where the diagonals matter");
        });

        // ﾂｰﾄﾝｶﾗｰ: two to four extra regions of N cells.
        const auto toneBase = [&](bool diag, bool box, int regions) {
            return [this, diag, box, regions] {
                const Cells g = maker_.sudoku(diag, box);
                return Base{g, regions == 0 ? maker_.none() : maker_.toneRegions(g, regions)};
            };
        };
        unique("g2", tone, toneBase(false, true, 2), easy, easy);
        unique("g2", tone, toneBase(false, true, 4), hard, hardFloor);
        unique("g2", toneDiag, toneBase(true, true, 3), mid, mid - 0.05);
        // An uncoloured board passes the count check and is plain Sudoku.
        unique("g2", tone, toneBase(false, true, 0), mid, mid - 0.05);
        several("g2", tone, toneBase(false, true, 3), easy, 20, 60);
        cap("g2", tone, toneBase(false, true, 3), 0.9);
        cap("g2", Rules{kTwoTone, false, false}, toneBase(false, false, 4), 0.9);
        clash("g2", tone, toneBase(false, true, 3), easy, Kind::Region);
        deep("g2", tone, toneBase(false, true, 2), easy);
        const auto tonePair = [&] {
            // Regions grown over the solution, then one cell of a region
            // moved onto a free cell that repeats a value of the region.
            const Cells g = maker_.sudoku(false);
            Cells colours = maker_.toneRegions(g, 2);
            const int k = colours[at(std::find_if(colours.begin(), colours.end(), [](int c) { return c != 0; }) -
                                     colours.begin())];
            std::vector<int> region;
            for (int i = 0; i < s_.cells(); ++i) {
                if (colours[at(i)] == k) region.push_back(i);
            }
            for (int i : rng_.permutation(s_.cells())) {
                if (colours[at(i)] != 0) continue;
                for (int j : region) {
                    if (g[at(j)] == g[at(i)]) continue;
                    bool doubled = false;
                    for (int m : region) doubled |= m != j && g[at(m)] == g[at(i)];
                    if (!doubled) continue;
                    colours[at(j)] = 0;
                    colours[at(i)] = k;
                    return Made{g, colours};
                }
            }
            return Made{g, colours};
        };
        repeat("g2", tone, Kind::Region, tonePair);
        repeatFilled("g2", tone, tonePair);
        timed("regions-matter", [&] {
            for (int attempt = 0; attempt < 30; ++attempt) {
                const Base b = toneBase(false, true, 3)();
                const Cells p = maker_.matters(tone, plain, b, easy);
                if (p.empty()) continue;
                add("regions-matter", "g2-regions-matter-1", tone, p, b.colours);
                add("regions-matter", "g1-regions-matter-1", plain, p, b.colours);
                return;
            }
            fail(std::string(s_.name) + ": no puzzle where the two-tone regions matter");
        });

        // ジグザグ: the colour regions replace the boxes.
        const auto jigBase = [&](bool diag, bool box) { return [this, diag, box] { return maker_.jigsaw(diag, box); }; };
        unique("g3", jig, jigBase(false, false), easy, easy - 0.05);
        unique("g3", jig, jigBase(false, false), mid, mid - 0.05);
        unique("g3", jig, jigBase(false, false), hard, hardFloor - 0.05);
        unique("g3", jigDiag, jigBase(true, false), mid, mid - 0.05);
        unique("g3", jigBox, jigBase(false, true), mid, mid - 0.05);
        several("g3", jig, jigBase(false, false), easy, 2, 20);
        several("g3", jigDiag, jigBase(true, false), easy, 10, 98);
        cap("g3", jig, jigBase(false, false), 0.9);
        // Only three regions coloured: the rest of the board belongs to none.
        cap("g3", jig, [this] {
            Base b = maker_.jigsaw(false, false);
            for (int& k : b.colours) {
                if (k > 3) k = 0;
            }
            return b;
        }, 0.9);
        clash("g3", jig, jigBase(false, false), easy, Kind::Region);
        deep("g3", jig, jigBase(false, false), easy);
        repeat("g3", jig, Kind::Region, [&] {
            // Swapping two columns keeps rows and columns whole but not the regions.
            const Base b = maker_.jigsaw(false, false);
            Made m{b.solution, b.colours};
            const int a = rng_.below(s_.n);
            int c = rng_.below(s_.n);
            while (c == a) c = rng_.below(s_.n);
            for (int row = 0; row < s_.n; ++row) std::swap(m.entries[at(row * s_.n + a)], m.entries[at(row * s_.n + c)]);
            return m;
        });

        // 偶数奇数: colour 1 on the even values of a solution.
        const auto parBase = [&](bool diag, bool box, int extra) {
            return [this, diag, box, extra] {
                const Cells g = maker_.sudoku(diag, box);
                return Base{g, maker_.parityColours(g, extra)};
            };
        };
        unique("g4", par, parBase(false, true, 0), easy, easy);
        unique("g4", par, parBase(false, true, 4), mid, mid - 0.05);
        unique("g4", parDiag, parBase(true, true, 0), mid, mid - 0.05);
        unique("g4", par, parBase(false, true, 2), hard, hardFloor);
        unique("g4", Rules{kParity, false, false}, parBase(false, false, 0), 0.45, 0.35);
        several("g4", par, parBase(false, true, 3), easy, 2, 40);
        capFew("g4", par, parBase(false, true, 0), 0);
        clash("g4", par, parBase(false, true, 0), easy, Kind::Box);
        deep("g4", par, parBase(false, true, 0), easy);
        dead("g4", par, parBase(false, true, 0), easy, true);
        timed("none-parity", [&] {
            const Made m = maker_.wrongParityGiven(par, parBase(false, true, 0), easy);
            add("none-parity", nameFor("g4", "none-parity"), par, m.entries, m.colours);
        });
        timed("none-parity", [&] {
            // A full board right in every unit, with the colours of two cells
            // of colour 1 and two uncoloured ones turned around a rectangle:
            // the line counts stay, four cells break their parity.
            const Cells g = maker_.sudoku(false);
            Cells colours = maker_.parityColours(g, 0);
            for (;;) {
                const int r1 = rng_.below(s_.n), r2 = rng_.below(s_.n);
                const int c1 = rng_.below(s_.n), c2 = rng_.below(s_.n);
                const auto c = [&](int r, int col) -> int& { return colours[at(r * s_.n + col)]; };
                if (r1 == r2 || c1 == c2 || c(r1, c1) != 1 || c(r2, c2) != 1 || c(r1, c2) != 0 || c(r2, c1) != 0)
                    continue;
                c(r1, c1) = c(r2, c2) = 0;
                c(r1, c2) = c(r2, c1) = 1;
                break;
            }
            add("none-parity", nameFor("g4", "none-parity"), par, g, colours);
        });
        repeat("g4", par, Kind::Box, [&] {
            const Cells g = maker_.sudoku(false);
            return maker_.swapColumns(Made{g, maker_.parityColours(g, 2)});
        });
        timed("parity-matters", [&] {
            for (int attempt = 0; attempt < 30; ++attempt) {
                const Base b = parBase(false, true, 0)();
                const Cells p = maker_.matters(par, plain, b, easy + 0.05);
                if (p.empty()) continue;
                add("parity-matters", "g4-parity-matters-1", par, p, b.colours);
                add("parity-matters", "g1-parity-matters-1", plain, p, b.colours);
                return;
            }
            fail(std::string(s_.name) + ": no puzzle where parity matters");
        });

        // ﾌﾙｶﾗｰ: the full-colour pattern.
        const auto fullBase = [&](bool diag, bool box) {
            return [this, diag, box] {
                const Cells colours = maker_.fullColours();
                return Base{maker_.grid(Rules{kFullColour, diag, box}, colours), colours};
            };
        };
        unique("g5", full, fullBase(false, true), easy, easy);
        unique("g5", full, fullBase(false, true), hard, hardFloor);
        unique("g5", fullDiag, fullBase(true, true), mid, mid - 0.05);
        unique("g5", Rules{kFullColour, false, false}, fullBase(false, false), mid, mid - 0.1);
        several("g5", full, fullBase(false, true), easy, 40, 98);
        capFew("g5", full, fullBase(false, true), 0);
        clash("g5", full, fullBase(false, true), easy, Kind::Region);
        deep("g5", full, fullBase(false, true), easy);
        repeat("g5", full, Kind::Region, [&] { return Made{maker_.sudoku(false), maker_.fullColours()}; });

        refusals();
        return lines_;
    }

    // In the order the kinds were made.
    std::vector<std::pair<std::string, Stat>> stats() const {
        std::vector<std::pair<std::string, Stat>> rows;
        for (const std::string& kind : kinds_) rows.emplace_back(kind, stats_.at(kind));
        return rows;
    }

  private:
    using BaseFn = std::function<Base()>;

    static double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::string nameFor(const std::string& genre, const std::string& kind) {
        return genre + "-" + kind + "-" + std::to_string(++index_[genre + "-" + kind]);
    }

    template <typename Make>
    void timed(const std::string& kind, Make make) {
        const auto start = std::chrono::steady_clock::now();
        if (!stats_.contains(kind)) kinds_.push_back(kind);
        make();
        stats_[kind].seconds += since(start);
    }

    void unique(const std::string& g, const Rules& r, const BaseFn& base, double share, double floor) {
        timed("unique", [&] {
            const Made m = maker_.puzzle(r, base, share, floor, 1, 1);
            add("unique", nameFor(g, "unique"), r, m.entries, m.colours);
        });
    }

    void several(const std::string& g, const Rules& r, const BaseFn& base, double share, int lo, int hi) {
        timed("several", [&] {
            const Made m = maker_.puzzle(r, base, share, share - 0.15, lo, hi);
            add("several", nameFor(g, "several"), r, m.entries, m.colours);
        });
    }

    // At least 100 solutions, dug from the bottom as far as the plain search
    // allows.
    void cap(const std::string& g, const Rules& r, const BaseFn& base, double share) {
        timed("cap", [&] {
            const Made m = maker_.puzzle(r, base, share, 0.3, kCap, kCap, true);
            add("cap", nameFor(g, "cap"), r, m.entries, m.colours);
        });
    }

    void capFew(const std::string& g, const Rules& r, const BaseFn& base, int givens) {
        timed("cap", [&] {
            const Made m = maker_.capPuzzle(r, base, givens);
            add("cap", nameFor(g, "cap"), r, m.entries, m.colours);
        });
    }

    void clash(const std::string& g, const Rules& r, const BaseFn& base, double share, Kind kind) {
        timed("none-clash", [&] {
            const Made m = maker_.clash(r, base, share, kind);
            add("none-clash", nameFor(g, "none-clash"), r, m.entries, m.colours);
        });
    }

    void deep(const std::string& g, const Rules& r, const BaseFn& base, double share) {
        timed("none-deep", [&] {
            const Made m = maker_.deep(r, base, share);
            add("none-deep", nameFor(g, "none-deep"), r, m.entries, m.colours);
        });
    }

    void repeat(const std::string& g, const Rules& r, Kind kind, const std::function<Made()>& board) {
        timed("repeat", [&] {
            const Made m = maker_.repeat(r, board, kind);
            add("repeat", nameFor(g, "repeat"), r, m.entries, m.colours);
        });
    }

    void repeatFilled(const std::string& g, const Rules& r, const std::function<Made()>& board) {
        timed("repeat-filled", [&] {
            const Made m = maker_.repeatFilled(r, board);
            add("repeat-filled", nameFor(g, "repeat-filled"), r, m.entries, m.colours);
        });
    }

    void dead(const std::string& g, const Rules& r, const BaseFn& base, double share, bool parityOnly) {
        timed("none-dead", [&] {
            const Made m = maker_.dead(r, base, share, parityOnly);
            add("none-dead", nameFor(g, "none-dead"), r, m.entries, m.colours);
        });
    }

    void add(const std::string& kind, const std::string& name, const Rules& r, const Cells& entries,
             const Cells& colours) {
        if (!refusal(s_, r.genre, colours).empty()) fail(std::string(s_.name) + " " + name + ": colours refused");
        const Verdict v = judge(s_, r, colours, entries, kCap, kLabelBudget, s_.naiveBudget);
        if (!v.quick) fail(std::string(s_.name) + " " + name + ": label ran out of budget");
        if (v.solutions == 1 && !solves(s_, r, colours, v.first)) {
            fail(std::string(s_.name) + " " + name + ": answer breaks the rules");
        }
        const std::string answer = v.solutions == 1                         ? valuesText(v.first)
                                   : v.solutions >= 2 && v.solutions < kCap ? valuesText(v.agreed)
                                                                            : "-";
        Line l{name, r, entries, colours, countText(v.solutions), answer};
        Stat& st = stats_[kind];
        ++st.puzzles;
        st.maxPlainNodes = std::max(st.maxPlainNodes, v.plainNodes);
        lines_.push_back(std::move(l));
    }

    void addRefused(const std::string& g, const Rules& r, const Cells& entries, const Cells& colours) {
        const std::string message = refusal(s_, r.genre, colours);
        if (message.empty()) fail(std::string(s_.name) + ": colours meant to be refused pass");
        ++stats_["refused"].puzzles;
        lines_.push_back(Line{nameFor(g, "refused"), r, entries, colours, "refused", message});
    }

    // Some givens of the solution; a refused line is never analysed, but its
    // board should look like a puzzle.
    Cells someGivens(const Cells& solution) {
        Cells p = solution;
        for (int i = 0; i < s_.cells(); ++i) {
            if (rng_.below(10) < 6) p[at(i)] = 0;
        }
        return p;
    }

    // Moves one cell of colour `from` to colour `to`.
    void recolourOne(Cells& colours, int from, int to) {
        std::vector<int> cells;
        for (int i = 0; i < s_.cells(); ++i) {
            if (colours[at(i)] == from) cells.push_back(i);
        }
        colours[at(rng_.pick(cells))] = to;
    }

    void refusals() {
        timed("refused", [&] {
            const int n = s_.n;
            const int mid = n / 2 - 1, later = n - 2;
            {
                // ﾂｰﾄﾝｶﾗｰ: colour 1 right, a middle colour one cell short, a
                // later colour one cell over; the middle one is named.
                const Cells g = maker_.sudoku(false);
                Cells colours = maker_.toneRegions(g, 3, {1, mid, later});
                std::vector<int> free;
                for (int i = 0; i < s_.cells(); ++i) {
                    if (colours[at(i)] == 0) free.push_back(i);
                }
                recolourOne(colours, mid, 0);
                colours[at(rng_.pick(free))] = later;
                addRefused("g2", Rules{kTwoTone, false, true}, someGivens(g), colours);
            }
            {
                // ジグザグ: a cell moved from a later region into a middle one.
                const Base b = maker_.jigsaw(false, false);
                Cells colours = b.colours;
                recolourOne(colours, later, mid + 1);
                addRefused("g3", Rules{kJigsaw, false, false}, someGivens(b.solution), colours);
            }
            {
                // ジグザグ: only the last region but one is a cell short.
                const Base b = maker_.jigsaw(false, false);
                Cells colours = b.colours;
                recolourOne(colours, n - 1, 0);
                addRefused("g3", Rules{kJigsaw, false, false}, someGivens(b.solution), colours);
            }
            {
                // ﾌﾙｶﾗｰ: one cell of the last colour repainted with colour 1.
                Cells colours = maker_.fullColours();
                recolourOne(colours, n, 1);
                addRefused("g5", Rules{kFullColour, false, true}, someGivens(maker_.sudoku(false)), colours);
            }
            {
                // ﾌﾙｶﾗｰ: the last colour is one short, colour n-2 one over.
                Cells colours = maker_.fullColours();
                recolourOne(colours, n, n - 2);
                addRefused("g5", Rules{kFullColour, false, true}, someGivens(maker_.sudoku(false)), colours);
            }
            const Cells g = maker_.sudoku(false);
            const Cells right = maker_.parityColours(g, 2);
            const auto cell = [&](Cells& c, int r, int col) -> int& { return c[at(r * n + col)]; };
            {
                // Row 1 keeps its count, column 1 loses or gains one: "横1".
                Cells colours = right;
                for (int col = 1; col < n; ++col) {
                    if ((cell(colours, 0, col) == 1) != (cell(colours, 0, 0) == 1)) {
                        std::swap(cell(colours, 0, col), cell(colours, 0, 0));
                        break;
                    }
                }
                addRefused("g4", Rules{kParity, false, true}, someGivens(g), colours);
            }
            {
                // Rows 1 and 2 and every column keep their counts, row 3 does
                // not: "縦3".
                Cells colours = right;
                for (int col = 2; col < n; ++col) {
                    bool done = false;
                    for (int r = 3; r < n && !done; ++r) {
                        if ((cell(colours, 2, col) == 1) != (cell(colours, r, col) == 1)) {
                            std::swap(cell(colours, 2, col), cell(colours, r, col));
                            done = true;
                        }
                    }
                    if (done) break;
                }
                addRefused("g4", Rules{kParity, false, true}, someGivens(g), colours);
            }
            {
                // The right cells painted with colour 4 instead of 1: row 1
                // holds no colour-1 cell.
                Cells colours = right;
                for (int& k : colours) {
                    if (k == 1) k = 4;
                }
                addRefused("g4", Rules{kParity, false, true}, someGivens(g), colours);
            }
        });
    }

    const Shape& s_;
    Random rng_;
    Maker maker_;
    std::vector<Line> lines_;
    std::map<std::string, int> index_;
    std::map<std::string, Stat> stats_;
    std::vector<std::string> kinds_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: colour_gen OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    static const Shape shapes[] = {
        {"ana9c", 9, 3, 3, true, 99, 20000, 4, "行目・黄緑が４つないです",
         {"黄緑が0か9でないです", "緑色が0か9でないです", "水色が0か9でないです", "紫色が0か9でないです",
          "桃色が0か9でないです", "赤色が0か9でないです", "橙色が0か9でないです", "黄色が0か9でないです",
          "灰色が0か9でないです"}},
        {"ana12c", 12, 4, 3, false, 100, 25000, 6, "行目・黄緑が6つないです",
         {"赤色が0か12でないです", "橙色が0か12でないです", "黄色が0か12でないです", "黄緑が0か12でないです",
          "緑色が0か12でないです", "水色が0か12でないです", "空色が0か12でないです", "青色が0か12でないです",
          "紫色が0か12でないです", "赤紫が0か12でないです", "紅色が0か12でないです", "灰色が0か12でないです"}},
    };
    try {
        std::printf("%-6s %-16s %7s %11s %9s\n", "size", "kind", "puzzles", "plain nodes", "seconds");
        for (const Shape& s : shapes) {
            // A seed per size, so changing one size's recipe leaves the other's file alone.
            Builder builder(s, kSeed + static_cast<std::uint32_t>(s.n));
            const std::vector<Line> lines = builder.build();
            const std::string path = outDir + "/" + s.name + ".txt";
            {
                std::ofstream out(path, std::ios::binary);
                if (!out) fail("cannot write " + path);
                out << "# name:genre:diag:box:entries:colours:count:answer (see README.md)\n";
                for (const Line& l : lines) out << lineText(l) << '\n';
                if (!out.flush()) fail("cannot write " + path);
            }
            checkFile(s, path, lines.size());
            for (const auto& [kind, st] : builder.stats()) {
                std::printf("%-6s %-16s %7d %11lld %9.2f\n", s.name, kind.c_str(), st.puzzles, st.maxPlainNodes,
                            st.seconds);
            }
            std::fflush(stdout);
        }
    } catch (const Failure& f) {
        std::fprintf(stderr, "colour_gen: %s\n", f.what.c_str());
        return 1;
    }
    return 0;
}
