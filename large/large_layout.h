#pragma once
// The large-grid windows as data, one table per program: caption, place, controls and
// the board picture's geometry. Positions are client pixels. The window source is one
// for the four programs; only these numbers differ.

#include <array>
#include <vector>

#include "large/large_variant.h"
#include "platform/control_row.h"

namespace large::layout {

using platform::ControlKind;
using platform::ControlRow;

// Lines of the board grid: at first + pitch * k for k = 0..N, the frame and box
// boundaries `thick` pixels wide starting there, the others `thin` wide at thinAt.
struct GridLines {
    int first, pitch, thick, thin, thinOffset;  // a thin line starts at first + thinOffset
};

// The palette: boxes of `box` pixels between lines `line` wide, columns starting at the
// x of each line, rows at top + box * k; the symbols of each column top down.
struct Palette {
    int box, line;
    std::array<int, 4> columnX;  // left line of each column, 0 past the last
    int top;
    std::array<int, 3> firstSymbol, lastSymbol;  // per column, 0 past the last
};

enum class CaptionPlace { Below, Right, Inside };

// A command box of the picture, frame edges inclusive, with its caption.
struct CommandBox {
    int left, top, right, bottom;
    const char* caption;
    CaptionPlace place;
    bool cyan;
};

struct Window {
    const ana::VariantDescription* board;  // the program this window shows
    int left, top, clientWidth, clientHeight;
    int pictureWidth, pictureHeight;  // the bitmap; the control shows its top-left part
    int background;                   // grey level of the picture's background
    int side, boxWidth, boxHeight;
    GridLines grid;
    Palette palette;
    CommandBox blank, clear, indicator;
    std::vector<ControlRow> controls;
    platform::TextPlace exactLine;  // the exact verdict's line, clear of everything else
};

inline constexpr const char* kFontFamily = "ＭＳ Ｐゴシック";
inline constexpr int kFontHeight = 12;
inline constexpr const char* kOpenFilter = "txt|*.txt|all|*.*";
inline constexpr int kLineGrey = 35;

// The buttons and labels every large window has, at its own places.
inline std::vector<ControlRow> controls(int imageWidth, int imageHeight, int buttonX,
                                        int analyseTop, std::array<int, 2> label1,
                                        std::array<int, 3> label2, std::array<int, 3> label3,
                                        std::array<int, 3> label4) {
    // clang-format off
    return {
        {ControlKind::Image,  "Image1",  0, 0, imageWidth, imageHeight, ""},
        {ControlKind::Button, "Button3", buttonX,  16, 75, 33, "ロード", 24},
        {ControlKind::Button, "Button4", buttonX,  72, 75, 33, "表示",   24},
        {ControlKind::Button, "Button2", buttonX, 128, 75, 33, "セーブ", 24},
        {ControlKind::Button, "Button6", buttonX, 184, 75, 33, "中断",   24},
        {ControlKind::Button, "Button1", buttonX, analyseTop, 75, 73, "解析", 27},
        {ControlKind::Label,  "Label1",  label1[0], label1[1], 0, 0, "", 12},
        {ControlKind::Label,  "Label2",  label2[0], label2[1], 0, 0, "", label2[2]},
        {ControlKind::Label,  "Label3",  label3[0], label3[1], 0, 0, " ", label3[2]},
        {ControlKind::Label,  "Label4",  label4[0], label4[1], 0, 0, "", label4[2]},
    };
    // clang-format on
}

// clang-format off
inline const Window kAna15{
    &ana::kLarge15, 13, 3, 945, 542, 620, 510, 253, 15, 5, 3,
    {14, 32, 4, 2, 1},
    {32, 4, {526, 558, 590, 0}, 14, {1, 9, 0}, {8, 15, 0}},
    {526, 302, 561, 337, "空白", CaptionPlace::Below, false},
    {526, 366, 561, 401, "クリア", CaptionPlace::Below, true},
    {526, 430, 561, 465, "表示", CaptionPlace::Below, false},
    controls(641, 521, 672, 240, {665, 226}, {645, 108, 16}, {650, 162, 16}, {645, 50, 16}),
    {645, 318, 250, 14, 12}};

inline const Window kAna16 = [] {
    Window w{
        &ana::kLarge16, 91, 40, 800, 455, 580, 420, 253, 16, 4, 4,
        {11, 24, 3, 1, 1},
        {36, 3, {419, 455, 491, 0}, 11, {1, 9, 0}, {8, 16, 0}},
        {515, 11, 553, 49, "空白", CaptionPlace::Below, false},
        {515, 119, 553, 157, "クリア", CaptionPlace::Below, true},
        {515, 263, 553, 301, "表示", CaptionPlace::Below, false},
        controls(561, 409, 584, 242, {565, 226}, {555, 162, 17}, {565, 110, 16}, {565, 51, 16}),
        {665, 242, 130, 30, 12}};
    w.controls.push_back({ControlKind::CheckBox, "CheckBox1", 410, 315, 71, 17, "斜め有り"});
    return w;
}();

inline const Window kAna25{
    &ana::kLarge25, 13, 3, 945, 542, 630, 520, 251, 25, 5, 5,
    {9, 20, 3, 1, 1},
    {30, 3, {529, 559, 589, 619}, 9, {1, 11, 21}, {10, 20, 25}},
    {529, 339, 561, 371, "空白", CaptionPlace::Right, false},
    {529, 399, 561, 431, "クリア", CaptionPlace::Right, true},
    {529, 459, 561, 491, "表示", CaptionPlace::Right, false},
    controls(641, 521, 672, 240, {626, 221}, {629, 162, 20}, {625, 107, 16}, {627, 50, 16}),
    {645, 318, 250, 14, 12}};

inline const Window kAna28{
    &ana::kLarge28, 13, 3, 945, 542, 700, 520, 253, 28, 7, 4,
    {5, 18, 2, 1, 1},
    {36, 3, {527, 563, 599, 635}, 5, {1, 11, 21}, {10, 20, 28}},
    {527, 383, 565, 421, "0", CaptionPlace::Inside, false},
    {599, 383, 637, 421, "クリア", CaptionPlace::Below, true},
    {527, 437, 565, 475, "表示", CaptionPlace::Below, false},
    controls(641, 521, 672, 240, {665, 226}, {645, 108, 16}, {650, 162, 16}, {645, 50, 16}),
    {645, 318, 250, 14, 12}};
// clang-format on

// Every large window, found by its program's description.
inline const std::array<const Window*, 4> kWindows{&kAna15, &kAna16, &kAna25, &kAna28};

}  // namespace large::layout
