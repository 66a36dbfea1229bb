#pragma once
// Which remembered drawings lie over which part of a picture, in square tiles, so a new
// drawing finds what it may cover without looking at every record. Answers are
// conservative: a key listed for a tile may not intersect the asked rectangle itself.

#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class TileIndex {
  public:
    static constexpr int kTile = 32;

    explicit TileIndex(QSize size)
        : m_columns(size.width() / kTile + 1),
          m_rows(size.height() / kTile + 1),
          m_keys(static_cast<size_t>(m_columns * m_rows)) {}

    void add(uint64_t key, const QRect& r) {
        forTiles(r, [&](size_t t) { m_keys[t].push_back(key); });
    }
    void remove(uint64_t key, const QRect& r) {
        forTiles(r, [&](size_t t) {
            auto& keys = m_keys[t];
            if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) {
                *it = keys.back();
                keys.pop_back();
            }
        });
    }
    // Keys of every tile r touches, into out (emptied first, kept by the caller so a
    // board redraw allocates nothing); a key over several tiles is listed once per tile.
    void near(const QRect& r, std::vector<uint64_t>& out) const {
        out.clear();
        forTiles(r, [&](size_t t) { out.insert(out.end(), m_keys[t].begin(), m_keys[t].end()); });
    }
    void clearKeys() {
        for (auto& keys : m_keys) keys.clear();
    }

  private:
    template <class F>
    void forTiles(const QRect& r, F&& f) const {
        if (r.isEmpty()) return;
        const int x0 = std::clamp(r.left() / kTile, 0, m_columns - 1);
        const int x1 = std::clamp(r.right() / kTile, 0, m_columns - 1);
        const int y0 = std::clamp(r.top() / kTile, 0, m_rows - 1);
        const int y1 = std::clamp(r.bottom() / kTile, 0, m_rows - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) f(static_cast<size_t>(y * m_columns + x));
        }
    }

    int m_columns;
    int m_rows;
    std::vector<std::vector<uint64_t>> m_keys;
};

}  // namespace platform
