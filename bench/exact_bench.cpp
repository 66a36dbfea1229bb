// Seconds of the exact verdict over hard puzzles: random complete boards with 45, 55 and
// 65 % of their cells emptied (bench/data/exact, written by tests/gen/exact_gen with
// counts the generator proves), minimal and near-minimal unique 25x25 and 28x28 puzzles
// (scripts/unique-sets), and 9x9 puzzles of 17 givens. One row per set and share:
// the median and worst seconds of the verdict with cap 2, of the verdict with the fixed
// cells, and beside them of the same solver and search handed the direct encoding (every
// cell x value a variable, at most one by pairs, nothing prepared from the givens) and of a
// plain fewest-candidates search with candidate masks, counting to two. The plain search
// gives up after --plain-seconds and its row then says "> S". A second table times the
// maker's questions (makerRow); a table between them the public 9x9 sets (nineRow) and
// the whole process over them (nineProcess, --set whole);
// --maker-only prints the maker's alone, --set NAME only the rows whose name starts with
// NAME ("ana25, 55") in every table.
// --verdict-only the verdict's tables alone.
//   exact_bench [--data DIR] [--plain-seconds S] [--clues N] [--maker-only | --verdict-only]
//               [--set NAME]

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "exact/encoding.h"
#include "exact/exact_verdict.h"
#include "exact/maker.h"
#include "exact/search.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A board to measure: n cells a side with boxes w wide and h tall, where w * h = n. The 28 board
// has boxes 7 wide and 4 tall.
struct Shape {
    const char* name;
    const char* file;
    int n, w, h;
    bool diag;
};

struct Line {
    std::string share;  // the name up to its dash: "45", "55", "65"
    int count = 0;      // 1, or 2 for "2+"
    std::vector<int> givens;
};

// Maps a puzzle character to its value, 0 for an open cell. Letters go on from 9, so 'a' is 10,
// 'p' is 25 and 's' is 28. Other characters are not rejected here.
int charValue(char ch) {
    if (ch == '.' || ch == '0') return 0;
    if (ch >= '1' && ch <= '9') return ch - '0';
    return ch - 'a' + 10;
}

// Up to most 9x9 puzzles of one solution, a line each: its first 81 characters.
std::vector<Line> readNines(const std::string& path, std::size_t most) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Line> lines;
    std::string text;
    while (lines.size() < most && std::getline(in, text)) {
        if (text.size() < 81) continue;
        Line line;
        line.count = 1;
        for (std::size_t i = 0; i < 81; ++i) line.givens.push_back(charValue(text[i]));
        lines.push_back(std::move(line));
    }
    if (lines.empty()) throw std::runtime_error("no puzzle in " + path);
    return lines;
}

// Reads lines of the form name:count:cells, with n * n characters of cells. Blank lines are
// skipped, but one malformed line throws and ends the whole benchmark, so that no set is measured
// in part.
std::vector<Line> readSet(const std::string& path, int n) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        const std::size_t a = text.find(':'), b = text.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos ||
            text.size() - b - 1 != static_cast<std::size_t>(n * n)) {
            throw std::runtime_error(path + ": malformed line: " + text.substr(0, 40));
        }
        Line line;
        line.share = text.substr(0, text.find('-'));
        // Every count text but "1" is stored as 2, which matches the way expectCount folds larger
        // counts into 2.
        line.count = text.substr(a + 1, b - a - 1) == "1" ? 1 : 2;
        for (std::size_t i = b + 1; i < text.size(); ++i) line.givens.push_back(charValue(text[i]));
        lines.push_back(std::move(line));
    }
    return lines;
}

