// One sample of a track: where it lies and which way the track runs there.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "track/Bezier.h"

struct CurvePoint {
    float angle = 0; // degrees counter-clockwise from +x, y up
    engine::Vec2 position{Bezier::kNoPoint, Bezier::kNoPoint};
};

using CurvePointArray = std::vector<CurvePoint>;

// The sample at `index`, or a fresh "no point" sample when the index lies outside the track,
// so that a reader never walks off the array.
const CurvePoint& curvePointAt(const CurvePointArray& track, int index);
