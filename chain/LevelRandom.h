// The level's own random numbers: the 48-bit generator of lrand48, seeded per level from the
// game's seed and the level number, so a seed and a list of inputs replay a level exactly
// whatever was played before it.
#pragma once

#include <cstdint>

class LevelRandom {
  public:
    // Level 1 of seed s draws what srand48(s) would; every other level has its own stream.
    void seed(long gameSeed, int level);

    // 0 … 2^31 − 1, as lrand48.
    long next();
    // next() × 2^-31 as a float; a draw just under 1 may round to 1.
    float uniform();
    // An integer between a and b inclusive (either order).
    int number(int a, int b);

  private:
    std::uint64_t state_ = 0x1234ABCD330Eull; // srand48(0x1234ABCD), the C library's start
};
