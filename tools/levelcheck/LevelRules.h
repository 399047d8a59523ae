// The hard constraints every level's tracks must meet, and the figures the level checker
// prints about them. Works on any control points, so the authoring tool can check a level
// before it is written into the level table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "track/CrossSections.h"
#include "track/CurvePoint.h"

namespace levelcheck {

// The playfield limits the tracks keep to (design pixels, y up).
struct Zone {
    float minX, minY, maxX, maxY;
    bool contains(engine::Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

constexpr Zone kScreen{0, 0, 1280, 720};
constexpr Zone kPlayfield{30, 30, 1250, 640}; // after the first kEntranceAllowance samples
constexpr Zone kCaveArea{60, 60, 1220, 640};  // 60 px inside the edges, below the head-up bar
constexpr int kEntranceAllowance = 150;
constexpr float kShooterClearance = 100;
constexpr float kSlideClearance = 90;
constexpr float kPassSpacing = 58;
constexpr int kPassIndexGap = 60;
constexpr int kMinSamples = 1000;
constexpr int kMaxSamples = 3200;
constexpr float kMinNeighbourSpacing = 1.9f;
constexpr float kMaxNeighbourSpacing = 2.1f;
// A chain left alone must take at least this long to reach its cave.
constexpr float kMinIdleSeconds = 15;
// Within a theme the idle time falls smoothly: no level idles more than kMaxIdleRise longer
// than any level before it in the theme, nor more than kMaxIdleDrop shorter than the level
// just before it.
constexpr float kMaxIdleRise = 1;
constexpr float kMaxIdleDrop = 4;

// The corner of the level's button menu and the column of its function-ball panel, widened by
// a ball's radius: buttons up to 72 × 72 px, panel buttons up to 56 × 56 px.
Zone buttonZone(int level);
Zone panelZone(int level);

// A level as control points: the first track and, on two-track levels, the second.
struct LevelGeometry {
    int level = 0;
    std::vector<engine::Vec2> first;
    std::vector<engine::Vec2> second;
    int secondSegments = 0;
};

// The level as the game builds it from the level table.
LevelGeometry tableGeometry(int level);

// Number of leading and trailing control points of each track that the level table quotes
// as given (level 1 all of them; levels 7 and 72 their ends); the samples of segments
// steered by them are exempt from the authoring constraints they break.
struct QuotedEnds {
    int firstHead = 0, firstTail = 0, secondHead = 0, secondTail = 0;
};
QuotedEnds quotedEnds(int level);

struct TrackFigures {
    int controlPoints = 0;
    int samples = 0;
    float shooterClearance = 0;           // min distance to the shooter (and its second spot)
    float slideClearance = 0;             // min distance to the slide segment; 0 if none
    float minSpacing = 0, maxSpacing = 0; // neighbouring samples
    float onScreenShare = 0;
    float tightestTurnNearCave = 0; // smallest turn radius over the last 400 px, in px
    engine::Vec2 entrance, cave;
    bool entranceOnScreen = false; // then hidden under the track's begin cover
};

struct CoverFigures {
    CrossSectionRange expected;
    int firstHidden = -1, lastHidden = -1; // the run of samples the cover actually hides
    bool ok = false;
};

struct LevelReport {
    int level = 0;
    TrackFigures first, second;
    bool twoTracks = false;
    float minPassSpacing = 0; // between passes more than 60 indices apart, both tracks
    float idleSeconds = 0;    // from the roll-in until a chain nobody shoots at reaches a cave
    std::vector<CoverFigures> covers;
    std::vector<std::string> violations;
    std::vector<std::string> exemptions;
    bool ok() const { return violations.empty(); }
    // One line of figures (and the violations after it, one per line).
    std::string summary() const;
};

LevelReport checkLevel(const LevelGeometry& geometry);

// One theme's idle seconds level by level and the steps that break the smooth fall.
struct IdleCurve {
    int theme = 0;
    std::vector<float> seconds;
    std::vector<std::string> breaks;
    bool smooth() const { return breaks.empty(); }
    // The theme's seconds on one line, then its breaks, one per line.
    std::string summary() const;
};

// The idle curve of every theme, from each level's idle seconds, level 1 first.
std::vector<IdleCurve> idleCurves(std::span<const float> idleSeconds);

// Sampled tracks of a geometry: [0] first, [1] second (empty on one-track levels).
std::vector<CurvePointArray> sampleTracks(const LevelGeometry& geometry);

} // namespace levelcheck
