#pragma once
// The colour programs' propagation and rules: what the analysis reads of the settings,
// the values as bits, the propagation pass, and what breaks a rule.
//
// Every unit in force takes part everywhere: rows and columns, the boxes with the box
// option, the diagonals with the diagonal option, the colour regions under ﾂｰﾄﾝｶﾗｰ,
// ジグザグ and ﾌﾙｶﾗｰ. Under 偶数奇数 an even cell (colour 1) holds even values and an odd
// cell (no colour) odd ones: the singles follow the rule, and an assumed value or a
// board that breaks it is a clash like a repeat in a unit.

#include <bit>
#include <cstdint>

#include "colour/colour_model.h"
#include "core/marks.h"
#include "core/solutions.h"

namespace ana::colour {

// What the analysis reads of the published settings, taken once per pass or check.
struct Rules {
    unsigned units;
    bool parity;         // 偶数奇数
    bool boxTechniques;  // ana12c with the box option
};

template <class V>
Rules readRules(const ColourModel<V>& m) {
    const unsigned units = m.unitsInForce();
    return Rules{units, m.genre.load(std::memory_order_relaxed) == Genre::EvenOdd,
                 V::kProgram.boxTechniques && (units & kBoxUnits) != 0};
}

// The values as bits 1..N, all of them, the even ones, the odd ones.
template <class V>
constexpr uint32_t kAllValues = ((1u << (V::kSide + 1)) - 1) & ~1u;
template <class V>
constexpr uint32_t kEvenValues = kAllValues<V> & 0x55555554u;
template <class V>
constexpr uint32_t kOddValues = kAllValues<V> & 0xAAAAAAAAu;

// The single a cell takes given its excluded values, or 0. Under 偶数奇数 an even or odd
// cell takes the one value of its parity left, a cell of another colour nothing; else the
// one value left.
template <class V>
int singleFor(const ColourModel<V>& m, int c, int r, uint32_t excluded, bool parity) {
    uint32_t open = kAllValues<V> & ~excluded;
    if (parity) {
        const int p = m.parityOf(c, r);
        if (p == 0) return 0;
        open &= p == 2 ? kEvenValues<V> : kOddValues<V>;
    }
    return open != 0 && (open & (open - 1)) == 0 ? std::countr_zero(open) : 0;
}

// The candidate flags 1..N of a cell as bits.
template <class V>
uint32_t flagBits(const ColourModel<V>& m, int c, int r) {
    uint32_t bits = 0;
    for (int v = 1; v <= V::kSide; ++v) bits |= static_cast<uint32_t>(m.at(c, r, v) == 1) << v;
    return bits;
}

// One propagation pass: flags from nothing over every unit in force, then the singles,
// which update no flag until the next pass.
template <class V>
void propagationPass(ColourModel<V>& m) {
    const Rules rules = readRules(m);
    m.clearUpTo(V::kSide);
    markUnits(m, m.units, rules.units);
    m.filledCount = 0;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            int16_t& cell = m.at(c, r, m.workingSlot);
            if (cell == 0) {
                if (const int v = singleFor(m, c, r, flagBits(m, c, r), rules.parity); v != 0) {
                    cell = static_cast<int16_t>(v);
                    m.changedFlag = Change::Again;
                }
            }
            if (cell != 0) ++m.filledCount;
        }
    }
}

template <class V>
void propagateUntilSettled(ColourModel<V>& m) {
    m.changedFlag = Change::Again;
    while (m.changedFlag == Change::Again) {
        m.changedFlag = Change::Settled;
        propagationPass(m);
    }
}

// After the first propagation: an empty cell with no value left (of its parity, under
// 偶数奇数) means no solution. The push takes any empty cell, so the search would only
// try every value there in vain.
template <class V>
bool hasCellWithoutValue(const ColourModel<V>& m) {
    const bool parity = readRules(m).parity;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            if (m.at(c, r, m.workingSlot) != 0) continue;
            uint32_t open = kAllValues<V> & ~flagBits(m, c, r);
            if (parity && m.parityOf(c, r) != 0) {
                open &= m.parityOf(c, r) == 2 ? kEvenValues<V> : kOddValues<V>;
            }
            if (open == 0) return true;
        }
    }
    return false;
}

// True when a unit in force holds a value twice, or under 偶数奇数 a cell holds a value of
// the wrong parity.
template <class V>
bool breaksRules(const ColourModel<V>& m, int slot, const Rules& rules) {
    if (hasRepeatedValue(m, m.units, slot, rules.units)) return true;
    if (!rules.parity) return false;
    for (int r = 1; r <= V::kSide; ++r) {
        for (int c = 1; c <= V::kSide; ++c) {
            const int v = m.at(c, r, slot);
            if (v >= 1 && v <= V::kSide && m.breaksParity(c, r, v)) return true;
        }
    }
    return false;
}

}  // namespace ana::colour
