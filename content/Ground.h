// The carved ground every level picture is made of: the theme's ground material, the
// tracks cut into it as grooves exactly along their curve points, lit from the upper
// left. Used for the level backgrounds and the miniatures on the theme cards.
#pragma once

#include <cstdint>
#include <vector>

#include "content/Image.h"
#include "content/Themes.h"
#include "track/CurvePoint.h"

namespace content {

// How a picture maps onto the 1280 x 720 design screen (y up): pixel (i, j) has its
// centre at ((i + 0.5) sx, 720 - (j + 0.5) sy).
struct GroundCanvas {
    int width = 800, height = 480;
    double scaleX = 1.6, scaleY = 1.5;
    double designX(int i) const { return (i + 0.5) * scaleX; }
    double designY(int j) const { return 720 - (j + 0.5) * scaleY; }
};

// Distance from each pixel to the nearest curve point, up to a reach.
class TrackField {
  public:
    TrackField(const GroundCanvas& canvas, const std::vector<const CurvePointArray*>& tracks, double reach);
    double reach() const { return reach_; }
    float at(int i, int j) const { return distance_[index(i, j)]; }
    // At a design point (clamped to the picture).
    double atDesign(double x, double y) const;
    float nearX(int i, int j) const { return nearX_[index(i, j)]; }
    float nearY(int i, int j) const { return nearY_[index(i, j)]; }

  private:
    size_t index(int i, int j) const { return static_cast<size_t>(j) * canvas_.width + i; }
    GroundCanvas canvas_;
    double reach_;
    std::vector<float> distance_, nearX_, nearY_;
};

// The groove's lip ends this far from a track's centre line (design pixels).
constexpr double kGrooveOuterEdge = 42;
// How far from a track the field measures (beyond it, ground only).
constexpr double kTrackFieldReach = 72;

Image renderGround(const Theme& theme, const GroundCanvas& canvas, const TrackField& field,
                   std::uint32_t seed);

} // namespace content
