// The search keeps one board per depth: a mask of allowed values and the value placed for
// every cell. Entering a depth copies the board above it, so going back costs nothing.
// A full unit is looked at again only after one of its cells lost a value.

#include "exact/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "exact/encoding.h"
#include "exact/sat_solver.h"

namespace ana::exact {
namespace {

using Mask = uint64_t;  // bit v - 1 for value v

// Two full units that share two cells or more (a box and a row): a value of the first
// whose places there all lie in the shared cells is not in the second's other cells.
struct Partner {
    int outsideFrom, outsideTo;  // in Rules::lists: the first's cells outside the second
    int otherFrom, otherTo;      // the second's cells outside the first
};

// The rules as the search reads them, built once for a run of puzzles on one board.
struct Rules {
    int side = 0;
    std::vector<std::vector<int>> units;  // as the puzzle gave them, to know the board again
    int cells = 0;
    Mask every = 0;
    std::vector<int> peerStart, peers;      // per cell, every other cell of its units
    std::vector<int> fullStart, fullCells;  // the units of side cells, which hold every value
    // per cell, its full units as bits of words of 64 units: (word, bits) pairs
    std::vector<int> wordsStart;
    std::vector<std::pair<int, uint64_t>> words;
    std::vector<int> partnerStart;  // per full unit, its partners
    std::vector<Partner> partners;
    std::vector<int> lists;
};

void buildRules(Rules& r, const Puzzle& p) {
    r = Rules{};
    r.side = p.side;
    r.units = p.units;
    const int n = p.side;
    r.cells = n * n;
    r.every = (Mask{1} << n) - 1;
    std::vector<std::vector<int>> units = p.units;
    std::vector<std::vector<int>> unitsOf(static_cast<std::size_t>(r.cells));
    std::vector<std::vector<int>> fullOf(static_cast<std::size_t>(r.cells));
    std::vector<std::vector<int>> full;
    for (std::size_t u = 0; u < units.size(); ++u) {
        std::vector<int>& unit = units[u];
        std::sort(unit.begin(), unit.end());
        unit.erase(std::unique(unit.begin(), unit.end()), unit.end());
        for (int c : unit) unitsOf[static_cast<std::size_t>(c)].push_back(static_cast<int>(u));
        if (static_cast<int>(unit.size()) == n) {
            for (int c : unit)
                fullOf[static_cast<std::size_t>(c)].push_back(static_cast<int>(full.size()));
            full.push_back(unit);
        }
    }
    std::vector<int> seen(static_cast<std::size_t>(r.cells), -1);
    r.peerStart.push_back(0);
    r.wordsStart.push_back(0);
    for (int c = 0; c < r.cells; ++c) {
        seen[static_cast<std::size_t>(c)] = c;
        for (int u : unitsOf[static_cast<std::size_t>(c)]) {
            for (int d : units[static_cast<std::size_t>(u)]) {
                if (seen[static_cast<std::size_t>(d)] == c) continue;
                seen[static_cast<std::size_t>(d)] = c;
                r.peers.push_back(d);
            }
        }
        r.peerStart.push_back(static_cast<int>(r.peers.size()));
        const auto& f = fullOf[static_cast<std::size_t>(c)];
        for (int u : f) {
            if (r.words.size() > static_cast<std::size_t>(r.wordsStart.back()) &&
                r.words.back().first == u / 64) {
                r.words.back().second |= uint64_t{1} << (u % 64);
            } else {
                r.words.push_back({u / 64, uint64_t{1} << (u % 64)});
            }
        }
        r.wordsStart.push_back(static_cast<int>(r.words.size()));
    }
    r.fullStart.push_back(0);
    r.partnerStart.push_back(0);
    auto outside = [&](const std::vector<int>& a, const std::vector<int>& b) {
        const int from = static_cast<int>(r.lists.size());
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r.lists));
        return std::pair{from, static_cast<int>(r.lists.size())};
    };
    for (std::size_t u = 0; u < full.size(); ++u) {
        r.fullCells.insert(r.fullCells.end(), full[u].begin(), full[u].end());
        r.fullStart.push_back(static_cast<int>(r.fullCells.size()));
        for (std::size_t w = 0; w < full.size(); ++w) {
            if (w == u) continue;
            std::vector<int> shared;
            std::set_intersection(full[u].begin(), full[u].end(), full[w].begin(), full[w].end(),
                                  std::back_inserter(shared));
            if (shared.size() < 2) continue;
            const auto [outsideFrom, outsideTo] = outside(full[u], full[w]);
            const auto [otherFrom, otherTo] = outside(full[w], full[u]);
            r.partners.push_back({outsideFrom, outsideTo, otherFrom, otherTo});
        }
        r.partnerStart.push_back(static_cast<int>(r.partners.size()));
    }
}