// Numbers the cells row by row, r * n + c, and lists the units as rows, columns, boxes and then,
// if asked for, the two diagonals. Both solvers and the plain search work from these lists alone.
ana::exact::Puzzle puzzleOf(const Shape& s, const std::vector<int>& givens) {
    ana::exact::Puzzle p;
    p.side = s.n;
    p.givens = givens;
    const int n = s.n;
    for (int r = 0; r < n; ++r) {
        p.units.emplace_back();
        for (int c = 0; c < n; ++c) p.units.back().push_back(r * n + c);
    }
    for (int c = 0; c < n; ++c) {
        p.units.emplace_back();
        for (int r = 0; r < n; ++r) p.units.back().push_back(r * n + c);
    }
    for (int b = 0; b < n; ++b) {
        p.units.emplace_back();
        // n / w boxes stand side by side. On the 28 board that is 4, so box 5 starts at row 5 / 4
        // * 4 = 4 and column 5 % 4 * 7 = 7.
        const int r0 = b / (n / s.w) * s.h, c0 = b % (n / s.w) * s.w;
        for (int r = r0; r < r0 + s.h; ++r) {
            for (int c = c0; c < c0 + s.w; ++c) p.units.back().push_back(r * n + c);
        }
    }
    if (s.diag) {
        p.units.emplace_back();
        for (int i = 0; i < n; ++i) p.units.back().push_back(i * n + i);
        p.units.emplace_back();
        for (int i = 0; i < n; ++i) p.units.back().push_back(i * n + n - 1 - i);
    }
    return p;
}

// The encoding a first attempt writes: every cell x value a variable, exactly one by a
// clause and pairs, givens as unit clauses.
ana::exact::Encoding directEncoding(const ana::exact::Puzzle& p) {
    ana::exact::Encoding e;
    const int n = p.side, cells = n * n;
    e.status = ana::exact::Encoding::Status::kClauses;
    e.side = n;
    // The givens are left at 0 and every cell is listed as open, because here the givens reach the
    // solver only as unit clauses.
    e.givens.assign(static_cast<std::size_t>(cells), 0);
    e.vars.resize(static_cast<std::size_t>(cells * n));
    // Variables count from 1, since 0 ends a clause and a minus sign negates a variable.
    for (int i = 0; i < cells * n; ++i) e.vars[static_cast<std::size_t>(i)] = i + 1;
    e.variables = cells * n;
    for (int c = 0; c < cells; ++c) e.open.push_back(c);
    // Adds one clause that wants at least one of the literals, then a clause for each pair that
    // forbids both. For 25 literals this makes 1 + 300 clauses.
    auto exactlyOne = [&](const std::vector<int>& lits) {
        e.clauses.insert(e.clauses.end(), lits.begin(), lits.end());
        e.clauses.push_back(0);
        for (std::size_t i = 0; i < lits.size(); ++i) {
            for (std::size_t j = i + 1; j < lits.size(); ++j) {
                e.clauses.insert(e.clauses.end(), {-lits[i], -lits[j], 0});
            }
        }
    };
    std::vector<int> lits;
    for (int c = 0; c < cells; ++c) {
        lits.clear();
        for (int v = 1; v <= n; ++v) lits.push_back(e.var(c, v));
        exactlyOne(lits);
        if (p.givens[static_cast<std::size_t>(c)] != 0) {
            e.clauses.insert(e.clauses.end(), {e.var(c, p.givens[static_cast<std::size_t>(c)]), 0});
        }
    }
    // Each value goes exactly once into each unit, which relies on a unit having as many cells as
    // there are values.
    for (const auto& unit : p.units) {
        for (int v = 1; v <= n; ++v) {
            lits.clear();
            for (int c : unit) lits.push_back(e.var(c, v));
            exactlyOne(lits);
        }
    }
    return e;
}

// What a competent first search looks like: candidate masks per unit, the open cell with
// fewest candidates next, depth first, stopping at two solutions or past the time bound.
class PlainSearch {
  public:
    PlainSearch(const ana::exact::Puzzle& p, double seconds) : n_(p.side), seconds_(seconds) {
        const int cells = n_ * n_;
        unitsOf_.resize(static_cast<std::size_t>(cells));
        for (std::size_t u = 0; u < p.units.size(); ++u) {
            for (int c : p.units[u])
                unitsOf_[static_cast<std::size_t>(c)].push_back(static_cast<int>(u));
        }
        used_.assign(p.units.size(), 0);
        grid_ = p.givens;
        for (int c = 0; c < cells; ++c) {
            const int v = grid_[static_cast<std::size_t>(c)];
            if (v == 0) {
                open_.push_back(c);
            } else if ((candidates(c) & bit(v)) == 0) {
                clash_ = true;
            } else {
                toggle(c, v);
            }
        }
    }

    // Solutions found up to two; -1 when the time bound came first.
    int count() {
        if (clash_) return 0;
        start_ = Clock::now();
        search(0);
        return outOfTime_ ? -1 : found_;
    }

