#pragma once
// An independent count for the exact verdict's tests: every solution of a small puzzle by
// plain backtracking, and random small puzzles of every outcome to hand it.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exact/exact_verdict.h"
#include "exact_boards.h"

namespace ana::testing {

// Every solution of a small puzzle by backtracking over the cells in order: per cell the
// values seen in some solution, and the first solution. Gives up past `most` solutions.
struct Census {
    long count = 0;
    bool complete = true;
    std::vector<uint64_t> seen;
    std::vector<int> first;
};

inline Census census(const exact::Puzzle& p, long most) {
    const int n = p.side, cells = n * n;
    std::vector<std::vector<int>> peers(static_cast<std::size_t>(cells));
    for (const auto& unit : p.units) {
        for (int a : unit) {
            for (int b : unit) {
                if (a != b) peers[static_cast<std::size_t>(a)].push_back(b);
            }
        }
    }
    auto allowed = [&](int c, int v) {
        return p.allowed.empty() || (p.allowed[static_cast<std::size_t>(c)] >> v & 1);
    };
    std::vector<int> grid = p.givens;
    auto fits = [&](int c, int v) {
        if (!allowed(c, v)) return false;
        for (int d : peers[static_cast<std::size_t>(c)]) {
            if (grid[static_cast<std::size_t>(d)] == v) return false;
        }
        return true;
    };
    Census out;
    out.seen.assign(static_cast<std::size_t>(cells), 0);
    for (int c = 0; c < cells; ++c) {
        const int g = grid[static_cast<std::size_t>(c)];
        if (g != 0 && !fits(c, g)) return out;
    }
    auto fill = [&](auto&& self, int c) -> void {
        if (!out.complete) return;
        if (c == cells) {
            if (++out.count > most) out.complete = false;
            if (out.first.empty()) out.first = grid;
            for (int d = 0; d < cells; ++d) {
                out.seen[static_cast<std::size_t>(d)] |= uint64_t{1}
                                                         << grid[static_cast<std::size_t>(d)];
            }
            return;
        }
        int& cell = grid[static_cast<std::size_t>(c)];
        if (cell != 0) return self(self, c + 1);
        for (int v = 1; v <= n; ++v) {
            if (!fits(c, v)) continue;
            cell = v;
            self(self, c + 1);
            cell = 0;
        }
    };
    fill(fill, 0);
    return out;
}

// Random 4x4 and 6x6 puzzles: givens revealed from a complete grid, sometimes a wrong
// given, diagonals, a short unit or cells that lose a value.
inline exact::Puzzle randomPuzzle(std::mt19937& rng) {
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const bool six = below(2) == 1;
    const int n = six ? 6 : 4;
    exact::Puzzle p = boxedPuzzle(n, six ? 3 : 2, 2,
                                  std::string(static_cast<std::size_t>(n * n), '.'), below(3) == 0);
    std::vector<int> grid;
    while (grid.empty()) {
        exact::Puzzle seed = p;
        seed.givens[static_cast<std::size_t>(below(n * n))] = 1 + below(n);
        seed.givens[static_cast<std::size_t>(below(n * n))] = 1 + below(n);
        grid = census(seed, 1).first;
    }
    const int share = 15 + below(45);
    for (int c = 0; c < n * n; ++c) {
        if (below(100) < share)
            p.givens[static_cast<std::size_t>(c)] = grid[static_cast<std::size_t>(c)];
    }
    if (below(10) == 0) p.givens[static_cast<std::size_t>(below(n * n))] = 1 + below(n);
    if (below(4) == 0) {
        std::vector<int> unit;
        for (int k = 2 + below(3); k > 0; --k) unit.push_back(below(n * n));
        p.units.push_back(unit);
    }
    if (below(3) == 0) {
        p.allowed.assign(static_cast<std::size_t>(n * n), ~uint64_t{0});
        for (int k = 1 + below(n); k > 0; --k) {
            p.allowed[static_cast<std::size_t>(below(n * n))] &= ~(uint64_t{1} << (1 + below(n)));
        }
    }
    return p;
}

}  // namespace ana::testing
