// The smooth-fall rule on each theme's idle seconds.
#include <gtest/gtest.h>

#include <vector>

#include "tools/levelcheck/LevelRules.h"
#include "track/LevelTable.h"

using levelcheck::idleCurves;

namespace {

// One theme falling 1 s a level from `start`.
std::vector<float> fallingTheme(float start) {
    std::vector<float> seconds;
    for (int i = 0; i < kLevelsPerTheme; ++i) {
        seconds.push_back(start - static_cast<float>(i));
    }
    return seconds;
}

} // namespace

TEST(IdleCurve, ASteadyFallIsSmoothAndEachThemeStartsAfresh) {
    std::vector<float> seconds = fallingTheme(30);
    std::vector<float> second = fallingTheme(30);
    seconds.insert(seconds.end(), second.begin(), second.end());
    auto curves = idleCurves(seconds);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_TRUE(curves[0].smooth());
    EXPECT_TRUE(curves[1].smooth());
    EXPECT_EQ(curves[1].theme, 2);
}

TEST(IdleCurve, ARiseAboveAnEarlierLevelAndASteepDropBreakIt) {
    std::vector<float> seconds = fallingTheme(30); // 30 29 … 19
    seconds[5] = 27.5f;                            // 1.5 s above level 5, though below level 4
    seconds[8] = 18; // 5 s below level 8; levels 10 and 11 then stand over 1 s above it
    auto curves = idleCurves(seconds);
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(curves[0].breaks.size(), 4u);
    const char* levels[] = {"L6 ", "L9 ", "L10 ", "L11 "};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(curves[0].breaks[i].rfind(levels[i], 0), 0u) << curves[0].breaks[i];
    }
    EXPECT_NE(curves[0].breaks[1].find("below L8"), std::string::npos) << curves[0].breaks[1];
}
