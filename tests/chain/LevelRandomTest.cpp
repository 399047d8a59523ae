// The level's generator: the lrand48 sequence, seeded from the game's seed and the level.
#include "chain/LevelRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Level one must match lrand48 seeded with the bare seed, draw for draw. Equal seed and level
// repeat a sequence, while levels two and three may coincide at most once in 20 draws.
TEST(LevelRandom, LevelOneOfASeedDrawsTheLaunchStreamAndOtherLevelsTheirOwn) {
    LevelRandom first;
    first.seed(7, 1);
    srand48(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first.next(), lrand48());

    LevelRandom two, three, twoAgain;
    two.seed(7, 2);
    three.seed(7, 3);
    twoAgain.seed(7, 2);
    int same = 0;
    for (int i = 0; i < 20; ++i) {
        const long a = two.next();
        same += a == three.next();
        EXPECT_EQ(a, twoAgain.next());
    }
    EXPECT_LT(same, 2);
}

// Odd turns pass the bounds reversed; both ends are inclusive. The fatal range checks come first
// because n - 5 then indexes the three-element array.
TEST(LevelRandom, NumbersStayWithinTheBoundsInEitherOrder) {
    LevelRandom random;
    random.seed(3, 4);
    bool seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        const int n = i % 2 == 0 ? random.number(5, 7) : random.number(7, 5);
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 7);
        seen[n - 5] = true;
        const float u = random.uniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
