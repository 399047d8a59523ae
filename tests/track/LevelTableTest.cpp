// The level table: rows by level number, bands, and the authored data against the rows.
#include <gtest/gtest.h>

#include <set>

#include "track/LevelTable.h"
#include "track/LevelTracks.h"

TEST(LevelTable, LevelOneCopiesItsRow) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(1, tracks));
    EXPECT_EQ(tracks.level, 1);
    EXPECT_EQ(tracks.fastBallCount, 20);
    EXPECT_EQ(tracks.remainingBalls, 80);
    EXPECT_EQ(tracks.totalBalls, 80);
    EXPECT_EQ(tracks.shooterPosition, engine::Vec2(642, 387));
    // These two equal level 1's band in the next test, so changing that band affects both tests.
    EXPECT_EQ(tracks.sameColorRunMax, 7);
    EXPECT_EQ(tracks.sameColorRunMin, 2);
}

TEST(LevelTable, BandsByLevelNumber) {
    struct Case {
        int level, runMax, runMin, coverStyle;
    };
    // The pairs 5 and 6, 10 and 11, 15 and 16 straddle the points where a band changes. From 15 to
    // 16 only runMin drops, from 2 to 1.
    for (Case c : {Case{1, 7, 2, 0}, Case{5, 7, 2, 0}, Case{6, 5, 2, 3}, Case{10, 5, 2, 3}, Case{11, 4, 2, 2},
                   Case{15, 4, 2, 2}, Case{16, 4, 1, 2}, Case{72, 4, 1, 2}}) {
        const LevelBand* band = levelBand(c.level);
        ASSERT_NE(band, nullptr) << c.level;
        EXPECT_EQ(band->sameColorRunMax, c.runMax) << c.level;
        EXPECT_EQ(band->sameColorRunMin, c.runMin) << c.level;
        EXPECT_EQ(band->coverStyle, c.coverStyle) << c.level;
    }
}

TEST(LevelTable, EveryRowMatchesItsTrackData) {
    std::set<int> twoTrackLevels;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelRow* row = levelRow(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_EQ(static_cast<int>(firstTrackPoints(level).size()), row->controlPointCount) << level;
        int second = static_cast<int>(secondTrackPoints(level).size());
        // A second track of n segments has n + 2 control points, so 32 segments need 34. Without a
        // second track the list must be empty, not two points long.
        EXPECT_EQ(second, row->secondTrackSegments > 0 ? row->secondTrackSegments + 2 : 0) << level;
        if (hasSecondTrack(level))
            twoTrackLevels.insert(level);
        // Integer division puts twelve levels in a theme: level 12 gives 11 / 12 + 1 = 1, level 13
        // gives 12 / 12 + 1 = 2.
        EXPECT_EQ(themeOfLevel(level), (level - 1) / 12 + 1);
    }
    EXPECT_EQ(twoTrackLevels, (std::set<int>{7, 8, 20, 33, 45, 56, 57, 72}));
    EXPECT_EQ(levelRow(18)->ballsToFeed, 200);
}

TEST(LevelTable, LevelsOutsideTheTableAnswerNothing) {
    for (int level : {0, -1, kLevelCount + 1}) {
        EXPECT_EQ(levelRow(level), nullptr);
        EXPECT_EQ(levelBand(level), nullptr);
        EXPECT_TRUE(firstTrackPoints(level).empty());
        EXPECT_EQ(themeOfLevel(level), 0);
        LevelTracks tracks;
        // Level 1 is built first so that the failed build has points and a ball count to clear.
        buildLevelTracks(1, tracks);
        EXPECT_FALSE(buildLevelTracks(level, tracks));
        EXPECT_TRUE(tracks.curvePoints.empty());
        EXPECT_EQ(tracks.totalBalls, 0);
    }
}
