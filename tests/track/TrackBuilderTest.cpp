// Track sampling: the curve points of whole levels and the builder's edge cases.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "track/LevelTable.h"
#include "track/LevelTracks.h"
#include "track/TrackBuilder.h"

using engine::Vec2;

TEST(TrackBuilder, LevelOneYieldsItsStatedSampleCountFromTheFirstControlPoint) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(1, tracks));
    ASSERT_EQ(tracks.curvePoints.size(), 2443u);
    std::span<const Vec2> controls = firstTrackPoints(1);
    EXPECT_EQ(tracks.curvePoints.front().position, controls[0]);
    // Heading from (175, 816) toward (174, 650): down and a hair to the left.
    double expected =
        std::atan2(controls[1].y - controls[0].y, controls[1].x - controls[0].x) * 180.0 / 3.1415926;
    EXPECT_NEAR(tracks.curvePoints.front().angle, expected, 1e-3);
    EXPECT_TRUE(tracks.secondCurvePoints.empty());
}

TEST(TrackBuilder, NeighbouringCurvePointsAreAboutTwoPixelsApart) {
    // Level 1's quoted straight stretches sample unevenly (up to ±0.41 px); the authored
    // levels keep within 1.9 … 2.1 px, which the level check proves for every level.
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(1, tracks));
    double total = 0;
    for (size_t i = 1; i < tracks.curvePoints.size(); ++i) {
        double d = (tracks.curvePoints[i].position - tracks.curvePoints[i - 1].position).length();
        EXPECT_NEAR(d, 2.0, 0.45) << i;
        total += d;
    }
    EXPECT_NEAR(total / (tracks.curvePoints.size() - 1), 2.0, 0.01);
}

TEST(TrackBuilder, RebuildingEmptiesTheArraysFirst) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(7, tracks));
    LevelTracks again = tracks;
    ASSERT_TRUE(buildLevelTracks(7, again));
    ASSERT_EQ(again.curvePoints.size(), tracks.curvePoints.size());
    ASSERT_EQ(again.secondCurvePoints.size(), tracks.secondCurvePoints.size());
    for (size_t i = 0; i < tracks.curvePoints.size(); ++i) {
        EXPECT_EQ(again.curvePoints[i].position, tracks.curvePoints[i].position);
        EXPECT_EQ(again.curvePoints[i].angle, tracks.curvePoints[i].angle);
    }
    // A one-track level built into the same object leaves no second track behind.
    ASSERT_TRUE(buildLevelTracks(9, again));
    EXPECT_TRUE(again.secondCurvePoints.empty());
}

TEST(TrackBuilder, LevelSevenHasTwoTracksFromItsQuotedEnds) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(7, tracks));
    EXPECT_FALSE(tracks.curvePoints.empty());
    ASSERT_EQ(secondTrackPoints(7).size(), 34u);
    EXPECT_EQ(levelRow(7)->secondTrackSegments, 32);
    EXPECT_FALSE(tracks.secondCurvePoints.empty());
    EXPECT_EQ(tracks.secondCurvePoints.front().position, Vec2(1394, 86));
    EXPECT_EQ(tracks.curvePoints.front().position, Vec2(-131, 636));
    // The caves lie at the midpoints of the quoted last two control points.
    EXPECT_EQ(firstTrackPoints(7).back(), Vec2(966, 290));
    EXPECT_EQ(secondTrackPoints(7).back(), Vec2(199, 410));
}

TEST(TrackBuilder, LevelSeventyTwoSamplesToItsStatedCounts) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(72, tracks));
    EXPECT_EQ(tracks.curvePoints.size(), 1063u);
    EXPECT_EQ(tracks.secondCurvePoints.size(), 1464u);
    std::span<const Vec2> first = firstTrackPoints(72);
    EXPECT_EQ(first[0], Vec2(211, 186));
    EXPECT_EQ(first[1], Vec2(206, 325));
    EXPECT_EQ(first.back(), Vec2(415, 369));
}

TEST(TrackBuilder, ShortListsAndOutOfRangeLookups) {
    CurvePointArray track{CurvePoint{}};
    buildTrack(std::span<const Vec2>{}, track);
    EXPECT_TRUE(track.empty());
    std::array<Vec2, 2> two{Vec2(0, 0), Vec2(10, 0)};
    buildTrack(two, track);
    EXPECT_TRUE(track.empty());
    // More segments asked for than the list holds: only the segments it has.
    std::array<Vec2, 4> four{Vec2(0, 0), Vec2(40, 0), Vec2(80, 40), Vec2(120, 40)};
    buildTrack(four, 10, track);
    EXPECT_EQ(static_cast<int>(track.size()), trackSampleCount(four, 2));
    EXPECT_EQ(curvePointAt(track, -1).position, Vec2(Bezier::kNoPoint, Bezier::kNoPoint));
    EXPECT_EQ(curvePointAt(track, static_cast<int>(track.size())).position,
              Vec2(Bezier::kNoPoint, Bezier::kNoPoint));
    EXPECT_EQ(curvePointAt(track, 0).position, Vec2(0, 0));
}
