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

// Levels of a theme differ a little in the tone of their ground.
Theme levelVariant(int level) {
    Theme t = themeOfLevelNumber(level);
    Rng rng(seedFrom("ground tone", static_cast<std::uint64_t>(level)));
    double shade = rng.uniform(-0.1, 0.1), warmth = rng.uniform(-0.08, 0.08);
    for (Rgba* c : {&t.groundLight, &t.groundDark}) {
        *c = shade < 0 ? darken(*c, -shade) : lighten(*c, shade * 0.6);
        *c = mix(*c, warmth < 0 ? rgb255(40, 60, 120) : rgb255(160, 110, 40), std::abs(warmth));
    }
    return t;
}

Image renderBackground(int level) {
    const Theme t = levelVariant(level);
    LevelTracks tracks;
    buildLevelTracks(level, tracks);
    GroundCanvas canvas;
    TrackField field(canvas, {&tracks.curvePoints, &tracks.secondCurvePoints}, kTrackFieldReach);
    Image img =
        renderGround(t, canvas, field,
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

// The pictures are soft and shown enlarged (800 x 480 across the whole screen, a phone's
// three pixels to one): past this quality they only grow, by half again at 90.
constexpr int kBackgroundQuality = 80;

} // namespace

void addBackgrounds(Catalog& c) {
    for (int level = 1; level <= kLevelCount; ++level) {
        std::string path = "bg/bg" + std::to_string(level) + ".jpg";
        c.file({path}, 8, [path, level] {
            return std::vector<OutFile>{jpegFile(path, renderBackground(level), kBackgroundQuality)};
        });
    }
}

} // namespace content
