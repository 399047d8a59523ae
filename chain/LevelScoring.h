// What a play earns: the points of a cleared ball, a combo's bonus, and the stars of a
// final score. The level pays by these; the screens show what it reports.
#pragma once

namespace scoring {

constexpr int kPointsPerBall = 10;
// Every combo (the second clear of a cascade on) pays this on top of its balls.
constexpr int kComboBonus = 100;

// 1 star below 20 points a ball of the level, 2 below 30, else 3.
constexpr int starsForScore(int score, int totalBalls) {
    if (score < 20 * totalBalls)
        return 1;
    if (score < 30 * totalBalls)
        return 2;
    return 3;
}

} // namespace scoring
