// What a play earns: the points of a cleared ball, a combo's bonus, the stars of a final
// score and what a win unlocks. The level pays by these; the screens show what it reports
// and store what is won.
#pragma once

#include "track/LevelTable.h"

namespace scoring {

constexpr int kPointsPerBall = 10;
// Every combo (the second clear of a cascade on) pays this on top of its balls.
constexpr int kComboBonus = 100;
// Each bonus popup of a won level's sweep pays as this many balls.
constexpr int kSweepBonusBalls = 10;

// 1 star below 20 points a ball of the level, 2 below 30, else 3.
constexpr int starsForScore(int score, int totalBalls) {
    if (score < 20 * totalBalls)
        return 1;
    if (score < 30 * totalBalls)
        return 2;
    return 3;
}

// A win of `level` unlocks the next level (the last stays the last) and makes the next
// one, after the last the first, the level played next.
constexpr int levelUnlockedByWin(int level) {
    return level >= kLevelCount ? kLevelCount : level + 1;
}
constexpr int levelPlayedAfterWin(int level) {
    return level + 1 > kLevelCount ? 1 : level + 1;
}

} // namespace scoring