class Search {
  public:
    enum class End { kDone, kCapped, kGaveUp, kStopped };

    explicit Search(const Rules& rules) : m_rules(rules) {
        m_dirty.assign((m_rules.fullStart.size() - 1 + 63) / 64, 0);
    }

    // The solutions from the board at depth 0 up to cap; each is handed to found.
    template <class Found>
    End count(const std::vector<Mask>& start, int cap, Bound& bound, long long mostTries,
              Found&& found) {
        begin(start);
        m_bound = &bound;
        m_mostTries = mostTries;
        m_cap = cap;
        m_found = 0;
        m_end = End::kDone;
        descend(0, found);
        return m_end;
    }

    void resetTries() { m_tries = 0; }

    // can settled, with what no matching of a full unit's cells to its values allows
    // taken out, until nothing changes; false when that leaves no solution.
    bool settleRoot(std::vector<Mask>& can) {
        Board& b = begin(can);
        for (;;) {
            if (!settle(b)) {
                forget();
                return false;
            }
            bool narrowedAny = false;
            for (std::size_t u = 0; u + 1 < m_rules.fullStart.size(); ++u) {
                const int from = m_rules.fullStart[u];
                const Hall h = hall(&m_rules.fullCells[static_cast<std::size_t>(from)],
                                    m_rules.fullStart[u + 1] - from, b.can.data());
                if (h == Hall::kNone) {
                    forget();
                    return false;
                }
                narrowedAny = narrowedAny || h == Hall::kNarrowed;
            }
            if (!narrowedAny) break;
        }
        can = b.can;
        return true;
    }

  private:
    struct Board {
        std::vector<Mask> can;
        std::vector<uint8_t> value;  // 0 while open
        int open = 0;
    };

    Board& board(std::size_t depth) {
        while (m_boards.size() <= depth) {
            auto b = std::make_unique<Board>();
            b->can.resize(static_cast<std::size_t>(m_rules.cells));
            b->value.resize(static_cast<std::size_t>(m_rules.cells));
            m_boards.push_back(std::move(b));
        }
        return *m_boards[depth];
    }

    // The board at depth 0 as start has it, every cell with one value to be placed and
    // every full unit to be looked at.
    Board& begin(const std::vector<Mask>& start) {
        forget();
        Board& b = board(0);
        b.can = start;
        std::fill(b.value.begin(), b.value.end(), 0);
        b.open = m_rules.cells;
        for (int c = 0; c < m_rules.cells; ++c) {
            if (std::has_single_bit(b.can[static_cast<std::size_t>(c)])) m_queue.push_back(c);
        }
        for (std::size_t u = 0; u + 1 < m_rules.fullStart.size(); ++u) {
            markDirty(static_cast<int>(u));
        }
        return b;
    }

    void markDirty(int u) { m_dirty[static_cast<std::size_t>(u / 64)] |= uint64_t{1} << (u % 64); }

    // A cell's values became m: its full units are to be looked at again.
    bool narrowed(int c, Mask m) {
        if (m == 0) return false;
        if ((m & (m - 1)) == 0) m_queue.push_back(c);
        for (int k = m_rules.wordsStart[static_cast<std::size_t>(c)];
             k < m_rules.wordsStart[static_cast<std::size_t>(c) + 1]; ++k) {
            const auto& [word, bits] = m_rules.words[static_cast<std::size_t>(k)];
            m_dirty[static_cast<std::size_t>(word)] |= bits;
        }
        return true;
    }

    void forget() {
        m_queue.clear();
        std::fill(m_dirty.begin(), m_dirty.end(), 0);
    }

