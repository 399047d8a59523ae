// Ball pictures (atlas balls.plist): the 840 rolling frames, coloured and colourless
// function balls, the flash icons, halo, tail marker, shards and the small explosion.
#include <cmath>
#include <cstdio>
#include <string>

#include "content/BallArt.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Look.h"
#include "content/Noise.h"

namespace content {
namespace {

constexpr int kBallSize = 56;
constexpr double kBallCentre = 28.0;
constexpr double kBallRadius = 27.2;
constexpr int kRollFrames = 120;
constexpr double kMarkScale = 0.46; // tangent-plane size of a mark

// Rotation of the ball about its own y axis (the axis across the track), so that the
// surface at the top moves toward +x, the direction the ball rolls in.
Vec3 rollToSurface(const Vec3& n, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return Vec3{n.x * c - n.z * s, n.y, n.x * s + n.z * c};
}

// The painted ball: marbled glass in its colour with three marks around its rolling
// circle, so one mark is always in view.
Rgba ballSurface(const BallColor& color, const Vec3& p) {
    double swirl = std::sin(5.0 * p.x + 3.0 * p.y + 2.6 * noise3(p.x * 1.6, p.y * 1.6, p.z * 1.6, 7u));
    Rgba paint = mix(darken(color.base, 0.1), lighten(color.base, 0.1), 0.5 + 0.5 * swirl);
    for (int k = 0; k < 3; ++k) {
        double b = k * 2 * M_PI / 3;
        double cx = std::sin(b), cz = std::cos(b);
        double d = p.x * cx + p.z * cz;
        if (d < 0.55)
            continue;
        // Gnomonic projection onto the plane touching the ball at the mark's centre.
        double u = (p.x * cz - p.z * cx) / d / kMarkScale, v = p.y / d / kMarkScale;
        double sd = markDistance(color.mark(), u, v);
        constexpr double kEdge = 0.17, kSoft = 0.06;
        double inFill = std::clamp(0.5 - sd / kSoft, 0.0, 1.0);
        double inEdge = std::clamp(0.5 - (sd - kEdge) / kSoft, 0.0, 1.0);
        paint = mix(paint, color.markEdge, inEdge * 0.9);
        paint = mix(paint, color.markFill, inFill);
    }
    return paint;
}

SphereLook ballLook(const BallColor& color) {
    SphereLook look;
    look.radius = kBallRadius;
    look.metallic = color.metallic();
    if (color.metallic()) {
        look.specular = 0.9;
        look.shininess = 60;
    }
    return look;
}

// Symbols on balls point along the ball's +x, the direction it travels: the panel turns
// its pictures by -90 degrees, which stands them upright there.
void symbolTransform(cairo_t* cr, double cx, double cy, double size) {
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 2);
    cairo_scale(cr, size, size);
}

Rgba rainbow(double t) {
    const auto& colors = ballColors();
    double x = (t - std::floor(t)) * 6.0;
    int i = static_cast<int>(x);
    return mix(colors[static_cast<size_t>(i)].base, colors[static_cast<size_t>((i + 1) % 6)].base, x - i);
}

} // namespace

Image rollingBallPicture(const BallColor& color, int frame) {
    double angle = 2 * M_PI * frame / kRollFrames;
    return renderSphere(
        kBallSize, kBallSize, kBallCentre, kBallCentre, ballLook(color),
        [&](const Vec3& p) { return ballSurface(color, p); },
        [&](const Vec3& n) { return rollToSurface(n, angle); });
}

// A coloured ball carrying a power-up: the ball (its marks to the sides) with a white
// badge in the middle that shows the power's symbol.
Image colouredFunctionBallPicture(const BallColor& color, const PowerInfo& power) {
    Image img = renderSphere(
        kBallSize, kBallSize, kBallCentre, kBallCentre, ballLook(color),
        [&](const Vec3& p) { return ballSurface(color, p); },
        [&](const Vec3& n) { return rollToSurface(n, M_PI / 3); });
    Canvas c(img);
    Image badge(kBallSize, kBallSize);
    {
        Canvas b(badge);
        circlePath(b, kBallCentre, kBallCentre, 15.5);
        fillRadial(b, kBallCentre - 4, kBallCentre - 5, 1, kBallCentre, kBallCentre, 15.5,
                   {{0, rgb255(255, 255, 255)}, {0.75, rgb255(236, 240, 246)}, {1, rgb255(196, 204, 216)}});
        cairo_new_path(b);
        circlePath(b, kBallCentre, kBallCentre, 15.5);
        setColor(b, darken(color.base, 0.45));
        cairo_set_line_width(b, 1.6);
        cairo_stroke(b);
        cairo_save(b);
        symbolTransform(b, kBallCentre, kBallCentre, 10.5);
        drawPowerSymbol(b, power.power, power.ink, Rgba{0, 0, 0, 0}, 0);
        cairo_restore(b);
    }
    paintShadow(c, badge, 0, 0, 0.8, 1.2, 2.5, Rgba{0, 0, 0, 0.45});
    paintImage(c, badge, 0, 0);
    // Gloss over the badge so it sits inside the glass.
    circlePath(c, kBallCentre - 5, kBallCentre - 7, 9);
    fillRadial(c, kBallCentre - 5, kBallCentre - 8, 0, kBallCentre - 5, kBallCentre - 7, 9,
               {{0, Rgba{1, 1, 1, 0.5}}, {1, Rgba{1, 1, 1, 0}}});
    return img;
}

