// The game's shared visual vocabulary: the seven ball colours with their shape marks
// (so colours can be told apart without hue), the ten power-ups with their symbols and
// colours, and the sphere shader every ball-like picture uses.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "content/Image.h"
#include "track/BallPalette.h"

namespace content {

using Mark = BallMark;

// A palette row with its colours as the generator paints them.
struct BallColor {
    const BallPaint* paint;
    Rgba base;     // mid-tone of the ball
    Rgba markFill; // the mark painted on the ball
    Rgba markEdge; // its thin outline

    int type() const { return paint->type; }
    Mark mark() const { return paint->mark; }
    bool metallic() const { return paint->metallic; }
};

// The game's ball palette (track/BallPalette.h) in the generator's colours.
const std::array<BallColor, kBallPalette.size()>& ballColors();
const BallColor& ballColor(int type); // 51 ... 57

// Signed distance to a mark's outline in its own units (the shape fills about the
// unit disc); negative inside.
double markDistance(Mark mark, double x, double y);

enum class Power { Pause = 2, Bomb, Backward, MatchAll, Dye, Lightning, SameColor, SlowDown, Aim, Arrow };

struct PowerInfo {
    Power power;
    const char* key;   // picture name part: "pause" in fbpause.png
    const char* title; // for the help picture and the shop
    Rgba color;        // ball colour of its colourless picture (the tint table's)
    Rgba ink;          // symbol colour on a light badge
};

const std::array<PowerInfo, 10>& powers();
const PowerInfo& powerInfo(Power p);

// Draws a power-up symbol in the unit square [-1, 1]^2 of the current user space (up is
// -y). `outlineWidth` > 0 draws an outline of that width (in units) behind the fill.
void drawPowerSymbol(cairo_t* cr, Power p, const Rgba& ink, const Rgba& outline, double outlineWidth);

struct Vec3 {
    double x, y, z;
};

// Shaded sphere of radius r (pixels) centred at (cx, cy) on a new picture of w x h.
// `surface(dir)` gives the paint at a direction of the sphere's own frame (unit vector,
// z toward the viewer at rest); `toSurface` turns a view direction into that frame.
struct SphereLook {
    double radius = 27;
    Vec3 light{-0.42, 0.5, 0.76}; // toward the light, y up
    double ambient = 0.32;
    double specular = 0.75, shininess = 48;
    double sheen = 0.18; // broad soft highlight
    bool metallic = false;
};
Image renderSphere(int w, int h, double cx, double cy, const SphereLook& look,
                   const std::function<Rgba(const Vec3&)>& surface,
                   const std::function<Vec3(const Vec3&)>& toSurface);

} // namespace content
