#pragma once
// The four large-grid programs as data: their board descriptions, the deduction sizes
// of their checks, and where they draw. One engine source is built four times from these.

#include <cstdint>

#include "core/variant.h"

namespace ana {

inline constexpr VariantDescription kLarge15{15,
                                             5,
                                             3,
                                             BoxNumbering::DownFirst,
                                             16,
                                             largeLayout(15, true, 46),
                                             99,
                                             {231, 100},
                                             100,
                                             true,
                                             false,
                                             "ana15",
                                             "数独解析ソフト「ぬえら十五」 ver. 1.00",
                                             "数独15x15"};
inline constexpr VariantDescription kLarge16{16,
                                             4,
                                             4,
                                             BoxNumbering::DownFirst,
                                             18,
                                             largeLayout(16, false, 31),
                                             25,
                                             {261, 100},
                                             100,
                                             true,
                                             true,
                                             "ana16",
                                             "数独解析ソフト「ぬえら十六」 ver. 1.10",
                                             "数独16x16"};
inline constexpr VariantDescription kLarge25{25,
                                             5,
                                             5,
                                             BoxNumbering::DownFirst,
                                             27,
                                             largeLayout(25, true, 71),
                                             99,
                                             {631, 100},
                                             100,
                                             true,
                                             false,
                                             "ana25",
                                             "数独解析ソフト「ぬえら二五」 ver. 1.11",
                                             "数独25x25"};
inline constexpr VariantDescription kLarge28{28,
                                             7,
                                             4,
                                             BoxNumbering::DownFirst,
                                             31,
                                             largeLayout(28, true, 71),
                                             99,
                                             {801, 100},
                                             100,
                                             true,
                                             false,
                                             "ana28",
                                             "数独解析ソフト「ぬえら二八」 ver. 1.11",
                                             "数独28x28"};

// Sizes as bit sets: bit k set when k open cells of a value in a box are handled.
constexpr uint32_t sizes(int from, int to) {
    uint32_t s = 0;
    for (int k = from; k <= to; ++k) s |= 1u << k;
    return s;
}

// How a program deduces and chooses.
struct LargeRulesTable {
    int passLimit;                                        // passes of the first phase at most
    uint32_t passRow, passColumn, checkRow, checkColumn;  // pointing sizes
    int passList, checkList;                              // open cells kept in the list
    int checkRounds;                                      // deduction rounds in the check
    bool savedFlagTest;  // the check rejects a value the first phase excluded
    bool unitWeights;    // ana28: assumption cells chosen by unit weights
};

// Where a program draws, in client pixels and points.
struct LargeDrawing {
    // The status line's places: the solution counter, the elapsed time, and a third that
    // the status reset blanks too.
    static constexpr int kCounterX = 20, kElapsedX = 220, kCountX = 420;
    int pitch, origin, faceWidth, faceHeight;
    // Board values, one size and baseline for all: the largest whose two digits fit the
    // cell face, which is all the white-out and the next value erase.
    int valueSize;
    int statusY;             // status line top
    int statusSize;          // status texts
    int whiteOutSize;        // 0: the white-out sets no size
    bool listNeedsAnalysed;  // the stack list only while the analysed flag is 1
    // The stack list: its rectangle, and per column the first position, x and y offset
    // (y = 15p + offset); positions past listLast have no room and are not listed. It
    // stands right of the button column, clear of the palette's boxes.
    int listLeft, listTop, listRight, listBottom;
    int listFirst[3], listX[3], listYOffset[3];
    int listLast;
    // ana16's ways: the load draws the puzzle with a board redraw instead of value by
    // value; the abort button also forgets the analysis; the run's end puts the answer
    // into the working layer too.
    bool loadRedraws, abortForgetsAnalysed, workingTakesAnswer;
    int faceX(int column) const { return origin + pitch * (column - 1); }
    int faceY(int row) const { return origin + pitch * (row - 1); }
};

// What a click hits, in positions relative to the window's outer corner (the client
// area starts 5 pixels right of it and 23 below). Ranges include both ends.
struct LargeInput {
    int clickX, clickY;  // click offsets of the board
    int boardLeft, boardRight, boardTop, boardBottom;
    int columnLeft[3], columnRight[3];  // palette columns, 0 past the last
    int perColumn, bandTop, bandHeight;
    int blankLeft, blankRight, blankTop, blankBottom;
    int clearLeft, clearRight, clearTop, clearBottom;
    // The indicator's fill is the whole inside of its box, so nothing of an earlier symbol
    // stays there; every symbol fits inside it, two digits at their own smaller size.
    int indicatorLeft, indicatorTop, indicatorRight, indicatorBottom;  // client, right/bottom out
    int indicatorX, indicatorY, indicatorSize;                         // client
    int indicatorWideSize;                                             // symbols from 10 on
};
inline constexpr int kFrameAcross = 5;
inline constexpr int kFrameDown = 23;

// clang-format off
struct Large15 : VariantOf<kLarge15> {
    static constexpr LargeRulesTable kRules{
        10, sizes(2, 4), sizes(2, 3), sizes(2, 4), sizes(2, 3), 4, 4, 4, true, false};
    static constexpr LargeDrawing kDrawing{32, 19, 25, 25, 15, 520, 11, 19, false,
                                           645, 335, 940, 530, {2, 15, 28}, {645, 745, 845},
                                           {305, 110, -85}, 40, false, false, false};
    static constexpr LargeInput kInput{21, 39, 16, 498, 37, 516, {528, 564, 0}, {563, 595, 0},
                                       8, 37, 32, 528, 567, 325, 356, 528, 567, 389, 420,
                                       530, 434, 558, 462, 530, 435, 19, 16};
};
struct Large16 : VariantOf<kLarge16> {
    static constexpr LargeRulesTable kRules{
        10, sizes(2, 3), sizes(2, 3), sizes(2, 3), sizes(2, 3), 3, 3, 1, false, false};
    static constexpr LargeDrawing kDrawing{24, 15, 20, 20, 12, 410, 13, 0, true,
                                           430, 340, 725, 445, {2, 9, 16}, {430, 530, 630},
                                           {310, 205, 100}, 22, true, true, true};
    static constexpr LargeInput kInput{14, 36, 14, 396, 36, 419, {420, 459, 0}, {458, 494, 0},
                                       8, 36, 36, 516, 552, 36, 71, 516, 552, 144, 179,
                                       518, 266, 551, 299, 520, 270, 20, 18};
};
struct Large25 : VariantOf<kLarge25> {
    static constexpr LargeRulesTable kRules{
        40, sizes(2, 4), sizes(2, 4), sizes(2, 5), sizes(2, 5), 4, 5, 2, true, false};
    static constexpr LargeDrawing kDrawing{20, 12, 16, 15, 10, 520, 12, 0, true,
                                           645, 335, 940, 530, {2, 15, 28}, {645, 745, 845},
                                           {305, 110, -85}, 40, false, false, false};
    static constexpr LargeInput kInput{15, 33, 10, 510, 31, 530, {530, 564, 594},
                                       {563, 593, 623}, 10, 31, 30, 530, 560, 361, 390,
                                       530, 560, 421, 450, 532, 462, 559, 489, 532, 462, 18, 16};
};
struct Large28 : VariantOf<kLarge28> {
    static constexpr LargeRulesTable kRules{
        15, sizes(2, 6), sizes(2, 4), sizes(2, 7), sizes(2, 4), 6, 7, 2, true, true};
    static constexpr LargeDrawing kDrawing{18, 7, 15, 14, 9, 520, 11, 11, false,
                                           645, 335, 940, 530, {2, 15, 28}, {645, 745, 845},
                                           {305, 110, -85}, 40, false, false, false};
    static constexpr LargeInput kInput{11, 29, 6, 510, 27, 530, {528, 568, 604},
                                       {567, 603, 639}, 10, 27, 36, 528, 567, 405, 440,
                                       600, 639, 405, 440, 530, 440, 563, 473, 532, 444, 19, 18};
};
// clang-format on

}  // namespace ana
