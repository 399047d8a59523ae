// What stands on a level's ground besides its tracks: the shooter's pedestal (and its
// second spot or slide rail), the hollows at the track ends, and theme decoration that
// keeps clear of every track. Drawn in design coordinates onto a background picture.
#pragma once

#include <functional>

#include "content/Image.h"
#include "content/Themes.h"
#include "track/LevelTracks.h"

namespace content {

// A background pixel spans 1.6 x 1.5 design pixels; design y runs up, pixel rows down.
constexpr double kBgScaleX = 1.6, kBgScaleY = 1.5;
inline double bgDesignX(int i) { return (i + 0.5) * kBgScaleX; }
inline double bgDesignY(int j) { return 720 - (j + 0.5) * kBgScaleY; }

// Sets a context drawing on a background picture to design coordinates (y up).
void useDesignSpace(cairo_t* cr);

struct SceneryPlan {
  int level = 0;
  const LevelTracks* tracks = nullptr;
  // Distance from a design point to the nearest curve point, capped at trackReach.
  std::function<double(double, double)> trackClear;
  double trackReach = 0;
};

void drawScenery(Image& background, const Theme& theme, const SceneryPlan& plan);

}  // namespace content
