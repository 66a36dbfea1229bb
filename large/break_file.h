#pragma once
// Break files: a snapshot of a large-grid analysis from which it goes on later, also
// after the program was closed. Every slot plane of every cell record, one character
// per cell, then the stack and three counters as 10-byte decimal fields:
//
//   header      5 bytes (ana16: its diagonal option "1"/"0", then four spaces), CR LF
//   planes      for slot 1..P: N rows of N characters + CR LF, then CR LF
//   stack top   field;  stack positions 1..top, a field each;  CR LF
//   changed flag, solution count, elapsed seconds: a field each
//
// A field is the number right-aligned in 8 characters, then CR LF. A file that does not
// hold exactly this is refused whole: nothing of it reaches the model.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "large/puzzle_file.h"

namespace ana::large {

// Slot planes written: everything up to the entry layer.
template <class V>
constexpr int breakPlanes() {
    return V::kLayers.entry;
}

template <class V>
constexpr std::size_t breakFileBytes(int top) {
    constexpr std::size_t plane = static_cast<std::size_t>(V::kSide) * (V::kSide + 2) + 2;
    return 7 + breakPlanes<V>() * plane + 10 + 10 * static_cast<std::size_t>(top) + 2 + 30;
}

// The character of a slot's value: letters from 10, "z" for 99.
inline char breakCharacter(int v) {
    if (v == 99) return 'z';
    if (v >= 0 && v <= 35) return fileCharacter(v);
    return '?';
}

inline int breakValue(char ch, int side) {
    if (ch == 'z') return 99;
    if (ch == ' ') return 0;
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch - 'a' + 10 <= std::max(side, 25)) return ch - 'a' + 10;
    return -1;
}

inline std::string decimalField(long long n) {
    std::string s = std::to_string(n);
    if (s.size() < 8) s.insert(0, 8 - s.size(), ' ');
    s += "\r\n";
    return s.substr(0, 10);
}

// "Break-600-3]]]12]]]]]]]]]]]].txt": the elapsed seconds and the stem of the puzzle's name.
template <class V>
std::string breakFileName(const LargeModel<V>& m, int elapsed) {
    std::string stem;
    for (int c = 1; c <= V::kSide; ++c) {
        const int v = m.at(c, 1, m.entrySlot);
        if (v != 0) stem += std::to_string(v);
        stem += "]";
    }
    return "Break-" + std::to_string(elapsed) + "-" + stem + ".txt";
}

template <class V>
std::string breakFileContents(const LargeModel<V>& m, int elapsed) {
    constexpr int n = V::kSide;
    std::string bytes =
        V::kDiagonals ? std::string(m.diagonalOption ? "1" : "0") + "    " : std::string(5, ' ');
    bytes += "\r\n";
    for (int s = 1; s <= breakPlanes<V>(); ++s) {
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) bytes += breakCharacter(m.at(c, r, s));
            bytes += "\r\n";
        }
        bytes += "\r\n";
    }
    bytes += decimalField(m.stackTop);
    for (int p = 1; p <= m.stackTop; ++p) bytes += decimalField(m.stack[p]);
    bytes += "\r\n";
    bytes += decimalField(m.changedFlag);
    bytes += decimalField(m.solutionCount);
    bytes += decimalField(elapsed);
    return bytes;
}

// What a break file holds, read whole before anything of it reaches the model.
struct BreakState {
    bool diagonalByte = false, diagonal = false;
    std::vector<int16_t> planes;  // slot-major, then rows, then columns
    int stackTop = 0;
    std::vector<int32_t> stack;  // positions 1..top
    int changedFlag = 0, solutionCount = 0, elapsed = 0;
};

