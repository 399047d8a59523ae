// Where each cover picture is placed in the game, worked out from the track library's
// cover tables and tracks: the generator draws every cover for the places it stands in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "track/CurvePoint.h"

namespace content {

struct CoverUse {
    int level = 0;
    engine::Vec2 position;
    float rotation = 0; // engine degrees, clockwise
    float scale = 1;
    bool begin = false; // a begin cover (above the balls) or a cross-section cover
    // The track stretch this cover hides: for a begin cover the start of its track, for a
    // cross-section cover its covered range, each with some track before and after it.
    CurvePointArray stretch;
};

// Every cover picture name with all its placements, in level order.
const std::map<std::string, std::vector<CoverUse>>& coverUses();

// A design point in a placed picture's own pixel coordinates (x right, y down, origin
// at the picture's top-left corner).
engine::Vec2 pictureCoordinates(const CoverUse& use, int width, int height, engine::Vec2 designPoint);

} // namespace content