    // Places every cell with one value left and every value with one place left in a full
    // unit, and takes a value out of a unit's cells where another unit must hold it in
    // their shared cells, until nothing changes; false on a cell without a value or a full
    // unit without a place for one of its values.
    bool settle(Board& b) {
        Mask* can = b.can.data();
        uint8_t* value = b.value.data();
        const int* peers = m_rules.peers.data();
        const int* peerStart = m_rules.peerStart.data();
        const int* cells = m_rules.fullCells.data();
        const int* lists = m_rules.lists.data();
        for (;;) {
            while (!m_queue.empty()) {
                const int c = m_queue.back();
                m_queue.pop_back();
                if (value[c] != 0) continue;
                const Mask bit = can[c];
                value[c] = static_cast<uint8_t>(std::countr_zero(bit) + 1);
                --b.open;
                for (int k = peerStart[c]; k < peerStart[c + 1]; ++k) {
                    const int p = peers[k];
                    if ((can[p] & bit) == 0) continue;
                    can[p] &= ~bit;
                    if (!narrowed(p, can[p])) return false;
                }
            }
            std::size_t word = 0;
            while (word < m_dirty.size() && m_dirty[word] == 0) ++word;
            if (word == m_dirty.size()) return true;
            const int u = static_cast<int>(word * 64) + std::countr_zero(m_dirty[word]);
            m_dirty[word] &= m_dirty[word] - 1;
            const int from = m_rules.fullStart[static_cast<std::size_t>(u)];
            const int to = m_rules.fullStart[static_cast<std::size_t>(u) + 1];
            Mask once = 0, twice = 0, settled = 0;
            for (int k = from; k < to; ++k) {
                const Mask m = can[cells[k]];
                twice |= once & m;
                once |= m;
                if (value[cells[k]] != 0) settled |= m;
            }
            if (once != m_rules.every) return false;
            const Mask open = once & ~settled;
            for (Mask single = open & ~twice; single != 0; single &= single - 1) {
                const Mask bit = single & (~single + 1);
                int k = from;
                while (k < to && (can[cells[k]] & bit) == 0) ++k;
                if (k == to) return false;  // its one cell took another single value
                if (can[cells[k]] == bit) continue;
                can[cells[k]] = bit;
                narrowed(cells[k], bit);
            }
            for (int k = m_rules.partnerStart[static_cast<std::size_t>(u)];
                 k < m_rules.partnerStart[static_cast<std::size_t>(u) + 1]; ++k) {
                const Partner& w = m_rules.partners[static_cast<std::size_t>(k)];
                Mask out = 0;
                for (int i = w.outsideFrom; i < w.outsideTo; ++i) out |= can[lists[i]];
                const Mask locked = open & ~out;
                if (locked == 0) continue;
                for (int i = w.otherFrom; i < w.otherTo; ++i) {
                    const int d = lists[i];
                    if ((can[d] & locked) == 0) continue;
                    can[d] &= ~locked;
                    if (!narrowed(d, can[d])) return false;
                }
            }
        }
    }

    enum class Hall { kNone, kSame, kNarrowed };

