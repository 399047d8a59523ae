// Ball kinds; the values are fixed (saved counts and panel tags use them).
#pragma once

enum BallType : int {
    BallTypeNone = 0, // a function ball that carries no colour
    BallTypeTail = 1,
    BallTypePause = 2,
    BallTypeBomb = 3,
    BallTypeBackward = 4,
    BallTypeMatchAll = 5,
    BallTypeDye = 6,
    BallTypeLightning = 7,
    BallTypeSameColor = 8,
    BallTypeSlowDown = 9,
    BallTypeAim = 10,
    BallTypeArrow = 11,
    BallTypeColor1 = 51,
    BallTypeColor2 = 52,
    BallTypeColor3 = 53,
    BallTypeColor4 = 54,
    BallTypeColor5 = 55,
    BallTypeColor6 = 56,
    BallTypeColor7 = 57,
};