  private:
    // Value v sits at bit v - 1, so a 32-bit mask has room for sides up to 32.
    static uint32_t bit(int v) { return 1u << (v - 1); }

    uint32_t candidates(int c) const {
        uint32_t used = 0;
        for (int u : unitsOf_[static_cast<std::size_t>(c)])
            used |= used_[static_cast<std::size_t>(u)];
        return ~used & ((n_ == 32 ? 0u : 1u << n_) - 1u);
    }

    void toggle(int c, int v) {
        for (int u : unitsOf_[static_cast<std::size_t>(c)])
            used_[static_cast<std::size_t>(u)] ^= bit(v);
    }

    // Entries of open_ before depth are cells already filled, those from depth on are still open.
    // Each call fills one cell and leaves used_ and the order of open_ as it found them.
    void search(std::size_t depth) {
        if (found_ >= 2 || outOfTime_) return;
        // Reading the clock at each node would slow the search, so it is read once in 4096 nodes.
        // The time bound can thus be overrun by a little.
        if ((++nodes_ & 4095) == 0 && since(start_) > seconds_) {
            outOfTime_ = true;
            return;
        }
        if (depth == open_.size()) {
            ++found_;
            return;
        }
        std::size_t best = depth;
        // Above the largest possible count of 32, so the first open cell looked at is always taken
        // as the best so far.
        int fewest = 64;
        uint32_t mask = 0;
        for (std::size_t k = depth; k < open_.size(); ++k) {
            const uint32_t m = candidates(open_[k]);
            const int count = std::popcount(m);
            if (count < fewest) {
                best = k;
                fewest = count;
                mask = m;
                // A cell with one candidate is forced and one with none is a dead end, so looking
                // further gains little. A dead cell further on is still met at a deeper call.
                if (count <= 1) break;
            }
        }
        if (fewest == 0) return;
        // Moves the chosen cell into the filled part, so that deeper calls scan only what follows
        // it.
        std::swap(open_[depth], open_[best]);
        const int cell = open_[depth];
        // The mask is this call's own copy and stays right during the loop, because each value is
        // taken back before the next is tried. The step clears the lowest set bit: 0b10100 tries
        // value 3, then 5.
        for (; mask != 0 && found_ < 2 && !outOfTime_; mask &= mask - 1) {
            const int v = std::countr_zero(mask) + 1;
            toggle(cell, v);
            search(depth + 1);
            toggle(cell, v);
        }
        // Undone after a timeout too. The index best still fits, since the deeper calls have
        // restored their own swaps.
        std::swap(open_[depth], open_[best]);
    }

    int n_;
    double seconds_;
    std::vector<std::vector<int>> unitsOf_;
    std::vector<uint32_t> used_;
    std::vector<int> grid_;
    std::vector<int> open_;
    bool clash_ = false;
    int found_ = 0;
    long long nodes_ = 0;
    bool outOfTime_ = false;
    Clock::time_point start_;
};

struct Column {
    std::vector<double> seconds;
    bool gaveUp = false;
    double median() {
        std::sort(seconds.begin(), seconds.end());
        return seconds.empty() ? 0 : seconds[seconds.size() / 2];
    }
    double worst() const {
        return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    }
};

std::string timeText(double s) {
    char buffer[32];
    if (s < 0.0001) {
        std::snprintf(buffer, sizeof buffer, "%.1f µs", s * 1e6);
    } else if (s < 0.01) {
        std::snprintf(buffer, sizeof buffer, "%.2f ms", s * 1000);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f s", s);
    }
    return buffer;
}

std::string pair(Column& c, double bound) {
    if (c.gaveUp) {
        // Puzzles past the bound count as the bound; the median is a lower bound then too.
        const double m = c.median();
        // With a bound of 10, times of 1, 2 and 10 print "2.00 s / > 10.00 s", while 1, 10 and 10
        // print "> 10.00 s" for both.
        return (m >= bound ? "> " + timeText(bound) : timeText(m)) + " / > " + timeText(bound);
    }
    return timeText(c.median()) + " / " + timeText(c.worst());
}

int failures = 0;
int undecided = 0;  // maker's answers past their bound

