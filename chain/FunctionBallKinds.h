// Every function-ball kind in one table, by BallType from 2 (pause) to 11 (arrow): its
// pictures and tint, its place on the panel and in the shop, and where its stock is kept.
#pragma once

#include <array>

#include "chain/BallType.h"
#include "engine/Types.h"

struct FunctionBallKind {
    int ballType;
    const char* pictureSuffix; // the ball: "b0<colour><suffix>.png", or "fb<suffix>.png" without colour
    const char* icon;          // drawn over a coloured ball; nullptr for none
    bool colourless;           // the same "fb" picture whatever the colour
    engine::Color3B tint;      // of icons, trails, aim lines and bolts
    const char* panelPicture;  // its panel button; nullptr without one (then no gift box holds it)
    int panelPlace;            // from the top of the panel column; −1 without a button
    int price;                 // gold in the shop; 0 when it is not sold
    const char* shopPicture;   // the shop's price button, normal and pressed
    const char* shopPressedPicture;
    const char* storeKey; // the stock's key in the settings store
    bool storeScrambled;  // whether that value is scrambled
    int initialStock;
};

inline constexpr std::array<FunctionBallKind, 10> kFunctionBallKinds = {{
    {BallTypePause,
     "pause",
     "pause.png",
     false,
     {62, 126, 147},
     "fbpause.png",
     2,
     15,
     "shop/buttoncoin15.png",
     "shop/buttoncoin15pressed.png",
     "bonusFBPause",
     false,
     3},
    {BallTypeBomb,
     "bomb",
     "bomb.png",
     false,
     {0, 0, 0},
     "fbbomb.png",
     1,
     12,
     "shop/buttoncoin12.png",
     "shop/buttoncoin12pressed.png",
     "bonusFBExplosion",
     false,
     3},
    {BallTypeBackward,
     "backward",
     "backward.png",
     false,
     {6, 121, 106},
     "fbbackward.png",
     0,
     15,
     "shop/buttoncoin15.png",
     "shop/buttoncoin15pressed.png",
     "bonusFBBackward",
     false,
     3},
    {BallTypeMatchAll,
     "matchall",
     nullptr,
     true,
     {242, 184, 115},
     "fbmatchall.png",
     3,
     16,
     "shop/buttoncoin16.png",
     "shop/buttoncoin16pressed.png",
     "fbkey001",
     true,
     3},
    {BallTypeDye,
     "dye",
     nullptr,
     true,
     {140, 21, 106},
     "fbdye.png",
     5,
     18,
     "shop/buttoncoin18.png",
     "shop/buttoncoin18pressed.png",
     "fbkey002",
     true,
     3},
    {BallTypeLightning,
     "lightning",
     "lightning.png",
     false,
     {9, 54, 96},
     "fblightning.png",
     4,
     18,
     "shop/buttoncoin18.png",
     "shop/buttoncoin18pressed.png",
     "fbkey003",
     true,
     3},
    {BallTypeSameColor,
     "samecolor",
     "clear.png",
     false,
     {81, 131, 20},
     "fbsamecolor.png",
     6,
     20,
     "shop/buttoncoin20.png",
     "shop/buttoncoin20pressed.png",
     "fbkey004",
     true,
     3},
    {BallTypeSlowDown,
     "slowdown",
     "slowdown.png",
     false,
     {122, 25, 20},
     "fbslowdown.png",
     7,
     20,
     "shop/buttoncoin20.png",
     "shop/buttoncoin20pressed.png",
     "fbkey005",
     true,
     3},
    {BallTypeAim,
     "aim",
     "aim.png",
     false,
     {100, 100, 100},
     nullptr,
     -1,
     0,
     nullptr,
     nullptr,
     "fbkey006",
     true,
     0},
    {BallTypeArrow,
     "arrow",
     "arrow.png",
     false,
     {246, 231, 150},
     nullptr,
     -1,
     0,
     nullptr,
     nullptr,
     "fbkey007",
     true,
     0},
}};

// The row of a function-ball type (2 … 11).
constexpr const FunctionBallKind& functionBallKind(int ballType) {
    return kFunctionBallKinds[ballType - BallTypePause];
}

// A panel button: its picture and kind, in the panel's order.
struct FunctionBallButton {
    const char* picture;
    int ballType;
};

inline constexpr std::array<FunctionBallButton, 8> kPanelButtons = [] {
    std::array<FunctionBallButton, 8> buttons{};
    for (const FunctionBallKind& kind : kFunctionBallKinds) {
        if (kind.panelPlace >= 0)
            buttons[kind.panelPlace] = {kind.panelPicture, kind.ballType};
    }
    return buttons;
}();
