#pragma once
// A map from a point's key to what is remembered there, looked up for every cell of
// every board redraw: open addressing in one array, so a lookup is a multiply, a shift
// and usually one comparison, with no node to follow.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class PointMap {
  public:
    PointMap() { m_slots.resize(kInitial); }

    T* find(uint64_t key) {
        for (size_t i = home(key);; i = next(i)) {
            Slot& s = m_slots[i];
            if (!s.value) return nullptr;
            if (s.key == key) return &*s.value;
        }
    }

    // Replaces what is remembered at key.
    T& insert(uint64_t key, T value) {
        if ((m_size + 1) * 2 > m_slots.size()) grow();
        for (size_t i = home(key);; i = next(i)) {
            Slot& s = m_slots[i];
            if (!s.value) {
                ++m_size;
                s.key = key;
                return s.value.emplace(std::move(value));
            }
            if (s.key == key) return *s.value = std::move(value);
        }
    }

    void erase(uint64_t key) {
        size_t hole = home(key);
        for (;; hole = next(hole)) {
            if (!m_slots[hole].value) return;
            if (m_slots[hole].key == key) break;
        }
        m_slots[hole].value.reset();
        --m_size;
        // Moves later entries of the same run back, so no lookup stops short.
        for (size_t i = next(hole); m_slots[i].value; i = next(i)) {
            const size_t want = home(m_slots[i].key);
            const bool between =
                hole <= i ? (want <= hole || want > i) : (want <= hole && want > i);
            if (between) {
                m_slots[hole] = std::move(m_slots[i]);
                m_slots[i].value.reset();
                hole = i;
            }
        }
    }

    void clear() {
        for (Slot& s : m_slots) s.value.reset();
        m_size = 0;
    }

  private:
    struct Slot {
        uint64_t key = 0;
        std::optional<T> value;
    };
    static constexpr size_t kInitial = 512;

    size_t home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.clear();
        m_slots.resize(old.size() * 2);
        m_size = 0;
        for (Slot& s : old) {
            if (s.value) insert(s.key, std::move(*s.value));
        }
    }

    std::vector<Slot> m_slots;
    size_t m_size = 0;
};

}  // namespace platform