void expectCount(const std::string& where, int expected, const ana::exact::Verdict& v) {
    // The stored counts know only 1 and "2 or more", so larger results are folded into 2 before
    // comparing. An undecided verdict fails whatever its count.
    const int got = v.solutions >= 2 ? 2 : v.solutions;
    if (!v.decided || got != expected) {
        std::fprintf(stderr, "%s: expected %s solutions, the verdict says %d%s\n", where.c_str(),
                     expected == 2 ? "2+" : "1", v.solutions, v.decided ? "" : " (undecided)");
        ++failures;
    }
}

// The verdict counting to two, CaDiCaL alone with the same encoding and the plain search
// on one puzzle, each count checked; the verdict's count.
int timeThree(const std::string& name, const ana::exact::Puzzle& p, int expected,
              double plainSeconds, Column& verdict, Column& sat, Column& plain) {
    ana::exact::Limits cap2;
    cap2.fixedCells = false;
    const ana::exact::Verdict v = ana::exact::solve(p, cap2);
    expectCount(name, expected, v);
    verdict.seconds.push_back(v.seconds);

    const ana::exact::Verdict c = ana::exact::decide(ana::exact::encode(p), cap2, Clock::now());
    expectCount(name + " (CaDiCaL)", expected, c);
    sat.seconds.push_back(c.seconds);

    const auto plainStart = Clock::now();
    const int count = PlainSearch(p, plainSeconds).count();
    if (count < 0) {
        plain.gaveUp = true;
        plain.seconds.push_back(plainSeconds);
    } else {
        plain.seconds.push_back(since(plainStart));
        if (count != expected) {
            std::fprintf(stderr, "%s: the plain search counts %d\n", name.c_str(), count);
            ++failures;
        }
    }
    return v.solutions;
}

void benchRow(const std::string& name, const Shape& s, const std::vector<Line>& lines,
              double plainSeconds) {
    Column verdict, sat, fixed, direct, plain;
    int unique = 0;
    for (const Line& line : lines) {
        const ana::exact::Puzzle p = puzzleOf(s, line.givens);
        unique += timeThree(name, p, line.count, plainSeconds, verdict, sat, plain) == 1;

        const ana::exact::Verdict f = ana::exact::solve(p);
        expectCount(name + " (fixed cells)", line.count, f);
        fixed.seconds.push_back(f.seconds);

        ana::exact::Limits cap2;
        cap2.fixedCells = false;
        const ana::exact::Verdict d = ana::exact::decide(directEncoding(p), cap2, Clock::now());
        expectCount(name + " (direct)", line.count, d);
        direct.seconds.push_back(d.seconds);
    }
    std::printf("| %s | %zu (%d unique) | %s | %s | %s | %s | %s |\n", name.c_str(), lines.size(),
                unique, pair(verdict, 0).c_str(), pair(sat, 0).c_str(), pair(fixed, 0).c_str(),
                pair(direct, 0).c_str(), pair(plain, plainSeconds).c_str());
    std::fflush(stdout);
}

// The public 9x9 sets, whole: the mean and worst time a puzzle of the verdict counting to
// two (the classic board's search), of the search of our own for any board, of CaDiCaL
// alone with the same encoding, and of the plain search; every puzzle has one solution.
void nineRow(const std::string& name, const std::string& path, double plainSeconds) {
    const Shape classic{"9x9", "", 9, 3, 3, false};
    Column verdict, general, sat, plain;
    for (const Line& line : readNines(path, std::numeric_limits<std::size_t>::max())) {
        const ana::exact::Puzzle p = puzzleOf(classic, line.givens);
        timeThree(name, p, 1, plainSeconds, verdict, sat, plain);
        ana::exact::Limits cap2;
        cap2.fixedCells = false;
        const ana::exact::Verdict g =
            ana::exact::searchVerdict(p, cap2, 1LL << 40).value_or(ana::exact::Verdict{});
        expectCount(name + " (search for any board)", 1, g);
        general.seconds.push_back(g.seconds);
    }
    auto cell = [](const Column& c) {
        double total = 0;
        for (double x : c.seconds) total += x;
        const double mean = c.seconds.empty() ? 0 : total / static_cast<double>(c.seconds.size());
        return timeText(mean) + " / " + (c.gaveUp ? "> " : "") + timeText(c.worst());
    };
    std::printf("| %s | %zu | %s | %s | %s | %s |\n", name.c_str(), verdict.seconds.size(),
                cell(verdict).c_str(), cell(general).c_str(), cell(sat).c_str(),
                cell(plain).c_str());
    std::fflush(stdout);
}

