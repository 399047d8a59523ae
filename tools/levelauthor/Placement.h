// From a designed centre line to a track's control points: where along the line the control
// points sit (more of them in the bends), how far they are pushed out so that the sampled
// track runs through the line, and their rounding to whole pixels.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "tools/levelauthor/Path.h"

namespace levelauthor {

// Where the control points of a track sit along its path. Computed once from a path and then
// reused for nearby variants of it (the fitting moves waypoints a little), so that a local
// change of the path only moves the control points near it.
using Layout = std::vector<Path::Location>;

// `count` control points, the first at the path's start and the last at its end, spread
// evenly over the curvature-weighted length.
Layout layoutControlPoints(const Path& path, int count);

// The control points of `path` at `layout`: pushed out across the path so that the sampled
// track passes through the layout points, rounded to whole pixels, and with no collinear
// triple whose middle point is off centre (such a triple samples unevenly).
std::vector<engine::Vec2> placeControlPoints(const Path& path, const Layout& layout);

} // namespace levelauthor
