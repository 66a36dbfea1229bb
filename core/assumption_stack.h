#pragma once
// The assumption stack: the only record of the search. Index 1 is a sentinel,
// entries run from 2 to the stack top, each naming a cell and the value assumed
// there. The working layer is always rebuilt from a whole layer plus all entries;
// a move never undoes cells one by one.

#include "board_model.h"

namespace ana {

template <class V>
struct StackEntry {
    static constexpr int kValueBase = V::kEntryBase;
    static constexpr int row(int32_t e) { return e / (kValueBase * kValueBase); }
    static constexpr int column(int32_t e) { return (e / kValueBase) % kValueBase; }
    static constexpr int value(int32_t e) { return e % kValueBase; }
    static constexpr int32_t make(int row, int column, int value) {
        return (row * kValueBase + column) * kValueBase + value;
    }
};

// Empties every entry; the stack top is left as it is.
template <class V>
void clearStack(BoardModel<V>& m) {
    m.stack.fill(0);
}

enum class PushResult { Pushed, NoCell, Full };

// A new top entry for the cell, first value 1; never past the stack's capacity.
template <class V>
PushResult pushEntry(BoardModel<V>& m, int row, int column) {
    if (m.stackTop + 1 >= V::kStackCapacity) return PushResult::Full;
    ++m.stackTop;
    m.stack[m.stackTop] = StackEntry<V>::make(row, column, 1);
    return PushResult::Pushed;
}

// Chooses the next assumption cell: the empty working cell with the most exclusions,
// counting only cells with at least two candidates left; ties go to the earliest row,
// then column. The first value tried is always 1. Nothing changes when no cell qualifies.
// One pass over the board, keeping the first cell of the most exclusions so far.
template <class V>
PushResult push(BoardModel<V>& m) {
    constexpr int n = V::kSide;
    int most = -1, row = 0, column = 0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const int count = m.at(c, r, m.exclusionSlot);
            if (m.at(c, r, m.workingSlot) == 0 && count <= n - 2 && count > most) {
                most = count;
                row = r;
                column = c;
            }
        }
    }
    return most < 0 ? PushResult::NoCell : pushEntry(m, row, column);
}

// Writes every entry's value into the working layer, oldest first.
template <class V>
void apply(BoardModel<V>& m) {
    using E = StackEntry<V>;
    for (int i = 2; i <= m.stackTop; ++i) {
        const int32_t e = m.stack[i];
        m.at(E::column(e), E::row(e), m.workingSlot) = static_cast<int16_t>(E::value(e));
    }
}

template <class V>
void restart(BoardModel<V>& m) {
    m.copyLayer(m.workingSlot, m.baseSlot);
    apply(m);
}

// The moves below rebuild the working layer with rebuild(); the plain forms copy the
// base layer and apply the entries (restart), a check that keeps its own copy of the
// layer rebuilds that instead.

// The top cell keeps its old value in the working layer; the consistency check
// writes the new one when it decodes the top entry.
template <class V, class Rebuild>
void nextValueWith(BoardModel<V>& m, Rebuild&& rebuild) {
    rebuild();
    ++m.stack[m.stackTop];
}

template <class V>
void nextValue(BoardModel<V>& m) {
    nextValueWith(m, [&] { restart(m); });
}

// Removes the top entry and advances the one below; a run of entries at the last
// value unwinds several levels. When the carry reaches the sentinel it becomes 1
// and the search is over.
template <class V>
void popWithCarry(BoardModel<V>& m) {
    using E = StackEntry<V>;
    for (;;) {
        m.stack[m.stackTop] = 0;
        --m.stackTop;
        if (E::value(m.stack[m.stackTop]) != V::kSide) break;
    }
    ++m.stack[m.stackTop];
}

template <class V, class Rebuild>
void backtrackWith(BoardModel<V>& m, Rebuild&& rebuild) {
    m.changedFlag = Change::Again;
    m.advancedFlag = 1;
    popWithCarry(m);
    if (m.stackTop >= 2) rebuild();
}

template <class V>
void backtrack(BoardModel<V>& m) {
    backtrackWith(m, [&] { restart(m); });
}

// The move after a failed or solved top assumption.
template <class V, class Rebuild>
void stepOnWith(BoardModel<V>& m, Rebuild&& rebuild) {
    if (StackEntry<V>::value(m.stack[m.stackTop]) == V::kSide) {
        backtrackWith(m, rebuild);
    } else {
        nextValueWith(m, rebuild);
    }
}

template <class V>
void stepOn(BoardModel<V>& m) {
    stepOnWith(m, [&] { restart(m); });
}

// The values assumed at the first four levels read as one number in the entry base:
// four digits in ana9x9, four two-digit groups in the large family.
template <class V>
long long assumptionCount(const BoardModel<V>& m) {
    using E = StackEntry<V>;
    long long count = 0;
    for (int k = 2; k <= 5; ++k) count = count * V::kEntryBase + E::value(m.stack[k]);
    return count;
}

}  // namespace ana