    // A full unit of n cells holds each of its n values once: a value goes to a cell only
    // where some perfect matching of cells to values gives it there. One matching found by
    // augmenting paths, then cells and values in strongly connected components of the
    // graph it directs (a cell to its other values, a value to its matched cell): an edge
    // between two components is in no perfect matching. kNone: no matching at all.
    Hall hall(const int* cells, int n, Mask* can) {
        std::array<int, 64> valueOf{}, cellOf{};
        valueOf.fill(-1);
        cellOf.fill(-1);
        std::array<char, 64> seen{};
        auto augment = [&](auto& self, int i) -> bool {
            for (Mask m = can[cells[i]]; m != 0; m &= m - 1) {
                const int v = std::countr_zero(m);
                if (seen[static_cast<std::size_t>(v)]) continue;
                seen[static_cast<std::size_t>(v)] = 1;
                const int holder = cellOf[static_cast<std::size_t>(v)];
                if (holder < 0 || self(self, holder)) {
                    cellOf[static_cast<std::size_t>(v)] = i;
                    valueOf[static_cast<std::size_t>(i)] = v;
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < n; ++i) {
            seen.fill(0);
            if (!augment(augment, i)) return Hall::kNone;
        }
        // Tarjan's components over cells 0..n-1 and values n..2n-1.
        std::array<int, 128> index{}, low{}, component{};
        index.fill(-1);
        std::array<int, 128> stack{};
        std::array<char, 128> onStack{};
        int depth = 0, top = 0, components = 0;
        auto visit = [&](auto& self, int x) -> void {
            index[static_cast<std::size_t>(x)] = low[static_cast<std::size_t>(x)] = depth++;
            stack[static_cast<std::size_t>(top++)] = x;
            onStack[static_cast<std::size_t>(x)] = 1;
            auto edge = [&](int y) {
                if (index[static_cast<std::size_t>(y)] < 0) {
                    self(self, y);
                    low[static_cast<std::size_t>(x)] = std::min(low[static_cast<std::size_t>(x)],
                                                                low[static_cast<std::size_t>(y)]);
                } else if (onStack[static_cast<std::size_t>(y)]) {
                    low[static_cast<std::size_t>(x)] = std::min(low[static_cast<std::size_t>(x)],
                                                                index[static_cast<std::size_t>(y)]);
                }
            };
            if (x < n) {
                for (Mask m = can[cells[x]]; m != 0; m &= m - 1) {
                    const int v = std::countr_zero(m);
                    if (v != valueOf[static_cast<std::size_t>(x)]) edge(n + v);
                }
            } else {
                edge(cellOf[static_cast<std::size_t>(x - n)]);
            }
            if (low[static_cast<std::size_t>(x)] == index[static_cast<std::size_t>(x)]) {
                int y;
                do {
                    y = stack[static_cast<std::size_t>(--top)];
                    onStack[static_cast<std::size_t>(y)] = 0;
                    component[static_cast<std::size_t>(y)] = components;
                } while (y != x);
                ++components;
            }
        };
        for (int x = 0; x < 2 * n; ++x) {
            if (index[static_cast<std::size_t>(x)] < 0) visit(visit, x);
        }
        Hall result = Hall::kSame;
        for (int i = 0; i < n; ++i) {
            Mask drop = 0;
            for (Mask m = can[cells[i]]; m != 0; m &= m - 1) {
                const int v = std::countr_zero(m);
                if (v != valueOf[static_cast<std::size_t>(i)] &&
                    component[static_cast<std::size_t>(i)] !=
                        component[static_cast<std::size_t>(n + v)]) {
                    drop |= Mask{1} << v;
                }
            }
            if (drop == 0) continue;
            can[cells[i]] &= ~drop;
            narrowed(cells[i], can[cells[i]]);
            result = Hall::kNarrowed;
        }
        return result;
    }

    // False once the count is to end.
    template <class Found>
    bool descend(std::size_t depth, Found& found) {
        Board& b = board(depth);
        if (!settle(b)) {
            forget();
            return true;
        }
        if (b.open == 0) {
            found(b.value);
            if (++m_found < m_cap) return true;
            m_end = End::kCapped;
            return false;
        }
        // The open cell with fewest values, and among those the one whose values reach most
        // open cells: its trials settle the most.
        int best = -1, fewest = 65, most = -1;
        for (int c = 0; c < m_rules.cells; ++c) {
            if (b.value[static_cast<std::size_t>(c)] != 0) continue;
            const Mask m = b.can[static_cast<std::size_t>(c)];
            const int k = std::popcount(m);
            if (k > fewest) continue;
            int reach = 0;
            for (int j = m_rules.peerStart[static_cast<std::size_t>(c)];
                 j < m_rules.peerStart[static_cast<std::size_t>(c) + 1]; ++j) {
                const int p = m_rules.peers[static_cast<std::size_t>(j)];
                reach += b.value[static_cast<std::size_t>(p)] == 0 &&
                         (b.can[static_cast<std::size_t>(p)] & m) != 0;
            }
            if (k < fewest || reach > most) {
                fewest = k;
                best = c;
                most = reach;
            }
        }
        Board& next = board(depth + 1);
        for (Mask m = b.can[static_cast<std::size_t>(best)]; m != 0; m &= m - 1) {
            if (++m_tries > m_mostTries) {
                m_end = End::kGaveUp;
                return false;
            }
            if ((m_tries & 1023) == 0 && m_bound->terminate()) {
                m_end = End::kStopped;
                return false;
            }
            next.can = b.can;
            next.value = b.value;
            next.open = b.open;
            const Mask bit = m & (~m + 1);
            next.can[static_cast<std::size_t>(best)] = bit;
            narrowed(best, bit);
            if (!descend(depth + 1, found)) return false;
        }
        return true;
    }

    const Rules& m_rules;
    Bound* m_bound = nullptr;
    long long m_mostTries = 0;
    long long m_tries = 0;
    std::vector<std::unique_ptr<Board>> m_boards;
    std::vector<int> m_queue;
    std::vector<uint64_t> m_dirty;  // bit u % 64 of word u / 64: full unit u to be looked at
    int m_cap = 1;
    int m_found = 0;
    End m_end = End::kDone;
};

// One thread's rules and boards, kept for the next puzzle on the same board: a batch of
// puzzles builds them once.
struct Workspace {
    Rules rules;
    std::unique_ptr<Search> search;
};

Search& searchFor(const Puzzle& p) {
    thread_local Workspace w;
    if (!w.search || w.rules.side != p.side || w.rules.units != p.units) {
        w.search.reset();
        buildRules(w.rules, p);
        w.search = std::make_unique<Search>(w.rules);
    }
    return *w.search;
}

// Per cell the values its allowed set and its given leave it; false where that leaves a
// cell none, or a unit holds more cells than values: no solution then.
bool startingValues(const Puzzle& p, std::vector<Mask>& can) {
    for (const auto& unit : p.units) {
        if (static_cast<int>(unit.size()) <= p.side) continue;
        std::vector<int> cells = unit;
        std::sort(cells.begin(), cells.end());
        if (std::unique(cells.begin(), cells.end()) - cells.begin() > p.side) return false;
    }
    can.assign(p.givens.size(), (Mask{1} << p.side) - 1);
    for (std::size_t c = 0; c < can.size(); ++c) {
        if (!p.allowed.empty()) can[c] &= p.allowed[c] >> 1;
        if (p.givens[c] != 0) can[c] &= Mask{1} << (p.givens[c] - 1);
        if (can[c] == 0) return false;
    }
    return true;
}

}  // namespace

bool settleGivens(const Puzzle& p, std::vector<uint64_t>& allowed) {
    std::vector<Mask> can;
    if (!startingValues(p, can) || !searchFor(p).settleRoot(can)) return false;
    allowed.resize(can.size());
    for (std::size_t c = 0; c < can.size(); ++c) allowed[c] = can[c] << 1;
    return true;
}

std::optional<Verdict> searchVerdict(const Puzzle& p, const Limits& limits, long long mostTries) {
    if (!wellFormed(p)) return std::nullopt;
    const Clock::time_point start = Clock::now();
    Verdict verdict;
    auto finish = [&](bool decided) { return ended(verdict, decided, start); };
    Search& search = searchFor(p);
    search.resetTries();
    std::vector<Mask> can;
    if (!startingValues(p, can)) return finish(true);

    Bound bound(limits.stop, start, limits.seconds);
    if (bound.terminate()) return finish(false);  // stopped before it began
    std::vector<int> first;
    std::vector<char> differs(can.size(), 0);
    auto compare = [&](const std::vector<uint8_t>& found) {
        if (first.empty()) first.assign(found.begin(), found.end());
        for (std::size_t c = 0; c < found.size(); ++c) {
            if (found[c] != first[c]) differs[c] = 1;
        }
    };
    const int cap = std::clamp(limits.cap, 1, 10000);
    Search::End end =
        search.count(can, cap, bound, mostTries, [&](const std::vector<uint8_t>& found) {
            ++verdict.solutions;
            compare(found);
        });
    if (end == Search::End::kGaveUp) return std::nullopt;
    if (end == Search::End::kStopped) return finish(false);
    verdict.capped = end == Search::End::kCapped;
    if (verdict.solutions == 1) verdict.answer = first;
    if (!limits.fixedCells || verdict.solutions == 0) return finish(true);

    // Below the cap every solution was seen; at it, each cell on which those found agree
    // is asked for a solution with another value there.
    if (verdict.capped) {
        for (std::size_t c = 0; c < can.size(); ++c) {
            if (differs[c] || p.givens[c] != 0) continue;
            std::vector<Mask> other = can;
            other[c] &= ~(Mask{1} << (first[c] - 1));
            if (other[c] == 0) continue;
            end = search.count(other, 1, bound, mostTries, compare);
            if (end == Search::End::kGaveUp) return std::nullopt;
            if (end == Search::End::kStopped) return finish(false);
        }
    }
    verdict.fixed = first;
    for (std::size_t c = 0; c < differs.size(); ++c) {
        if (differs[c]) verdict.fixed[c] = 0;
    }
    return finish(true);
}

}  // namespace ana::exact
