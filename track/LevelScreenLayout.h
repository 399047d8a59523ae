// What else stands on a level's screen besides its tracks: the shooter's second spot or slide
// range, the corner of the button menu and the side of the function-ball panel. The tracks
// are authored to keep clear of all of them.
#pragma once

#include "engine/Types.h"

enum class ShooterMove { None, SecondSpot, Slide };

struct ShooterSecondPlace {
    ShooterMove kind = ShooterMove::None;
    // SecondSpot: the spot. Slide: x holds the lowest and y the highest x of the shooter
    // (its y stays the level's shooter y). None: (0, 0).
    engine::Vec2 value;
};

ShooterSecondPlace shooterSecondPlace(int level);

enum class ButtonMenuPlacement {
    TopRight,           // pause, setting and skip at (right - 130, top - 50)
    TopLeftPauseOnly,   // at (left + 130, top - 50), only pause shown
    RightEdgePauseOnly, // centred on the right edge at top - 50, only pause shown
};

ButtonMenuPlacement buttonMenuPlacement(int level);

// The function-ball panel's layout: 2 = column at the right edge, 4 = at the left edge.
int functionBallPanelLayout(int level);
