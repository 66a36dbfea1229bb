#pragma once
// Puzzle text, as puzzle makers keep puzzles and pass them through the clipboard: one
// line of N×N characters in the program's file alphabet, "." for an empty cell, and for
// the colour programs a second line of N×N colours in the same alphabet, "0" for an
// uncoloured cell. Read back, whitespace, line breaks and the frame characters "|",
// "-" and "+" are ignored, "0" and "." are empty cells, and a capital letter reads as
// its small one (16x16 puzzles are often written with A..G).

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/alphabet.h"

namespace ana {

// The text of a board: values (and colours, where given) row by row, 0 for none.
inline std::string puzzleText(const std::vector<int>& values, int most,
                              const std::vector<int>& colours = {}) {
    std::string text;
    // Anything but 1..most (a cell a stray file byte filled) is empty, so the text
    // keeps its length.
    const auto known = [most](int v) { return v >= 1 && v <= most; };
    for (int v : values) text += known(v) ? symbolCharacter(v, most) : '.';
    text += '\n';
    if (colours.empty()) return text;
    for (int k : colours) text += known(k) ? symbolCharacter(k, most) : '0';
    text += '\n';
    return text;
}

struct PastedBoard {
    std::vector<int> values;   // N×N, 0 for empty
    std::vector<int> colours;  // N×N where the text gave a colour line, empty otherwise
};

namespace detail {

// The characters of a UTF-8 text, each as its bytes; full-width ASCII (as Japanese
// pages often write digits) and the ideographic space read as their ASCII forms.
inline std::vector<std::string> textCharacters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::string ch(text.substr(i, length));
        i += length;
        if (ch.size() == 3) {
            const auto b = [&](int k) { return static_cast<unsigned char>(ch[k]) & 0x3Fu; };
            const unsigned code =
                (static_cast<unsigned char>(ch[0]) & 0x0Fu) << 12 | b(1) << 6 | b(2);
            if (code >= 0xFF01 && code <= 0xFF5E)
                ch = std::string(1, static_cast<char>(code - 0xFEE0));
            if (code == 0x3000) ch = " ";
        }
        out.push_back(std::move(ch));
    }
    return out;
}

}  // namespace detail

// The board a pasted text names for a program of side N whose values (and colours) run
// 1..most; colours: the program takes a colour line. On a text that is not such a board,
// why says what is wrong and nothing is returned.
inline std::optional<PastedBoard> readPuzzleText(std::string_view text, int side, int most,
                                                 bool colours, std::string& why) {
    const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    std::vector<std::string> kept;
    for (std::string& ch : detail::textCharacters(text)) {
        if (ch.size() == 1) {
            const char c = ch[0];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '|' || c == '-' || c == '+') {
                continue;
            }
        }
        kept.push_back(std::move(ch));
    }
    const bool withColours = colours && kept.size() == 2 * cells;
    if (kept.size() != cells && !withColours) {
        why = "貼り付けた文字列は " + std::to_string(side) + "x" + std::to_string(side) +
              " の盤面ではありません: 数字と空きマスが " + std::to_string(kept.size()) +
              " 個あり、" + std::to_string(cells) + " 個" +
              (colours ? " (色の行と合わせて " + std::to_string(2 * cells) + " 個)" : "") +
              "のはずです";
        return std::nullopt;
    }
    PastedBoard board;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool colourLine = i >= cells;
        int v = -1;
        if (kept[i].size() == 1) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(kept[i][0])));
            if (ch == '0' || (ch == '.' && !colourLine)) ch = ' ';
            v = symbolValue(ch, most);
        }
        if (v < 0) {
            const std::size_t at = colourLine ? i - cells : i;
            why = std::string("貼り付けた文字列の") + (colourLine ? "色の行の " : " ") +
                  std::to_string(at / static_cast<std::size_t>(side) + 1) + " 行 " +
                  std::to_string(at % static_cast<std::size_t>(side) + 1) + " 列の「" + kept[i] +
                  "」は" + (colourLine ? "色" : "数字") + "に使えません (0, 1.." +
                  std::string(1, symbolCharacter(most, most)) + (colourLine ? "" : ", .") + ")";
            return std::nullopt;
        }
        (colourLine ? board.colours : board.values).push_back(v);
    }
    return board;
}

}  // namespace ana
