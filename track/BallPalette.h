// The seven ball colours, one row each: what the content generator paints the balls with
// and what the game tints their icons, trails, aim lines and bolts with. Light balls carry
// dark marks, dark balls light ones, so every mark stands out and colours can be told apart
// without hue.
#pragma once

#include <array>
#include <cstdint>

enum class BallMark { Ring, Triangle, Heart, Square, Star, Cross, Crescent };

struct PaletteRgb {
    std::uint8_t r, g, b;
};

struct BallPaint {
    int type;            // BallTypeColor1 … BallTypeColor7 (51 … 57)
    const char* name;    // for the help picture and the sheets
    PaletteRgb base;     // mid-tone of the ball
    PaletteRgb markFill; // the mark painted on the ball
    PaletteRgb markEdge; // its thin outline
    BallMark mark;
    bool metallic;
};

constexpr int kFirstColourBallType = 51;

constexpr std::array<BallPaint, 7> kBallPalette{{
    {51, "blue", {36, 98, 214}, {236, 244, 255}, {12, 34, 90}, BallMark::Ring, false},
    {52, "green", {86, 186, 38}, {240, 255, 226}, {22, 70, 10}, BallMark::Triangle, false},
    {53, "red", {214, 38, 70}, {255, 236, 238}, {96, 8, 24}, BallMark::Heart, false},
    {54, "purple", {138, 46, 204}, {246, 232, 255}, {58, 10, 96}, BallMark::Square, false},
    {55, "yellow", {238, 204, 28}, {122, 64, 0}, {255, 250, 210}, BallMark::Star, false},
    {56, "cyan", {30, 204, 214}, {0, 70, 88}, {220, 255, 255}, BallMark::Cross, false},
    {57, "silver", {196, 200, 210}, {52, 58, 74}, {250, 250, 255}, BallMark::Crescent, true},
}};

static_assert(kBallPalette.size() == static_cast<std::size_t>(BallMark::Crescent) + 1,
              "one colour for each mark");

constexpr bool paletteRowsFollowTheTypes() {
    for (std::size_t i = 0; i < kBallPalette.size(); ++i)
        if (kBallPalette[i].type != kFirstColourBallType + static_cast<int>(i) ||
            kBallPalette[i].mark != static_cast<BallMark>(i))
            return false;
    return true;
}
static_assert(paletteRowsFollowTheTypes(), "row i is ball type 51 + i with mark i");

// The row of a colour ball type, or nullptr for any other type.
constexpr const BallPaint* ballPaint(int type) {
    const int index = type - kFirstColourBallType;
    return index >= 0 && index < static_cast<int>(kBallPalette.size())
               ? &kBallPalette[static_cast<std::size_t>(index)]
               : nullptr;
}