// A colourless function ball: a glossy ball in the power's own colour (match-all in
// rainbow bands) with a large white symbol.
Image colourlessFunctionBallPicture(const PowerInfo& power) {
    SphereLook look;
    look.radius = kBallRadius;
    look.metallic = power.power == Power::Bomb || power.power == Power::Aim;
    Image img = renderSphere(
        kBallSize, kBallSize, kBallCentre, kBallCentre, look,
        [&](const Vec3& p) {
            if (power.power == Power::MatchAll)
                return rainbow(std::atan2(p.y, p.x) / (2 * M_PI) + 0.08 * p.z);
            double band = 0.5 + 0.5 * std::sin(7 * p.y + 2 * noise3(p.x * 2, p.y * 2, p.z * 2, 3u));
            return mix(power.color, lighten(power.color, 0.18), band * 0.6);
        },
        [](const Vec3& n) { return n; });
    Canvas c(img);
    bool paleBall = power.power == Power::Arrow;
    Rgba ink = paleBall ? rgb255(92, 62, 8) : rgb255(255, 255, 255);
    Rgba outline = paleBall ? Rgba{1, 1, 0.9, 0.6} : Rgba{0, 0, 0, 0.55};
    Image symbol(kBallSize, kBallSize);
    {
        Canvas s(symbol);
        symbolTransform(s, kBallCentre, kBallCentre, 15.5);
        drawPowerSymbol(s, power.power, ink, outline, 0.09);
    }
    paintShadow(c, symbol, 0, 0, 1, 1.5, 2, Rgba{0, 0, 0, 0.4});
    paintImage(c, symbol, 0, 0);
    circlePath(c, kBallCentre - 6, kBallCentre - 8, 10);
    fillRadial(c, kBallCentre - 6, kBallCentre - 9, 0, kBallCentre - 6, kBallCentre - 8, 10,
               {{0, Rgba{1, 1, 1, 0.45}}, {1, Rgba{1, 1, 1, 0}}});
    return img;
}

namespace {

// The icon that flashes onto a fresh function ball; drawn white so the game's tint
// colours it.
Image flashIconPicture(Power power) {
    Image img(44, 44);
    Image symbol(44, 44);
    {
        Canvas s(symbol);
        symbolTransform(s, 22, 22, 17);
        drawPowerSymbol(s, power, rgb255(255, 255, 255), Rgba{0.15, 0.15, 0.15, 0.8}, 0.1);
    }
    Canvas c(img);
    paintShadow(c, symbol, 0, 0, 0, 0, 4, Rgba{1, 1, 1, 0.6});
    paintImage(c, symbol, 0, 0);
    return img;
}

Image halo() {
    Image img(92, 92);
    Canvas c(img);
    circlePath(c, 46, 46, 45);
    fillRadial(c, 46, 46, 0, 46, 46, 45,
               {{0, Rgba{0.4, 0.75, 1, 0}},
                {0.58, Rgba{0.4, 0.75, 1, 0}},
                {0.68, Rgba{0.55, 0.85, 1, 0.75}},
                {0.76, Rgba{0.35, 0.7, 1, 0.55}},
                {1, Rgba{0.2, 0.5, 1, 0}}});
    return img;
}

// The marker that follows the last ball of a chain: a bronze cap with a red jewel and
// chevrons pointing the way the chain rolls.
Image tailMarker() {
    SphereLook look;
    look.radius = 19;
    look.metallic = true;
    look.specular = 0.8;
    Image img = renderSphere(
        kBallSize, kBallSize, kBallCentre, kBallCentre, look,
        [](const Vec3& p) {
            bool groove = std::abs(std::sqrt(p.x * p.x + p.y * p.y) - 0.62) < 0.08;
            Rgba bronze = mix(rgb255(120, 78, 30), rgb255(214, 160, 70), 0.5 + 0.5 * p.y);
            return groove ? darken(bronze, 0.3) : bronze;
        },
        [](const Vec3& n) { return n; });
    Canvas c(img);
    for (int k = 0; k < 2; ++k) {
        double x = 36 + k * 7;
        cairo_move_to(c, x - 4, 20);
        cairo_line_to(c, x + 2, 28);
        cairo_line_to(c, x - 4, 36);
        setColor(c, rgb255(60, 30, 8));
        cairo_set_line_width(c, 3);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c);
    }
    circlePath(c, 24, 28, 7);
    fillRadial(c, 22, 26, 0, 24, 28, 7,
               {{0, rgb255(255, 150, 150)}, {0.5, rgb255(200, 20, 40)}, {1, rgb255(90, 0, 10)}});
    cairo_new_path(c);
    circlePath(c, 22, 25.5, 2);
    setColor(c, Rgba{1, 1, 1, 0.8});
    cairo_fill(c);
    return img;
}

