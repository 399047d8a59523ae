// Cover placement: the pictures every level names, and the begin-cover rules.
#include <gtest/gtest.h>

#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelTable.h"

TEST(LevelCovers, EveryCoverALevelPlacesHasASizeAndMatchesARange) {
    for (int level = 1; level <= kLevelCount; ++level) {
        EXPECT_EQ(crossSectionCovers(level).size(), crossSectionRanges(level).size()) << level;
        for (const CrossSectionCover& cover : crossSectionCovers(level)) {
            EXPECT_NE(findCoverPicture(cover.picture), nullptr) << cover.picture;
        }
        CurvePoint first;
        first.position = {100, 100};
        EXPECT_NE(findCoverPicture(beginCover(level, first).picture), nullptr) << level;
    }
}

TEST(LevelCovers, BeginCoverRotationIsTruncatedTowardZero) {
    CurvePoint first;
    first.position = {200, 300};
    first.angle = 30.7f;
    BeginCover level5 = beginCover(5, first); // 60 - A, offset (-15, 9)
    EXPECT_EQ(level5.position, engine::Vec2(185, 309));
    EXPECT_EQ(level5.rotation, 29);
    EXPECT_EQ(level5.picture, "cover/map8begin.png");
    BeginCover level2 = beginCover(2, first); // -A - 90, the theme's own picture
    EXPECT_EQ(level2.rotation, -120);
    EXPECT_EQ(level2.picture, "t1begin.png");
    EXPECT_EQ(beginCover(70, first).picture, "cover/map37begin.png");
    EXPECT_EQ(beginCover(71, first).picture, "t6begin.png");
}

TEST(LevelCovers, PlacedCoverTurnsClockwise) {
    CoverPicture picture{"test", 100, 20};
    // Turned 90 degrees clockwise the long side stands upright.
    PlacedCover cover = PlacedCover::of(picture, {0, 0}, 90, 1.0f);
    EXPECT_TRUE(cover.contains({0, 45}));
    EXPECT_FALSE(cover.contains({45, 0}));
    // 45 degrees clockwise: the long side runs from upper left to lower right.
    PlacedCover slanted = PlacedCover::of(picture, {0, 0}, 45, 1.0f);
    EXPECT_TRUE(slanted.contains({30, -30}));
    EXPECT_FALSE(slanted.contains({30, 30}));
}