// The whole process over the three public 9x9 sets, as a user runs it: anabatch --jobs 1
// --exact-only --strings over the sets in one file, the median wall time of three runs.
void nineProcess(const std::string& data) {
    const std::string all = "/tmp/exact_bench_all9_" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(all, std::ios::binary);
        for (const char* set : {"17clue_2000.txt", "puzzles3_magictour_top1465.txt",
                                "puzzles6_forum_hardest_1106.txt"}) {
            std::ifstream in(data + "/" + set, std::ios::binary);
            out << in.rdbuf();
        }
    }
    const std::string command = std::string(ANA_ANABATCH) +
                                " --program ana9x9 --jobs 1 --exact-only --strings " + all +
                                " > /dev/null";
    std::vector<double> seconds;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "exact_bench: %s failed\n", command.c_str());
            ++failures;
        }
        seconds.push_back(since(start));
    }
    std::remove(all.c_str());
    std::sort(seconds.begin(), seconds.end());
    std::printf(
        "Whole process, anabatch --program ana9x9 --jobs 1 --exact-only over the three "
        "sets (3,840 puzzles): %.3f s (median of 3); the fastest published 9x9 solver's "
        "whole process is reported at about 0.05 s.\n",
        seconds[1]);
    std::fflush(stdout);
}

// A puzzle with no solution made from a unique one: the first given that, changed to a
// value no given of its units holds, leaves none. Empty when no such change is found.
ana::exact::Puzzle withAWrongGiven(ana::exact::Puzzle p) {
    const int n = p.side;
    for (int g = 0; g < n * n; ++g) {
        const int given = p.givens[static_cast<std::size_t>(g)];
        if (given == 0) continue;
        for (int value = 1; value <= n; ++value) {
            bool free = value != given;
            for (const auto& unit : p.units) {
                if (!free || std::find(unit.begin(), unit.end(), g) == unit.end()) continue;
                for (int d : unit) free = free && p.givens[static_cast<std::size_t>(d)] != value;
            }
            if (!free) continue;
            ana::exact::Puzzle trial = p;
            trial.givens[static_cast<std::size_t>(g)] = value;
            ana::exact::Limits count;
            count.fixedCells = false;
            if (ana::exact::solve(trial, count).solutions == 0) return trial;
        }
    }
    return {};
}

