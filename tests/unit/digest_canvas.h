#pragma once

#include <cstdint>
#include <string_view>

#include "core/canvas.h"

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

}  // namespace ana::testing
