#pragma once
// ana9c and ana12c as data: their board descriptions and what differs between the two
// colour programs (names of the colours, messages, the solution cap, the box techniques
// of ana12c). One engine source is built twice from these.

#include <array>

#include "core/variant.h"

namespace ana {

// ana9c: 9 x 9 of 3 x 3 boxes, entry row*100 + column*10 + value.
inline constexpr VariantDescription kColour9{
    9, 3, 3, BoxNumbering::AcrossFirst, 11, colourLayout(9, 21), 25, {91, 10}, 10, false, true};
// ana12c: 12 x 12 of boxes 4 columns wide and 3 rows high numbered down the first stack,
// entry row*10000 + column*100 + value.
inline constexpr VariantDescription kColour12{
    12, 4, 3, BoxNumbering::DownFirst, 13, colourLayout(12, 23), 25, {151, 100}, 100, false,
    true};

// How a program analyses and what it says.
struct ColourProgram {
    const char* caption;
    const char* saveFolder;  // under the save folder root
    int solutionCap;         // the run stops at this solution
    bool boxTechniques;      // hidden single and pointing inside the check
    bool leaveRoundAtStop;   // the round ends at once when a check stops the run
    int lineQuota;           // cells of colour 1 per row and column under 偶数奇数
    const char* paritySuffix;
    const char* boxOptionCaption;
    std::array<const char*, 13> countMessages;  // per colour 1..N
};

struct Colour9 : VariantOf<kColour9> {
    static constexpr ColourProgram kProgram{
        "数独解析ソフト「カラーぬえら」 ver. 1.11",
        "数独color",
        99,
        false,
        false,
        4,
        "行目・黄緑が４つないです",
        "３ｘ３有り",
        {"", "黄緑が0か9でないです", "緑色が0か9でないです", "水色が0か9でないです",
         "紫色が0か9でないです", "桃色が0か9でないです", "赤色が0か9でないです",
         "橙色が0か9でないです", "黄色が0か9でないです", "灰色が0か9でないです", "", "", ""}};
};

struct Colour12 : VariantOf<kColour12> {
    static constexpr ColourProgram kProgram{
        "数独解析ソフト「カラーぬえら十二」 ver. 1.12",
        "数独col12",
        100,
        true,
        true,
        6,
        "行目・黄緑が6つないです",
        "4x3有り",
        {"", "赤色が0か12でないです", "橙色が0か12でないです", "黄色が0か12でないです",
         "黄緑が0か12でないです", "緑色が0か12でないです", "水色が0か12でないです",
         "空色が0か12でないです", "青色が0か12でないです", "紫色が0か12でないです",
         "赤紫が0か12でないです", "紅色が0か12でないです", "灰色が0か12でないです"}};
};

}  // namespace ana
