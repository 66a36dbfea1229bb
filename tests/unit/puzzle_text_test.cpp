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

// The reader with its reason put in why, as the cases below read it.
std::optional<PastedBoard> readWithReason(std::string_view text, const TextForm& form,
                                          std::string& why) {
    Result<PastedBoard> board = readPuzzleText(text, form);
    why = board.reason;
    return board.value;
}

const std::string kClassic =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";

std::vector<int> valuesOf(const std::string& cells, int most) {
    std::vector<int> values;
    for (char ch : cells) values.push_back(ch == '.' ? 0 : symbolValue(ch, most));
    return values;
}

// The form of a paste into a program of that side.
TextForm pasted(int side, bool colours = false) {
    TextForm form;
    form.side = form.most = side;
    if (colours) form.colours = ColourLine::Optional;
    return form;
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
    // Full-width digits and the ideographic space, as Japanese pages write them: counted
    // as characters, not as their three bytes each.
    std::string fullWidth, noBreak;
    for (char ch : kClassic) {
        // "．" U+FF0E and "１" U+FF11 ... "９" U+FF19, whose last byte is 0x90 + the digit.
        fullWidth += ch == '.' ? std::string("\u3000．")
                               : "\xef\xbc" + std::string(1, static_cast<char>(0x90 + ch - '0'));
        noBreak += std::string(1, ch) + "\u00a0";  // as a web page's table copies
    }

    for (const std::string& text :
         {kClassic, zeros, framed, "  " + kClassic + "\n", fullWidth, noBreak}) {
        std::string why;
        const auto board = readWithReason(text, pasted(9), why);
        ASSERT_TRUE(board) << why << "\n" << text;
        EXPECT_EQ(board->values, valuesOf(kClassic, 9));
        EXPECT_TRUE(board->colours.empty());
    }
}

// What is refused names what is wrong: the count of characters, or the cell and its
// character; nothing that is not a cell of the program is read as an empty one.
TEST(PuzzleText, RefusesWhatIsNotABoardOfTheProgramAndSaysWhy) {
    struct Case {
        std::string text;
        int side;
        bool colours;
        std::string says;
    };
    const std::string colourLine(81, '0');
    std::string fullWidth80;
    for (int i = 0; i < 80; ++i) fullWidth80 += "５";
    const std::vector<Case> cases = {
        {kClassic.substr(1), 9, false, "80 文字あり、81 文字のはずです"},
        {kClassic + "1", 9, false, "82 文字"},
        {"", 9, false, "0 文字"},
        {std::string(81, '|'), 9, false, "0 文字"},
        {fullWidth80, 9, false, "80 文字"},
        {kClassic + colourLine, 9, false, "162 文字"},  // ana9x9 takes no colour line
        {kClassic.substr(1), 9, true, "(色の行と合わせて 162 文字)"},
        {"..x" + kClassic.substr(3), 9, false, "1 行 3 列の「x」は数字に使えません"},
        {kClassic.substr(0, 80) + "a", 9, false, "9 行 9 列の「a」"},
        {kClassic.substr(0, 80) + "A", 9, false, "9 行 9 列の「A」"},
        {kClassic.substr(0, 40) + "あ" + kClassic.substr(41), 9, false, "5 行 5 列の「あ」"},
        {std::string(1, '\0') + kClassic.substr(1), 9, false, "1 行 1 列の制御文字 U+0000 "},
        {"\xff" + kClassic.substr(1), 9, false, "1 行 1 列のバイト 0xFF "},
        {kClassic.substr(0, 80) + "\xe6", 9, false, "9 行 9 列のバイト 0xE6 "},
        {std::string(256, '.').replace(17, 1, "h"), 16, false, "2 行 2 列の「h」"},
        {std::string(256, '.').replace(17, 1, "H"), 16, false, "(0, ., 1..9, a..g (A..G))"},
        {kClassic + colourLine.substr(1) + "X", 9, true,
         "色の行の 9 行 9 列の「X」は色に使えません"},
        {kClassic + "a" + colourLine.substr(1), 9, true, "色の行の 1 行 1 列の「a」"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(readWithReason(c.text, pasted(c.side, c.colours), why)) << c.says;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.says << "\n" << why;
    }
}

// A text far longer than any board is refused by its length before it is read, however
// little of it would be cells; one just within the bound is read.
TEST(PuzzleText, RefusesATextLongerThanAnyBoardBeforeReadingIt) {
    std::string within = kClassic;
    within.resize(kLongestPuzzleText, ' ');
    std::string why;
    EXPECT_TRUE(readWithReason(within, pasted(9), why)) << why;
    for (const std::size_t size : {kLongestPuzzleText + 1, std::size_t{10} << 20}) {
        std::string over = kClassic;
        over.resize(size, ' ');
        EXPECT_FALSE(readWithReason(over, pasted(9), why));
        EXPECT_EQ(why, "文字列が長すぎます: 盤面の文字列は " + std::to_string(kLongestPuzzleText) +
                           " バイトまでです");
    }
}

TEST(PuzzleText, ReadsCapitalLettersAndAColourLine) {
    std::string sixteen(256, '.');
    sixteen.replace(0, 7, "AbCdEfG");
    std::string why;
    const auto large = readWithReason(sixteen, pasted(16), why);
    ASSERT_TRUE(large) << why;
    EXPECT_EQ(std::vector<int>(large->values.begin(), large->values.begin() + 8),
              (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 0}));

    // In the colour line "0" and "." are both uncoloured, as a colour file's space is.
    std::string values(144, '.'), colours(144, '0');
    values.replace(0, 3, "aBc");
    colours.replace(0, 4, ".Cb1");
    const auto twelve = readWithReason(values + "\n" + colours, pasted(12, true), why);
    ASSERT_TRUE(twelve) << why;
    EXPECT_EQ(std::vector<int>(twelve->values.begin(), twelve->values.begin() + 4),
              (std::vector<int>{10, 11, 12, 0}));
    EXPECT_EQ(std::vector<int>(twelve->colours.begin(), twelve->colours.begin() + 5),
              (std::vector<int>{0, 12, 11, 1, 0}));
    // A colour program keeps the board's colours for a text of values alone.
    const auto plain = readWithReason(kClassic, pasted(9, true), why);
    ASSERT_TRUE(plain) << why;
    EXPECT_TRUE(plain->colours.empty());
}

