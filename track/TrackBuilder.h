// Turns a track's control points into its curve points, one every 2 px of arc length.
#pragma once

#include <span>

#include "engine/Types.h"
#include "track/CurvePoint.h"

// Segment k runs from c[0] (k = 0) or the midpoint of c[k] and c[k+1], with control point
// c[k+1], to the midpoint of c[k+1] and c[k+2]; each contributes its samples but its end
// (the next segment's start). `out` is emptied first. A list too short for `segments`
// segments builds only the segments it holds.
void buildTrack(std::span<const engine::Vec2> controlPoints, int segments, CurvePointArray& out);

// The first track of a level: every control point is used, count - 2 segments.
inline void buildTrack(std::span<const engine::Vec2> controlPoints, CurvePointArray& out) {
    buildTrack(controlPoints, static_cast<int>(controlPoints.size()) - 2, out);
}

// The number of curve points buildTrack would produce, without building them.
int trackSampleCount(std::span<const engine::Vec2> controlPoints, int segments);
