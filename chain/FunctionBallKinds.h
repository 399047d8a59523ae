// Every function-ball kind in one table, by BallType from 2 (pause) to 11 (arrow): its
// pictures and tint, its place on the panel and in the shop, where its stock is kept, and
// what it does when it goes off.
#pragma once

#include <array>

#include "chain/BallType.h"
#include "engine/Types.h"

class Ball;
class DLinkList;
class LevelManager;

// A function ball going off: fired into the chain (`flying` is it, `fired` true) or struck
// in the chain (`struck` is it; `flying` is the colour ball that hit it, or nullptr when a
// run cleared it). `at` is where it went off.
struct FunctionBallHit {
    Ball* flying;
    Ball* struck;
    DLinkList* chain; // the struck ball's
    bool fired;
    engine::Vec2 at;
};
using FunctionBallEffect = void (*)(LevelManager& level, const FunctionBallHit& hit);

// The effects, one per kind (with the level's other effects in LevelManagerEffects.cpp).
namespace functionball {
void pause(LevelManager& level, const FunctionBallHit& hit);
void bomb(LevelManager& level, const FunctionBallHit& hit);
void backward(LevelManager& level, const FunctionBallHit& hit);
void matchAll(LevelManager& level, const FunctionBallHit& hit);
void dye(LevelManager& level, const FunctionBallHit& hit);
void lightning(LevelManager& level, const FunctionBallHit& hit);
void sameColor(LevelManager& level, const FunctionBallHit& hit);
void slowDown(LevelManager& level, const FunctionBallHit& hit);
void aim(LevelManager& level, const FunctionBallHit& hit);
void arrow(LevelManager& level, const FunctionBallHit& hit);
} // namespace functionball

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
    FunctionBallEffect effect;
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
     3,
     functionball::pause},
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
     3,
     functionball::bomb},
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
     3,
     functionball::backward},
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
     3,
     functionball::matchAll},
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
     3,
     functionball::dye},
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
     3,
     functionball::lightning},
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
     3,
     functionball::sameColor},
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
     3,
     functionball::slowDown},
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
     0,
     functionball::aim},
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
     0,
     functionball::arrow},
}};

static_assert(kFunctionBallKinds.size() == BallTypeArrow - BallTypePause + 1,
              "a row for each function-ball type");
constexpr bool kindRowsFollowTheTypes() {
    for (std::size_t i = 0; i < kFunctionBallKinds.size(); ++i)
        if (kFunctionBallKinds[i].ballType != BallTypePause + static_cast<int>(i))
            return false;
    return true;
}
static_assert(kindRowsFollowTheTypes(), "row i is function-ball type 2 + i");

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