// A puzzle file as one line: its header line, which the large boards may leave out, and
// the colour line, which a colour file always states.
TEST(PuzzleText, ReadsAFileLineWithItsHeaderAndSaysWhatTheHeaderMayHold) {
    TextForm large = pasted(16);
    large.header = {"01.", ".", ".", ".", "."};
    large.headerOptional = true;
    TextForm colour = pasted(9);
    colour.header = {"12345", "01", "01"};
    colour.colours = ColourLine::Required;
    const std::string cells16(256, '.');
    const std::string colours(81, '.');
    struct Case {
        const TextForm& form;
        std::string text;
        std::string header;  // as read; "!" for a refusal
        std::string says;
    };
    const Case cases[] = {
        {large, cells16, "", ""},
        {large, "1...." + cells16, "1....", ""},
        {large, "1    " + cells16, "!", "257 文字あり、256 文字 (先頭行と合わせて 261 文字)"},
        {large, "2...." + cells16, "!", "先頭行の 1 文字目の「2」は使えません (0, 1, .)"},
        {large, ".0..." + cells16, "!", "先頭行の 2 文字目の「0」は使えません (.)"},
        {colour, "401" + kClassic + colours, "401", ""},
        {colour, "4 0 1\n" + kClassic + "\n" + colours, "401", ""},
        {colour, "401" + kClassic, "!",
         "84 文字あり、先頭行の 3 文字と色の行を含めて 165 文字のはずです"},
        {colour, kClassic + colours, "!", "162 文字あり"},
        {colour, "601" + kClassic + colours, "!", "「6」は使えません (1, 2, 3, 4, 5)"},
        {colour, "41." + kClassic + colours, "!", "先頭行の 3 文字目の「.」は使えません (0, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8));
        std::string why;
        const auto board = readWithReason(c.text, c.form, why);
        if (c.header == "!") {
            EXPECT_FALSE(board);
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
            continue;
        }
        ASSERT_TRUE(board) << why;
        EXPECT_EQ(board->header, c.header);
        EXPECT_EQ(board->values.size(), static_cast<std::size_t>(c.form.side * c.form.side));
    }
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
            const auto board = readWithReason(puzzleText(values, set.side, colours),
                                              pasted(set.side, set.colourField >= 0), why);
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
