// How long a level lasts when nobody shoots: the chains roll in fast, slow down, then creep
// one index per tick while balls are fed behind them, until a leading ball reaches its cave.
// The level tools rate a level's pace by it.
#pragma once

#include <span>

// Seconds from the start of the roll-in until the first leading ball reaches a cave, for the
// level table's fast roll-in count and ball count and the sample count of each track (one or
// two). 0 when there is no track.
float idleSecondsToCave(int fastBallCount, int ballsToFeed, std::span<const int> trackSizes);

// The same for a level of the table, on its built tracks; 0 outside 1 … kLevelCount.
float idleSecondsToCave(int level);
