#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/canvas.h"
#include "core/search.h"

namespace ana::testing {

// Every drawing and label folded into one number, so two runs can be compared whole.
class DigestCanvas : public Canvas {
  public:
    void textOut(int x, int y, std::string_view text) override {
        mix(1, x, y, fontSize(), fontColour(), brushColour());
        for (char ch : text) mix(static_cast<unsigned char>(ch));
    }
    void fillRect(const Rect& r) override {
        mix(2, r.left, r.top, r.width, r.height, brushColour());
    }
    void setLabel(int n, std::string_view text) override {
        mix(3, n);
        for (char ch : text) mix(static_cast<unsigned char>(ch));
    }
    uint64_t digest() const { return m_hash; }

  private:
    template <class... T>
    void mix(T... values) {
        ((m_hash = (m_hash ^ static_cast<uint64_t>(values)) * 1099511628211ull), ...);
    }
    uint64_t m_hash = 14695981039346656037ull;
};

// A layer as text, to compare two models' layers whole.
std::string layer(const auto& m, int slot) {
    std::string s;
    for (int r = 1; r <= m.kSide; ++r) {
        for (int c = 1; c <= m.kSide; ++c) s += std::to_string(m.at(c, r, slot)) + ",";
    }
    return s;
}

// Two searches of one puzzle, one with the plain reading of a check and one with the
// program's, made exactly the same moves: the same counts, stack, layers and drawings.
template <class Model>
void expectSameMoves(const Model& plain, const Model& fast, const SearchCounts& a,
                     const SearchCounts& b, const DigestCanvas& plainCanvas,
                     const DigestCanvas& fastCanvas) {
    ASSERT_EQ(a.checks, b.checks);
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(plain.solutionCount, fast.solutionCount);
    EXPECT_EQ(plain.outcomeState, fast.outcomeState);
    EXPECT_EQ(plain.changedFlag, fast.changedFlag);
    EXPECT_EQ(plain.filledCount, fast.filledCount);
    EXPECT_EQ(plain.stackTop, fast.stackTop);
    EXPECT_EQ(plain.stack, fast.stack);
    for (int slot : {plain.workingSlot, plain.answerSlot, plain.checkpointSlot}) {
        EXPECT_EQ(layer(plain, slot), layer(fast, slot)) << "slot " << slot;
    }
    EXPECT_EQ(plainCanvas.digest(), fastCanvas.digest()) << "the same drawings";
}

}  // namespace ana::testing
