// Level previews for the contact sheets: each level's background stretched to the
// design screen, its cave, a chain of balls along every track (below the cross-section
// covers where the cross-section table says so), the covers, shooter, HUD and panel,
// composed with the positions, rotations, scales and draw order the game uses.
#include "content/Preview.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "content/Compose.h"
#include "content/Draw.h"
#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace content {
namespace {

std::string ballName(int colorIndex, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, frame <= 9 ? "b0%d0%d.png" : "b0%d%d.png", colorIndex, frame);
    return name;
}

Image preview(int level, const Image& background, const FrameLookup& f) {
    MockScreen screen;
    cairo_t* c = screen.cr;
    drawSprite(c, &background, 640, 360, 0, 1.6, 1.5);
    LevelTracks tracks;
    buildLevelTracks(level, tracks);
    // A level without a track yields the background alone; the front() and back() calls below rely
    // on tracks that are not empty.
    if (tracks.curvePoints.empty())
        return std::move(screen.image);
    std::vector<const CurvePointArray*> list{&tracks.curvePoints};
    if (!tracks.secondCurvePoints.empty())
        list.push_back(&tracks.secondCurvePoints);
    for (const CurvePointArray* t : list) {
        const CurvePoint& end = t->back();
        drawSprite(c, f.frame("cavebase.png"), end.position.x, end.position.y, 90 - end.angle);
    }
    // Balls every 28 points over the first two thirds of each track.
    struct Placed {
        double x, y, rotation;
        std::string frame;
        bool under;
    };
    // Balls are collected first because they are drawn in two passes, with the cross-section
    // covers in between.
    std::vector<Placed> balls;
    for (size_t k = 0; k < list.size(); ++k) {
        const CurvePointArray& t = *list[k];
        // For 1000 points the limit is 666, so i runs from 0 to 644 and places 24 balls.
        for (size_t i = 0, n = 0; i < t.size() * 2 / 3; i += 28, ++n) {
            // Gives colours 1 to 7 in a fixed, mixed order: the first track starts 1, 2, 4, 2, 4,
            // 5, and the second is shifted by three.
            int color = static_cast<int>((n / 2 + k * 3 + n % 3) % 7) + 1;
            // Only the first track is tested against the cross-section table, so balls of a second
            // track are drawn over the covers.
            bool under = k == 0 && isUnderCrossSection(tracks.crossSections, static_cast<int>(i));
            // Frames cycle through 1 to 120 along the track; point 140 uses frame 21.
            balls.push_back({t[i].position.x, t[i].position.y, -t[i].angle,
                             ballName(color, static_cast<int>(i % 120) + 1), under});
        }
    }
    for (const Placed& b : balls)
        if (b.under)
            drawSprite(c, f.frame(b.frame), b.x, b.y, b.rotation);
    for (const CrossSectionCover& cover : crossSectionCovers(level))
        drawSprite(c, f.frame(cover.picture), cover.position.x, cover.position.y, cover.rotation,
                   kCrossSectionCoverScale, kCrossSectionCoverScale);
    for (const Placed& b : balls)
        if (!b.under)
            drawSprite(c, f.frame(b.frame), b.x, b.y, b.rotation);
    // Shooter aiming up-left, its loaded ball at the muzzle and the preview behind.
    engine::Vec2 s = tracks.shooterPosition;
    // Converts the sprite rotation to a direction angle: -150 gives 60 degrees, placing the loaded
    // ball at about (+25, +43) from the shooter and the small one at (-5, -9).
    double r = -150, theta = (-r - 90) * M_PI / 180;
    drawSprite(c, f.frame("shooter1.png"), s.x, s.y, r, 1.3, 1.3);
    drawSprite(c, f.frame(ballName(3, 1)), s.x + 50 * std::cos(theta), s.y + 50 * std::sin(theta), r + 90);
    drawSprite(c, f.frame(ballName(5, 1)), s.x - 10 * std::cos(theta), s.y - 10 * std::sin(theta), r + 90,
               0.4, 0.4);
    for (const CurvePointArray* t : list) {
        // Start covers and cave masks come after every ball, so they hide the ends of the chain.
        BeginCover b = beginCover(level, t->front());
        drawSprite(c, f.frame(b.picture), b.position.x, b.position.y, b.rotation);
        const CurvePoint& end = t->back();
        drawSprite(c, f.frame("cavemask.png"), end.position.x, end.position.y, 90 - end.angle);
    }
    // HUD bar at (640, 680).
    drawSprite(c, f.frame("level.png"), 440, 690);
    drawNumber(c, f, level, 460, 680);
    drawSprite(c, f.frame("score.png"), 820, 690);
    // The score, like the coin count of 57 and the 3 on each panel entry, is a fixed sample value.
    drawNumber(c, f, 1230, 870, 680);
    drawSprite(c, f.frame("coin/1.png"), 240, 690, 0, 0.7, 0.7);
    drawNumber(c, f, 57, 260, 680);
    drawSprite(c, f.frame("progress1.png"), 640, 690);
    drawSprite(c, f.frame("progress2.png"), 561, 702, 0, 0.6, 1, 0, 0.5);
    // Button menu and the function-ball panel.
    ButtonMenuPlacement placement = buttonMenuPlacement(level);
    if (placement == ButtonMenuPlacement::TopRight) {
        for (int i = 0; i < 3; ++i)
            drawSprite(c,
                       f.frame(std::string(i == 0   ? "buttonpause"
                                           : i == 1 ? "buttonsetting"
                                                    : "buttonskip") +
                               ".png"),
                       1150 - 78 + 78 * i, 670);
    } else {
        // Here only the pause button is drawn, at x = 52 or x = 1202.
        drawSprite(c, f.frame("buttonpause.png"),
                   placement == ButtonMenuPlacement::TopLeftPauseOnly ? 130 - 78 : 1280 - 78, 670);
    }
    static const char* kPanel[] = {"fbbackward",  "fbbomb", "fbpause",     "fbmatchall",
                                   "fblightning", "fbdye",  "fbsamecolor", "fbslowdown"};
    double px = functionBallPanelLayout(level) == 4 ? 35 : 1240;
    for (int i = 0; i < 8; ++i) {
        // Centres eight entries on y = 330, 74 apart: the first is at 589 and the last at 71.
        double y = 330 + (3.5 - i) * (56 + 18);
        drawSprite(c, f.frame(std::string(kPanel[i]) + ".png"), px, y, -90);
        drawNumber(c, f, 3, px + 5, y - 35 - 10, 16, "number/default", 0.8);
    }
    // The image is a member of a local object, so without std::move the return would not move it.
    return std::move(screen.image);
}

} // namespace

Image writeLevelPreviews(const Generated& generated, const std::string& dir) {
    FrameLookup frames(generated);
    Image first;
    for (int level = 1; level <= kLevelCount; ++level) {
        // A level whose background was not generated is skipped and gets no file.
        const Image* bg = frames.picture("bg/bg" + std::to_string(level) + ".jpg");
        if (!bg)
            continue;
        char name[32];
        std::snprintf(name, sizeof name, "level-%02d.png", level);
        Image screen = preview(level, *bg, frames);
        screen.writePng((std::filesystem::path(dir) / name).string());
        // The picture is written before it is moved from. Only the first one made is kept for the
        // caller; if no level had a background, the default Image is returned.
        if (first.empty())
            first = std::move(screen);
    }
    return first;
}

} // namespace content
