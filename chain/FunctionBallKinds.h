// The function-ball kinds the panel offers, in the panel's order, with the picture of each
// button. Aim and arrow balls are counted in the stock but have no button, so no gift box
// holds them either.
#pragma once

#include <array>

#include "chain/Ball.h"

struct FunctionBallButton {
    const char* picture;
    int ballType;
};

inline constexpr std::array<FunctionBallButton, 8> kPanelButtons = {{
    {"fbbackward.png", BallTypeBackward},
    {"fbbomb.png", BallTypeBomb},
    {"fbpause.png", BallTypePause},
    {"fbmatchall.png", BallTypeMatchAll},
    {"fblightning.png", BallTypeLightning},
    {"fbdye.png", BallTypeDye},
    {"fbsamecolor.png", BallTypeSameColor},
    {"fbslowdown.png", BallTypeSlowDown},
}};
