// What a play earns: the stars of a score and what a win opens.
#include "chain/LevelScoring.h"

#include <gtest/gtest.h>

// Checks the star and level rules at their edges: with 80 balls, 1599 points earn one star, 1600
// (80 * 20) two and 2400 (80 * 30) three.
TEST(LevelScoring, StarThresholdsAreTwentyAndThirtyPointsPerBall) {
    struct Case {
        int score, balls, stars;
    } cases[] = {{0, 80, 1}, {1599, 80, 1}, {1600, 80, 2}, {2399, 80, 2}, {2400, 80, 3}, {99999, 80, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(scoring::starsForScore(c.score, c.balls), c.stars) << c.score;
}

TEST(LevelScoring, AWinOpensTheNextLevelAndTheLastLeadsBackToTheFirst) {
    struct Case {
        int won, unlocked, playedNext;
    } cases[] = {{1, 2, 2}, {12, 13, 13}, {71, 72, 72}, {72, 72, 1}};
    // Winning level 72 unlocks nothing beyond 72, while play wraps to 1.
    for (const Case& c : cases) {
        EXPECT_EQ(scoring::levelUnlockedByWin(c.won), c.unlocked) << c.won;
        EXPECT_EQ(scoring::levelPlayedAfterWin(c.won), c.playedNext) << c.won;
    }
}