// Parses a break file of this program; false with the reason when it is not one.
template <class V>
bool parseBreakFile(std::string_view bytes, BreakState& out, std::string& why) {
    constexpr int n = V::kSide;
    auto number = [&](std::size_t at, long long& value) {
        if (at + 10 > bytes.size()) {
            why = "the file ends before its numbers";
            return false;
        }
        std::string_view digits = bytes.substr(at, 8);
        while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
            bytes.substr(at + 8, 2) != "\r\n") {
            why = "a number field is not an integer";
            return false;
        }
        return true;
    };
    if (bytes.size() < breakFileBytes<V>(1)) {
        why = "the file is shorter than a break file of this board";
        return false;
    }
    if (V::kDiagonals && (bytes[0] == '0' || bytes[0] == '1')) {
        out.diagonalByte = true;
        out.diagonal = bytes[0] == '1';
    }
    std::size_t at = 7;
    out.planes.assign(static_cast<std::size_t>(breakPlanes<V>()) * n * n, 0);
    for (int s = 0; s < breakPlanes<V>(); ++s) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int v = breakValue(bytes[at++], n);
                if (v < 0) {
                    why = "a cell holds a character that names no value";
                    return false;
                }
                out.planes[(static_cast<std::size_t>(s) * n + r) * n + c] = static_cast<int16_t>(v);
            }
            at += 2;
        }
        at += 2;
    }
    long long top = 0;
    if (!number(at, top)) return false;
    at += 10;
    if (top < 1 || top >= V::kStackCapacity) {
        why = "its stack top " + std::to_string(top) + " is outside 1.." +
              std::to_string(V::kStackCapacity - 1);
        return false;
    }
    if (bytes.size() != breakFileBytes<V>(static_cast<int>(top))) {
        why = "its length does not match a break file of this board with " + std::to_string(top) +
              " stack positions";
        return false;
    }
    out.stackTop = static_cast<int>(top);
    out.stack.clear();
    for (int p = 1; p <= top; ++p, at += 10) {
        long long e = 0;
        if (!number(at, e)) return false;
        out.stack.push_back(static_cast<int32_t>(e));
    }
    at += 2;
    long long changed = 0, solutions = 0, elapsed = 0;
    if (!number(at, changed) || !number(at + 10, solutions) || !number(at + 20, elapsed)) {
        return false;
    }
    out.changedFlag = static_cast<int>(changed);
    out.solutionCount = static_cast<int>(solutions);
    out.elapsed = static_cast<int>(elapsed);
    return true;
}

// The state of a parsed break file into the model.
template <class V>
void applyBreakState(LargeModel<V>& m, const BreakState& b) {
    constexpr int n = V::kSide;
    if (b.diagonalByte) m.diagonalOption = b.diagonal;
    for (int s = 0; s < breakPlanes<V>(); ++s) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                m.at(c + 1, r + 1, s + 1) = b.planes[(static_cast<std::size_t>(s) * n + r) * n + c];
            }
        }
    }
    m.stack.fill(0);
    m.stackTop = b.stackTop;
    for (int p = 1; p <= b.stackTop; ++p) m.stack[p] = b.stack[static_cast<std::size_t>(p - 1)];
    m.changedFlag = b.changedFlag;
    m.solutionCount = b.solutionCount;
    m.elapsedOffset = b.elapsed;
    m.dirtyFlag = 0;
    m.outcomeState = 2;
}

// Writes the break file of the model's state into the save folder, drawing the planes
// in red over the board as they go, then the progress display and the board redraw.
// The name takes the elapsed seconds as they stood before the write.
template <class V>
IoResult writeBreakFile(LargeModel<V>& m, Canvas& canvas) {
    const int before = m.elapsedSeconds;
    if (!directoryExists(m.saveFolderRoot)) createDirectory(m.saveFolderRoot);
    if (!directoryExists(m.saveFolder)) createDirectory(m.saveFolder);
    m.currentBreakFile = m.saveFolder + "/" + breakFileName(m, before);
    m.currentTime = m.clock();
    const int elapsed =
        static_cast<int>(wholeSecondsBetween(m.startTime, m.currentTime)) + m.elapsedOffset;
    IoResult r = writeFileAtomically(m.currentBreakFile, breakFileContents(m, elapsed));
    if (!r) r.reason = "ファイル " + m.currentBreakFile + " を作成できません: " + r.reason;
    progressDisplay(m, canvas);
    boardRedraw(m, canvas);
    return r;
}

}  // namespace ana::large
