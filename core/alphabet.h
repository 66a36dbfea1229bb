#pragma once
// The file alphabet every program shares: a value is one character, a space for 0,
// "1".."9", and lower-case letters from "a" = 10 on, up to the program's largest value.
// Text that people type or paste has an alphabet of its own, wider than the files'.

namespace ana {

// The character of a value 1..most; a space for 0 and for anything outside.
constexpr char symbolCharacter(int v, int most) {
    if (v < 1 || v > most) return ' ';
    return v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
}

// The value 1..most that a character names, 0 for a space, -1 for one that names none.
constexpr int symbolValue(char ch, int most) {
    if (ch == ' ') return 0;
    if (ch >= '1' && ch <= '9' && ch - '0' <= most) return ch - '0';
    if (ch >= 'a' && ch <= 'z' && ch - 'a' + 10 <= most) return ch - 'a' + 10;
    return -1;
}

// The value 1..most that a character of typed or pasted text names, 0 for "0" and "." (an
// empty cell, an uncoloured one in a colour line), -1 for one that names none. Capitals
// read as their small letters: 16x16 puzzles are often written with A..G.
constexpr int textSymbolValue(char ch, int most) {
    if (ch == '0' || ch == '.') return 0;
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return ch == ' ' ? -1 : symbolValue(ch, most);
}

}  // namespace ana