// The maker's questions over a set: where the solutions differ (puzzles with several), a
// suggestion that mends them, and the suspects and conflict of a unique puzzle with one
// given made wrong: the puzzle with every differing cell given its value in the solution
// the suggestion mends towards, as a maker's finished puzzle holds more givens than it needs.
// Each answer is checked as it goes: the placements give one solution, the conflict's
// givens alone have none.
void makerRow(const std::string& name, const Shape& s, const std::vector<Line>& lines) {
    Column differ, suggest, suspected, conflict;
    long placements = 0, suggested = 0, suspects = 0, conflictGivens = 0, conflicts = 0;
    long minimalSuggestions = 0, minimalConflicts = 0;  // not cut short by the bound
    for (const Line& line : lines) {
        ana::exact::Puzzle p = puzzleOf(s, line.givens);
        auto start = Clock::now();
        const ana::exact::Differ d = ana::exact::differingCells(p);
        differ.seconds.push_back(since(start));
        if (!d.decided) ++failures;
        // The finished puzzle that gets a wrong given below.
        ana::exact::Puzzle finished = p;
        if (d.solutions >= 2) {
            for (int c : d.cells) {
                finished.givens[static_cast<std::size_t>(c)] = d.first[static_cast<std::size_t>(c)];
            }
        }

        start = Clock::now();
        const ana::exact::Suggestion mend = ana::exact::suggestGivens(p, {}, &d);
        suggest.seconds.push_back(since(start));
        ana::exact::Limits count;
        count.fixedCells = false;
        if (!mend.decided) {
            std::fprintf(stderr, "%s: no suggestion within 10 s\n", name.c_str());
            ++undecided;
        } else {
            for (const ana::exact::Placement& m : mend.placements) {
                p.givens[static_cast<std::size_t>(m.cell)] = m.value;
            }
            placements += static_cast<long>(mend.placements.size());
            ++suggested;
            minimalSuggestions += mend.minimal;
            if (ana::exact::solve(p, count).solutions != 1) {
                std::fprintf(stderr, "%s: the suggestion leaves more than one solution\n",
                             name.c_str());
                ++failures;
            }
        }

        const ana::exact::Puzzle wrong = withAWrongGiven(finished);
        if (wrong.side == 0) continue;
        start = Clock::now();
        const ana::exact::Conflict brief =
            ana::exact::conflictingGivens(wrong, {}, ana::exact::ConflictAsked::kWhereNoSuspect);
        suspected.seconds.push_back(since(start));
        if (!brief.decided) {
            std::fprintf(stderr, "%s: no suspects within 10 s\n", name.c_str());
            ++undecided;
        }
        start = Clock::now();
        const ana::exact::Conflict k = ana::exact::conflictingGivens(wrong);
        conflict.seconds.push_back(since(start));
        ana::exact::Puzzle alone = wrong;
        for (std::size_t i = 0; i < alone.givens.size(); ++i) {
            if (std::find(k.conflict.begin(), k.conflict.end(), static_cast<int>(i)) ==
                k.conflict.end()) {
                alone.givens[i] = 0;
            }
        }
        if (!k.decided || !k.conflictDecided) {
            std::fprintf(stderr, "%s: no conflict within 10 s\n", name.c_str());
            ++undecided;
            continue;
        }
        if (k.suspects.empty() || ana::exact::solve(alone, count).solutions != 0) {
            std::fprintf(stderr, "%s: the conflict is wrong\n", name.c_str());
            ++failures;
        }
        suspects += static_cast<long>(k.suspects.size());
        conflictGivens += static_cast<long>(k.conflict.size());
        ++conflicts;
        minimalConflicts += k.conflictMinimal;
    }
    auto mean = [](long total, long of) { return of == 0 ? 0.0 : static_cast<double>(total) / of; };
    std::printf("| %s | %zu | %s | %s | %ld of %ld | %.1f | %s | %s | %ld of %ld | %.1f | %.1f |\n",
                name.c_str(), lines.size(), pair(differ, 0).c_str(), pair(suggest, 0).c_str(),
                minimalSuggestions, suggested, mean(placements, suggested),
                pair(suspected, 0).c_str(), pair(conflict, 0).c_str(), minimalConflicts, conflicts,
                mean(suspects, conflicts), mean(conflictGivens, conflicts));
    std::fflush(stdout);
}

const Shape kShapes[] = {{"ana25", "sudoku25.txt", 25, 5, 5, false},
                         {"ana28", "sudoku28.txt", 28, 7, 4, false},
                         {"ana16 with diagonals", "diagonal16.txt", 16, 4, 4, true}};

