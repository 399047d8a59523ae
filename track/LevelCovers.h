// Where each level's begin cover stands, and how big the cover pictures are. The begin
// cover hides a track's entrance; a cross-section cover (placed by the cross-section table,
// beside the stretch of track it hides) the stretch that runs beneath it. The picture sizes are shared by the
// content generator (which draws the pictures) and the level checker (which proves that each placed cover
// hides exactly its stretch), so they live here, next to the tracks they fit.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/Types.h"
#include "track/CrossSections.h"
#include "track/CurvePoint.h"

constexpr float kCrossSectionCoverScale = 1.6f;
constexpr float kBeginCoverScale = 1.0f;

struct BeginCover {
    engine::Vec2 position;
    int rotation; // engine degrees, clockwise, truncated toward zero
    std::string picture;
};

// The begin cover of a track whose first curve point is `first`.
BeginCover beginCover(int level, const CurvePoint& first);

// A cover picture: its sprite-frame name and its size in picture pixels. A curve point is
// hidden by a placed cover when it lies inside the placed (scaled, rotated) rectangle, so the
// generator paints every cover opaque over its whole rectangle.
struct CoverPicture {
    const char* name;
    int width;
    int height;
};

// Every cover picture a level uses: the six theme begin covers, the special begin covers and
// the cross-section covers.
std::span<const CoverPicture> coverPictures();
const CoverPicture* findCoverPicture(std::string_view name);

// A cover picture as placed on the screen: a rectangle with its centre, rotation and scale.
struct PlacedCover {
    engine::Vec2 centre;
    float rotation = 0; // engine degrees, clockwise
    float halfWidth = 0;
    float halfHeight = 0;

    static PlacedCover of(const CoverPicture& picture, engine::Vec2 centre, float rotation, float scale);
    // Inside or on the edge.
    bool contains(engine::Vec2 point) const;
    // Corners in design coordinates: bottom left, bottom right, top right, top left of the
    // unrotated picture.
    std::array<engine::Vec2, 4> corners() const;
};
