// Level previews for the contact sheets: each level's background stretched to the
// design screen, its cave, a chain of balls along every track (below the cross-section
// covers where the cross-section table says so), the covers, shooter, HUD and panel,
// composed with the positions, rotations, scales and draw order the game uses.
#include "content/Preview.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "content/Draw.h"
#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace content {
namespace {

class Frames {
 public:
  explicit Frames(const Generated& g) {
    for (const Atlas& a : g.atlases)
      for (const AtlasFrame& f : a.frames) byName_[f.name] = &f.picture;
  }
  const Image* find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, const Image*> byName_;
};

// Draws a picture as an engine sprite: position in design space (y up), clockwise
// rotation in degrees, scale, anchor (0..1, y up).
void sprite(cairo_t* c, const Image* picture, double x, double y, double rotation = 0, double sx = 1, double sy = 1,
            double ax = 0.5, double ay = 0.5) {
  if (!picture) return;
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, 1, -1);
  cairo_rotate(c, rotation * M_PI / 180);
  cairo_scale(c, sx, sy);
  paintImage(c, *picture, -ax * picture->width(), -(1 - ay) * picture->height());
  cairo_restore(c);
}

std::string ballName(int colorIndex, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, frame <= 9 ? "b0%d0%d.png" : "b0%d%d.png", colorIndex, frame);
  return name;
}

void number(cairo_t* c, const Frames& f, int value, double x, double y, double scale = 1) {
  std::string digits = std::to_string(value);
  for (size_t i = 0; i < digits.size(); ++i)
    sprite(c, f.find("number/default/" + std::string(1, digits[i]) + ".png"), x + 16 * scale * i, y, 0, scale, scale, 0, 0);
}

Image preview(int level, const Image& background, const Frames& f) {
  Image img(1280, 720);
  Canvas c(img);
  cairo_translate(c, 0, 720);
  cairo_scale(c, 1, -1);
  sprite(c, &background, 640, 360, 0, 1.6, 1.5);
  LevelTracks tracks;
  buildLevelTracks(level, tracks);
  std::vector<const CurvePointArray*> list{&tracks.curvePoints};
  if (!tracks.secondCurvePoints.empty()) list.push_back(&tracks.secondCurvePoints);
  for (const CurvePointArray* t : list) {
    const CurvePoint& end = t->back();
    sprite(c, f.find("cavebase.png"), end.position.x, end.position.y, 90 - end.angle);
  }
  // Balls every 28 points over the first two thirds of each track.
  struct Placed {
    double x, y, rotation;
    std::string frame;
    bool under;
  };
  std::vector<Placed> balls;
  for (size_t k = 0; k < list.size(); ++k) {
    const CurvePointArray& t = *list[k];
    for (size_t i = 0, n = 0; i < t.size() * 2 / 3; i += 28, ++n) {
      int color = static_cast<int>((n / 2 + k * 3 + n % 3) % 7) + 1;
      bool under = k == 0 && isUnderCrossSection(tracks.crossSections, static_cast<int>(i));
      balls.push_back({t[i].position.x, t[i].position.y, -t[i].angle, ballName(color, static_cast<int>(i % 120) + 1), under});
    }
  }
  for (const Placed& b : balls)
    if (b.under) sprite(c, f.find(b.frame), b.x, b.y, b.rotation);
  for (const CrossSectionCover& cover : crossSectionCovers(level))
    sprite(c, f.find(cover.picture), cover.position.x, cover.position.y, cover.rotation, kCrossSectionCoverScale,
           kCrossSectionCoverScale);
  for (const Placed& b : balls)
    if (!b.under) sprite(c, f.find(b.frame), b.x, b.y, b.rotation);
  // Shooter aiming up-left, its loaded ball at the muzzle and the preview behind.
  engine::Vec2 s = tracks.shooterPosition;
  double r = -150, theta = (-r - 90) * M_PI / 180;
  sprite(c, f.find("shooter1.png"), s.x, s.y, r, 1.3, 1.3);
  sprite(c, f.find(ballName(3, 1)), s.x + 50 * std::cos(theta), s.y + 50 * std::sin(theta), r + 90);
  sprite(c, f.find(ballName(5, 1)), s.x - 10 * std::cos(theta), s.y - 10 * std::sin(theta), r + 90, 0.4, 0.4);
  for (const CurvePointArray* t : list) {
    BeginCover b = beginCover(level, t->front());
    sprite(c, f.find(b.picture), b.position.x, b.position.y, b.rotation);
    const CurvePoint& end = t->back();
    sprite(c, f.find("cavemask.png"), end.position.x, end.position.y, 90 - end.angle);
  }
  // HUD bar at (640, 680).
  sprite(c, f.find("level.png"), 440, 690);
  number(c, f, level, 460, 680);
  sprite(c, f.find("score.png"), 820, 690);
  number(c, f, 1230, 870, 680);
  sprite(c, f.find("coin/1.png"), 240, 690, 0, 0.7, 0.7);
  number(c, f, 57, 260, 680);
  sprite(c, f.find("progress1.png"), 640, 690);
  sprite(c, f.find("progress2.png"), 561, 702, 0, 0.6, 1, 0, 0.5);
  // Button menu and the function-ball panel.
  ButtonMenuPlacement placement = buttonMenuPlacement(level);
  if (placement == ButtonMenuPlacement::TopRight) {
    for (int i = 0; i < 3; ++i)
      sprite(c, f.find(std::string(i == 0 ? "buttonpause" : i == 1 ? "buttonsetting" : "buttonskip") + ".png"),
             1150 - 78 + 78 * i, 670);
  } else {
    sprite(c, f.find("buttonpause.png"), placement == ButtonMenuPlacement::TopLeftPauseOnly ? 130 - 78 : 1280 - 78, 670);
  }
  static const char* kPanel[] = {"fbbackward", "fbbomb", "fbpause", "fbmatchall", "fblightning", "fbdye", "fbsamecolor", "fbslowdown"};
  double px = functionBallPanelLayout(level) == 4 ? 35 : 1240;
  for (int i = 0; i < 8; ++i) {
    double y = 330 + (3.5 - i) * (56 + 18);
    sprite(c, f.find(std::string(kPanel[i]) + ".png"), px, y, -90);
    number(c, f, 3, px + 5, y - 35 - 10, 0.8);
  }
  return img;
}

}  // namespace

void writeLevelPreviews(const Generated& generated, const std::string& dir) {
  Frames frames(generated);
  std::map<int, const Image*> backgrounds;
  for (const OutFile& f : generated.files)
    if (f.path.rfind("bg/bg", 0) == 0 && !f.picture.empty()) backgrounds[std::atoi(f.path.c_str() + 5)] = &f.picture;
  for (auto [level, bg] : backgrounds) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.png", level);
    preview(level, *bg, frames).writePng((std::filesystem::path(dir) / name).string());
  }
}

}  // namespace content
