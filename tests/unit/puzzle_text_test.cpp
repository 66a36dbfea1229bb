// Puzzle text in and out: the forms puzzle makers paste, what is refused and why, and the
// generated puzzles of every size written and read back.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/puzzle_text.h"
#include "data_lines.h"

namespace ana {
namespace {

const std::string kClassic =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";

std::vector<int> valuesOf(const std::string& cells, int most) {
    std::vector<int> values;
    for (char ch : cells) values.push_back(ch == '.' ? 0 : symbolValue(ch, most));
    return values;
}

// The same 9x9 board in the forms it is found in.
TEST(PuzzleText, ReadsTheCommonFormsOfOneBoard) {
    std::string zeros = kClassic, framed;
    for (char& ch : zeros) ch = ch == '.' ? '0' : ch;
    for (int r = 0; r < 9; ++r) {
        if (r % 3 == 0) framed += "+-------+-------+-------+\n";
        for (int c = 0; c < 9; ++c) {
            if (c % 3 == 0) framed += "| ";
            framed += kClassic[static_cast<std::size_t>(r * 9 + c)];
            framed += ' ';
        }
        framed += "|\r\n";
    }
    framed += "+-------+-------+-------+\n";
    std::string fullWidth;  // "５" and the ideographic space, as Japanese pages write them
    for (char ch : kClassic) fullWidth += ch == '5' ? "５" : std::string(1, ch);
    fullWidth += "\u3000";

    for (const std::string& text : {kClassic, zeros, framed, "  " + kClassic + "\n", fullWidth}) {
        std::string why;
        const auto board = readPuzzleText(text, 9, 9, false, why);
        ASSERT_TRUE(board) << why << "\n" << text;
        EXPECT_EQ(board->values, valuesOf(kClassic, 9));
        EXPECT_TRUE(board->colours.empty());
    }
}

// What is refused names what is wrong: the count of cells, or the cell and its character.
TEST(PuzzleText, RefusesWhatIsNotABoardOfTheProgramAndSaysWhy) {
    struct Case {
        std::string text;
        int side, most;
        bool colours;
        std::string says;
    };
    const std::string colourLine(81, '0');
    const std::vector<Case> cases = {
        {kClassic.substr(1), 9, 9, false, "80 個"},
        {kClassic + "1", 9, 9, false, "82 個"},
        {"", 9, 9, false, "0 個"},
        {kClassic + colourLine, 9, 9, false, "162 個"},  // ana9x9 takes no colour line
        {"..x" + kClassic.substr(3), 9, 9, false, "1 行 3 列の「x」"},
        {kClassic.substr(0, 80) + "a", 9, 9, false, "9 行 9 列の「a」"},
        {kClassic.substr(0, 40) + "あ" + kClassic.substr(41), 9, 9, false, "5 行 5 列の「あ」"},
        {std::string(256, '.').replace(17, 1, "h"), 16, 16, false, "2 行 2 列の「h」"},
        {kClassic + colourLine.substr(1) + ".", 9, 9, true, "色の行の 9 行 9 列の「.」"},
        {kClassic + "a" + colourLine.substr(1), 9, 9, true, "色の行の 1 行 1 列の「a」"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(readPuzzleText(c.text, c.side, c.most, c.colours, why)) << c.says;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST(PuzzleText, ReadsCapitalLettersAndAColourLine) {
    std::string sixteen(256, '.');
    sixteen.replace(0, 7, "AbCdEfG");
    std::string why;
    const auto large = readPuzzleText(sixteen, 16, 16, false, why);
    ASSERT_TRUE(large) << why;
    EXPECT_EQ(std::vector<int>(large->values.begin(), large->values.begin() + 8),
              (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 0}));

    std::string colours(81, '0');
    colours[80] = '9';
    const auto coloured = readPuzzleText(kClassic + "\n" + colours, 9, 9, true, why);
    ASSERT_TRUE(coloured) << why;
    EXPECT_EQ(coloured->values, valuesOf(kClassic, 9));
    EXPECT_EQ(coloured->colours.back(), 9);
    EXPECT_EQ(coloured->colours.front(), 0);
    // A colour program keeps the board's colours for a text of values alone.
    const auto plain = readPuzzleText(kClassic, 9, 9, true, why);
    ASSERT_TRUE(plain) << why;
    EXPECT_TRUE(plain->colours.empty());
}

// Every generated puzzle of every size, written as text and read back.
TEST(PuzzleText, GeneratedPuzzlesRoundTrip) {
    struct Set {
        std::string file;
        int side;
        int puzzleField, colourField;  // colourField -1: no colours
    };
    const std::vector<Set> sets = {
        {"large/ana15.txt", 15, 2, -1}, {"large/ana16.txt", 16, 2, -1},
        {"large/ana25.txt", 25, 2, -1}, {"large/ana28.txt", 28, 2, -1},
        {"colour/ana9c.txt", 9, 4, 5},  {"colour/ana12c.txt", 12, 4, 5},
    };
    int read = 0;
    for (const Set& set : sets) {
        std::ifstream in(std::string(ANA_TEST_DATA) + "/" + set.file);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> f = testing::splitFields(line);
            if (static_cast<int>(f.size()) <= std::max(set.puzzleField, set.colourField)) continue;
            const std::vector<int> values = valuesOf(f[set.puzzleField], set.side);
            std::vector<int> colours;
            if (set.colourField >= 0) {
                for (char ch : f[set.colourField]) colours.push_back(symbolValue(ch == '0' ? ' ' : ch, set.side));
            }
            std::string why;
            const auto board = readPuzzleText(puzzleText(values, set.side, colours), set.side,
                                              set.side, set.colourField >= 0, why);
            ASSERT_TRUE(board) << set.file << " " << f[0] << ": " << why;
            EXPECT_EQ(board->values, values) << set.file << " " << f[0];
            EXPECT_EQ(board->colours, colours) << set.file << " " << f[0];
            ++read;
        }
    }
    EXPECT_GT(read, 100);
}

}  // namespace
}  // namespace ana