// Each set's lines of one emptied share.
std::vector<Line> shareOf(const std::vector<Line>& lines, const char* share) {
    std::vector<Line> part;
    for (const Line& l : lines) {
        if (l.share == share) part.push_back(l);
    }
    return part;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = ANA_BENCH_DATA;
    double plainSeconds = 10;
    std::size_t clues = 500;
    bool makerOnly = false, verdictOnly = false;
    std::string only;  // rows whose set name starts so
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--maker-only" || flag == "--verdict-only") {
            (flag == "--maker-only" ? makerOnly : verdictOnly) = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) flag.clear();
        if (flag == "--data") {
            data = argv[i + 1];
        } else if (flag == "--plain-seconds") {
            plainSeconds = std::stod(argv[i + 1]);
        } else if (flag == "--set") {
            only = argv[i + 1];
        } else if (flag == "--clues") {
            clues = std::stoul(argv[i + 1]);
        } else {
            std::fprintf(stderr,
                         "usage: exact_bench [--data DIR] [--plain-seconds S] [--clues N] "
                         "[--maker-only | --verdict-only] [--set NAME]\n");
            return 2;
        }
    }
    try {
        // 9x9 with 17 givens: each has one solution.
        const Shape classic{"9x9", "", 9, 3, 3, false};
        const std::vector<Line> seventeen = readNines(data + "/17clue_2000.txt", clues);
        std::vector<std::vector<Line>> sets[std::size(kShapes)];
        for (std::size_t k = 0; k < std::size(kShapes); ++k) {
            const std::vector<Line> lines =
                readSet(data + "/exact/" + kShapes[k].file, kShapes[k].n);
            for (const char* share : {"45", "55", "65"}) sets[k].push_back(shareOf(lines, share));
        }
        const char* shares[] = {"45", "55", "65"};

        auto chosen = [&](const std::string& name) { return name.rfind(only, 0) == 0; };
        if (!makerOnly) {
            std::printf(
                "| set | puzzles | verdict, cap 2: median / worst | CaDiCaL alone, cap 2 | with "
                "fixed cells | direct encoding, cap 2 | plain search, to 2 |\n"
                "|---|---|---|---|---|---|---|\n");
            if (chosen("9x9, 17 givens"))
                benchRow("9x9, 17 givens", classic, seventeen, plainSeconds);
            for (std::size_t k = 0; k < std::size(kShapes); ++k) {
                for (std::size_t i = 0; i < 3; ++i) {
                    const std::string name =
                        std::string(kShapes[k].name) + ", " + shares[i] + " % open";
                    if (chosen(name)) benchRow(name, kShapes[k], sets[k][i], plainSeconds);
                }
            }
            // Hard unique boards: minimal and near-minimal puzzles (scripts/unique-sets).
            for (const auto& [shape, file] :
                 {std::pair{kShapes[0], "unique25.txt"}, std::pair{kShapes[1], "unique28.txt"}}) {
                if (!std::ifstream(data + "/exact/" + file)) {
                    std::fprintf(stderr, "exact_bench: no %s: scripts/unique-sets makes it\n",
                                 file);
                    continue;
                }
                const std::vector<Line> lines = readSet(data + "/exact/" + file, shape.n);
                for (const auto& [share, label] : {std::pair{"minimal", "minimal unique"},
                                                   std::pair{"near", "near-minimal unique"}}) {
                    const std::string name = std::string(shape.name) + ", " + label;
                    if (chosen(name)) benchRow(name, shape, shareOf(lines, share), plainSeconds);
                }
            }
            std::printf("\n");
            std::printf(
                "| 9x9 set | puzzles | verdict, cap 2: mean / worst | search for any board | "
                "CaDiCaL alone | plain search |\n|---|---|---|---|---|---|\n");
            if (chosen("17 givens")) nineRow("17 givens", data + "/17clue_2000.txt", plainSeconds);
            if (chosen("top1465"))
                nineRow("top1465", data + "/puzzles3_magictour_top1465.txt", plainSeconds);
            if (chosen("hardest"))
                nineRow("hardest", data + "/puzzles6_forum_hardest_1106.txt", plainSeconds);
            std::printf("\n");
            if (chosen("whole")) {
                nineProcess(data);
                std::printf("\n");
            }
        }

        if (!verdictOnly) {
            // The 17-given puzzles without their first given have several solutions mostly.
            std::vector<Line> sixteen = seventeen;
            for (Line& l : sixteen)
                *std::find_if(l.givens.begin(), l.givens.end(), [](int v) { return v != 0; }) = 0;
            std::printf(
                "| set | puzzles | differing cells: median / worst | suggestion | minimal "
                "suggestions | placements, mean | suspects | suspects and conflict | minimal "
                "conflicts | suspects, mean | conflict givens, mean |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|\n");
            if (chosen("9x9, 16 givens")) makerRow("9x9, 16 givens", classic, sixteen);
            for (std::size_t k = 0; k < std::size(kShapes); ++k) {
                for (std::size_t i = 0; i < 3; ++i) {
                    const std::string name =
                        std::string(kShapes[k].name) + ", " + shares[i] + " % open";
                    if (chosen(name)) makerRow(name, kShapes[k], sets[k][i]);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exact_bench: %s\n", e.what());
        return 1;
    }
    if (undecided > 0) {
        std::fprintf(stderr, "exact_bench: %d maker's answers past their bound\n", undecided);
    }
    if (failures > 0) {
        std::fprintf(stderr, "exact_bench: %d counts or answers are wrong\n", failures);
        return 1;
    }
    return 0;
}
