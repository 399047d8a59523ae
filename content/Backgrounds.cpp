// Level backgrounds bg/bg1.jpg ... bg72.jpg (800 x 480; the game stretches them by
// 1.6 x 1.5 to the 1280 x 720 design screen): the theme's carved ground with the
// level's tracks (built by the track library exactly as the game builds them), then the
// shooter's pedestal, the track ends and decoration that keeps clear of the tracks.
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/Ground.h"
#include "content/Noise.h"
#include "content/Scenery.h"
#include "content/Themes.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace content {
namespace {

Image renderBackground(int level) {
  const Theme& t = themeOfLevelNumber(level);
  LevelTracks tracks;
  buildLevelTracks(level, tracks);
  GroundCanvas canvas;
  TrackField field(canvas, {&tracks.curvePoints, &tracks.secondCurvePoints}, kTrackFieldReach);
  Image img = renderGround(t, canvas, field,
                           static_cast<std::uint32_t>(seedFrom("background", static_cast<std::uint64_t>(level))));
  SceneryPlan plan;
  plan.canvas = canvas;
  plan.level = level;
  plan.tracks = {&tracks.curvePoints, &tracks.secondCurvePoints};
  plan.shooter = tracks.shooterPosition;
  plan.field = &field;
  drawScenery(img, t, plan);
  return img;
}

}  // namespace

void addBackgrounds(Catalog& c) {
  for (int level = 1; level <= kLevelCount; ++level) {
    std::string path = "bg/bg" + std::to_string(level) + ".jpg";
    c.file({path}, 8, [path, level] { return std::vector<OutFile>{jpegFile(path, renderBackground(level), 90)}; });
  }
}

}  // namespace content
