// The lrand48 generator, one per level.
#include "chain/LevelRandom.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;
// Spreads consecutive levels far apart in the seed space.
constexpr std::uint32_t kLevelStride = 0x9E3779B1u;

} // namespace

void LevelRandom::seed(long gameSeed, int level) {
    // Level 1 makes the second term zero, leaving the low 32 bits of the game seed unchanged.
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(gameSeed) ^ (static_cast<std::uint32_t>(level - 1) * kLevelStride);
    state_ = (std::uint64_t{mixed} << 16) | 0x330E;
}

long LevelRandom::next() {
    // The product may wrap at 64 bits without harm, since the mask keeps just the low 48.
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<long>(state_ >> 17);
}

float LevelRandom::uniform() {
    return static_cast<float>(next() * (1.0 / 2147483648.0));
}

int LevelRandom::number(int a, int b) {
    const long lower = std::min(a, b);
    // Adding one includes both ends: 5 and 2 give a lower bound of 2 and a span of 4, so results
    // run from 2 to 5.
    const long span = static_cast<long>(std::max(a, b)) - lower + 1;
    return static_cast<int>(lower + next() % span);
}
