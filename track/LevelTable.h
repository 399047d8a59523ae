// The level table: every level's scalar columns, its track control points and its band.
// Levels are numbered 1 … kLevelCount; a lookup outside that range answers nothing.
#pragma once

#include <span>

#include "engine/Types.h"

constexpr int kLevelCount = 72;
constexpr int kLevelsPerTheme = 12;

struct LevelRow {
    int controlPointCount; // first track; it has controlPointCount - 2 segments
    int fastBallCount;     // balls fed while the chains roll in fast
    int ballsToFeed;       // balls the level feeds in all
    engine::Vec2 shooterPosition;
    int secondTrackSegments; // 0 on the levels with one track
};

// Rules that go by ranges of level numbers rather than by row.
struct LevelBand {
    int firstLevel;
    int lastLevel;
    int sameColorRunMax; // exclusive upper bound of a drawn colour run
    int sameColorRunMin;
    int coverStyle;
};

// nullptr outside 1 … kLevelCount.
const LevelRow* levelRow(int level);
const LevelBand* levelBand(int level);

bool hasSecondTrack(int level);
// 1 … 6 for a valid level, 0 otherwise.
int themeOfLevel(int level);

// Control points in design pixels (1280 × 720, y up), from the entrance to beyond the cave.
// The second list is empty on one-track levels. Both are empty outside 1 … kLevelCount.
// Defined in the generated LevelTrackData.cpp.
std::span<const engine::Vec2> firstTrackPoints(int level);
std::span<const engine::Vec2> secondTrackPoints(int level);
