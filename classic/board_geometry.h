#pragma once
// Where ana9x9 draws and what its clicks hit, in client pixels: the engine's drawings
// and the board input read these; the window's own tables are in classic_layout.h.

#include <array>

namespace ana::classic {

// Client positions of the ana9x9 drawings (the picture's cells are 40 pixels).
struct ClassicDrawing {
    static constexpr int cellX(int column) { return (column - 1) * 40 + 27; }
    static constexpr int cellY(int row) { return (row - 1) * 40 + 23; }
    static constexpr int kTextAreaWidth = 31;
    static constexpr int kTextAreaHeight = 33;
    static constexpr int kValueSize = 25;
    static constexpr int kCandidateSize = 10;
    static constexpr int kCandidateStep = 11;
    static constexpr int kStatusY = 410;
    static constexpr int kCounterX = 20;
    // Left of 220, so eleven days' seconds end before the assumption count.
    static constexpr int kElapsedX = 206;
    static constexpr int kCountX = 420;
    static constexpr int kStatusSize = 18;
    static constexpr int kSymbolX = 490;
    static constexpr int kSymbolY = 345;
};

namespace layout {

// Grid lines are centred on 20 + 40k: the first cell starts at the grid origin.
inline constexpr int kGridOrigin = 20;
inline constexpr int kCellSize = 40;

// A box of the picture, edges as drawn (lines centred on them).
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

// The inside of the symbol indicator from the symbol's place (490, 345) to the outline,
// erased before each choice is shown: the blank's two spaces are narrower than a digit.
inline constexpr Box kSymbolArea{490, 345, 518, 378};

// Mouse input: what a click hits, in client pixels; the first band holding the point
// wins and a point in none does nothing. These are the bands measured from the window's
// outer corner less this window's allowance for its frame (3 across, 20 down), so each
// lies over its box of the picture: the palette band 417..462 around the boxes at
// 420..460, the command bands 477..522 around 480..520, the board band over the grid.
enum class HitTarget { Nothing, Palette, Blank, Clear, Cell };

struct HitBand {
    int left;
    int right;  // inclusive, as are top and bottom
    int top;
    int bottom;
    HitTarget target;
    int value;  // the palette's digit
};

// clang-format off
inline constexpr std::array<HitBand, 12> kHitBands{{
    // x from  to   y from  to
    {417, 462,  20,  59, HitTarget::Palette, 1},
    {417, 462,  60,  99, HitTarget::Palette, 2},
    {417, 462, 100, 139, HitTarget::Palette, 3},
    {417, 462, 140, 179, HitTarget::Palette, 4},
    {417, 462, 180, 219, HitTarget::Palette, 5},
    {417, 462, 220, 259, HitTarget::Palette, 6},
    {417, 462, 260, 299, HitTarget::Palette, 7},
    {417, 462, 300, 339, HitTarget::Palette, 8},
    {417, 462, 340, 379, HitTarget::Palette, 9},
    {477, 522,  20,  59, HitTarget::Blank,   0},
    {477, 522, 180, 219, HitTarget::Clear,   0},
    { 20, 379,  20, 379, HitTarget::Cell,    0},  // cells of 40 from the grid origin
}};
// clang-format on

}  // namespace layout

}  // namespace ana::classic