// A broken piece of a ball: an irregular glossy chip in the ball's colour.
Image shard(const BallColor& color) {
    Image img(26, 26);
    Canvas c(img);
    Rng rng(seedFrom("shard", static_cast<std::uint64_t>(color.type())));
    cairo_new_path(c);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + rng.uniform(-0.25, 0.25), r = rng.uniform(7, 11.5);
        double x = 13 + r * std::cos(a), y = 13 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(c, x, y);
        else
            cairo_line_to(c, x, y);
    }
    cairo_close_path(c);
    fillLinear(c, 4, 4, 22, 22,
               {{0, lighten(color.base, 0.45)}, {0.5, color.base}, {1, darken(color.base, 0.45)}});
    setColor(c, darken(color.base, 0.55));
    cairo_set_line_width(c, 1);
    cairo_stroke(c);
    circlePath(c, 10, 9, 2.5);
    setColor(c, Rgba{1, 1, 1, 0.7});
    cairo_fill(c);
    return img;
}

// Four frames of the flash a cleared ball leaves: a bright star, then a widening,
// fading ring of sparks.
Image explodeFrame(int index) {
    Image img(64, 64);
    Canvas c(img);
    double t = index / 3.0;
    double ringR = 10 + 19 * t;
    double alpha = 1.0 - 0.75 * t;
    circlePath(c, 32, 32, 31);
    fillRadial(c, 32, 32, 0, 32, 32, 31,
               {{0, Rgba{1, 1, 0.95, alpha * (1 - t)}},
                {std::max(0.01, ringR / 31 - 0.18), Rgba{1, 0.95, 0.7, alpha * 0.5 * (1 - t)}},
                {ringR / 31, Rgba{1, 0.92, 0.6, alpha}},
                {std::min(0.99, ringR / 31 + 0.12), Rgba{1, 0.8, 0.4, 0}},
                {1, Rgba{1, 0.8, 0.4, 0}}});
    cairo_new_path(c);
    starPath(c, 32, 32, 8, 30 * (1 - 0.4 * t), 5 + 3 * t, index * 0.3);
    setColor(c, Rgba{1, 1, 0.9, 0.75 * (1 - t)});
    cairo_fill(c);
    Rng rng(seedFrom("explode", static_cast<std::uint64_t>(index)));
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10 + rng.uniform(-0.2, 0.2), r = ringR + rng.uniform(-3, 3);
        circlePath(c, 32 + r * std::cos(a), 32 + r * std::sin(a), 2.2 * (1 - 0.5 * t));
        setColor(c, Rgba{1, 1, 0.85, alpha});
        cairo_fill(c);
    }
    return img;
}

std::string rollingName(int colorIndex, int frame) {
    char name[32];
    // Frames 1-9 carry a zero in front ("b0101.png"), later ones do not ("b0110.png").
    std::snprintf(name, sizeof name, frame <= 9 ? "b0%d0%d.png" : "b0%d%d.png", colorIndex, frame);
    return name;
}

} // namespace

void addBallPictures(Catalog& c) {
    for (const BallColor& color : ballColors()) {
        int k = color.type() - 50;
        for (int f = 0; f < kRollFrames; ++f)
            c.frame(kAtlasBalls, rollingName(k, f + 1), [&color, f] { return rollingBallPicture(color, f); });
        for (const PowerInfo& p : powers()) {
            if (p.power == Power::MatchAll || p.power == Power::Dye)
                continue; // these show fb pictures only
            c.frame(kAtlasBalls, "b0" + std::to_string(k) + p.key + ".png",
                    [&color, &p] { return colouredFunctionBallPicture(color, p); });
        }
        c.frame(kAtlasBalls, "balltype/" + std::to_string(color.type()) + ".png",
                [&color] { return shard(color); });
    }
    for (const PowerInfo& p : powers())
        c.frame(kAtlasBalls, std::string("fb") + p.key + ".png",
                [&p] { return colourlessFunctionBallPicture(p); });
    struct IconName {
        Power power;
        const char* name;
    };
    static const IconName kIcons[] = {{Power::Pause, "pause.png"},       {Power::Bomb, "bomb.png"},
                                      {Power::Backward, "backward.png"}, {Power::Lightning, "lightning.png"},
                                      {Power::SameColor, "clear.png"},   {Power::SlowDown, "slowdown.png"},
                                      {Power::Aim, "aim.png"},           {Power::Arrow, "arrow.png"}};
    for (const IconName& icon : kIcons)
        c.frame(kAtlasBalls, icon.name, [p = icon.power] { return flashIconPicture(p); });
    c.frame(kAtlasBalls, "haloblue.png", halo);
    c.frame(kAtlasBalls, "balltail.png", tailMarker);
    for (int i = 1; i <= 4; ++i)
        c.frame(kAtlasBalls, "explode" + std::to_string(i) + ".png", [i] { return explodeFrame(i - 1); });
}

} // namespace content
