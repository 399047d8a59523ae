// A level as the authoring tool describes it: each track's centre line as waypoints (built
// from the shape vocabulary), the control points the level table quotes, and the goals the
// fitting must meet exactly (a cover hiding its stretch, a stated sample count).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "tools/levelauthor/Path.h"

namespace levelauthor {

// Knob values a level's shape reads; the fitting tunes some of them.
using Knobs = std::vector<double>;
using ShapeFunction = std::function<std::vector<Waypoint>(const Knobs&)>;

struct TrackDesign {
    std::vector<engine::Vec2> head; // quoted leading control points, used as they stand
    ShapeFunction shape;            // the authored middle; empty when everything is quoted
    std::vector<engine::Vec2> tail; // quoted trailing control points
};

// The cover `cover` (index into the level's covers) must hide exactly its cross-section
// range: `arcKnob` moves the stretch before the cover (and so the first hidden index),
// `crossKnob` changes how the track crosses it (and so the hidden count).
struct CoverGoal {
    int cover;
    int arcKnob;
    double arcRange;
    int crossKnob;
    double crossRange;
    int nudgeKnob = -1; // another knob before the cover, stepped when the first two fall short
};

// Track `track` (0 or 1) must sample to exactly `samples` curve points.
struct CountGoal {
    int track;
    int samples;
    int knob;
    double range;
};

struct LevelDesign {
    int level = 0;
    std::string family; // the shape family, for the variety report
    Knobs knobs;
    // The knob values the control-point layout is taken from (when empty: knobs). Fitting
    // starts from knobs; keeping the layout's values fixed lets fitted values be pasted back
    // into knobs without moving the layout under them.
    Knobs layoutKnobs;
    TrackDesign first;
    TrackDesign second;
    std::vector<CoverGoal> covers;
    std::vector<CountGoal> counts;
};

// A design of `number` in `family` from its track shapes (the second only on two-track levels).
LevelDesign level(int number, const char* family, ShapeFunction first, ShapeFunction second = {});

// Every level's design, level 1 first.
std::vector<LevelDesign> allLevelDesigns();

// One theme's designs each (Theme1.cpp … Theme6.cpp).
void addTheme1(std::vector<LevelDesign>& designs);
void addTheme2(std::vector<LevelDesign>& designs);
void addTheme3(std::vector<LevelDesign>& designs);
void addTheme4(std::vector<LevelDesign>& designs);
void addTheme5(std::vector<LevelDesign>& designs);
void addTheme6(std::vector<LevelDesign>& designs);

} // namespace levelauthor
