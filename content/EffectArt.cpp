// Gameplay pictures (atlas gameplay.plist): the shooter, aim line, cave, danger
// warning, lightning bolts, dye cloud, shock wave, combo sign and the gift box.
#include <cmath>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/EffectArt.h"
#include "content/Look.h"
#include "content/Noise.h"
#include "content/Stone.h"
#include "content/Text.h"
#include "content/Themes.h"

namespace content {
namespace {

// --- Shooter -------------------------------------------------------------------------
// The picture's centre is the shooter's centre; the barrel points down (+y on the
// picture) at rotation 0. The game draws it at scale 1.3, the loaded ball 50 design
// pixels (38.5 picture pixels) below the centre and the preview ball 7.7 above it.
constexpr int kShooterW = 112, kShooterH = 132;
constexpr double kShooterCx = 56, kShooterCy = 62;

void rivet(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    fillRadial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r,
               {{0, rgb255(255, 240, 190)}, {1, rgb255(120, 80, 30)}});
    cairo_new_path(cr);
}

} // namespace

Image shooterPicture(bool firing) {
    Image shape(kShooterW, kShooterH);
    {
        Canvas c(shape);
        const double cx = kShooterCx, cy = kShooterCy;
        // Barrel: a flared bronze mouth that cradles the loaded ball.
        cairo_move_to(c, cx - 18, cy + 12);
        cairo_line_to(c, cx - 27, cy + 58);
        cairo_curve_to(c, cx - 27, cy + 66, cx + 27, cy + 66, cx + 27, cy + 58);
        cairo_line_to(c, cx + 18, cy + 12);
        cairo_close_path(c);
        fillLinear(c, cx - 28, 0, cx + 28, 0,
                   {{0, rgb255(96, 58, 22)},
                    {0.3, rgb255(232, 184, 96)},
                    {0.55, rgb255(176, 122, 50)},
                    {1, rgb255(82, 48, 18)}});
        setColor(c, rgb255(60, 34, 10));
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
        // Mouth rim.
        ellipsePath(c, cx, cy + 58, 27, 6.5);
        setColor(c, firing ? rgb255(255, 236, 170) : rgb255(250, 214, 130));
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        ellipsePath(c, cx, cy + 58, 23, 4.5);
        setColor(c, firing ? rgb255(255, 250, 220) : rgb255(40, 22, 8));
        cairo_fill(c);
        // Body: a round bronze dome on a ring with rivets.
        circlePath(c, cx, cy, 44);
        fillRadial(c, cx - 12, cy - 14, 4, cx, cy, 44,
                   {{0, rgb255(246, 214, 140)}, {0.55, rgb255(186, 132, 58)}, {1, rgb255(92, 56, 20)}});
        setColor(c, rgb255(60, 34, 10));
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
        for (int k = 0; k < 12; ++k) {
            double a = k * M_PI / 6 + M_PI / 12;
            rivet(c, cx + 38.5 * std::cos(a), cy + 38.5 * std::sin(a), 2.6);
        }
        circlePath(c, cx, cy, 33);
        fillRadial(c, cx - 10, cy - 12, 2, cx, cy, 33,
                   {{0, rgb255(120, 200, 190)}, {0.6, rgb255(30, 110, 110)}, {1, rgb255(10, 50, 56)}});
        setColor(c, rgb255(240, 200, 120));
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        // Socket of the preview ball, just behind the centre.
        circlePath(c, cx, cy - 7.7, 13);
        fillRadial(c, cx, cy - 5, 0, cx, cy - 7.7, 13, {{0, rgb255(10, 30, 34)}, {1, rgb255(40, 90, 92)}});
        cairo_new_path(c);
        // Two glowing eyes looking where the shooter aims.
        for (int side : {-1, 1}) {
            double ex = cx + side * 17, ey = cy + 17;
            circlePath(c, ex, ey, 6.5);
            fillRadial(c, ex, ey, 0, ex, ey, 6.5,
                       firing ? std::initializer_list<Stop>{{0, rgb255(255, 255, 255)},
                                                            {0.5, rgb255(255, 230, 120)},
                                                            {1, rgb255(200, 90, 20)}}
                              : std::initializer_list<Stop>{{0, rgb255(255, 250, 220)},
                                                            {0.5, rgb255(120, 240, 255)},
                                                            {1, rgb255(20, 90, 140)}});
            cairo_new_path(c);
        }
        // Gloss on the dome.
        ellipsePath(c, cx - 13, cy - 18, 13, 8);
        fillRadial(c, cx - 13, cy - 19, 0, cx - 13, cy - 18, 13,
                   {{0, Rgba{1, 1, 1, 0.55}}, {1, Rgba{1, 1, 1, 0}}});
    }
    Image img(kShooterW, kShooterH);
    Canvas c(img);
    if (firing)
        paintShadow(c, shape, 0, 0, 0, 0, 8, rgb255(255, 220, 120, 0.9));
    paintShadow(c, shape, 0, 0, 3, 4, 5, Rgba{0, 0, 0, 0.5});
    paintImage(c, shape, 0, 0);
    if (firing) {
        circlePath(c, kShooterCx, kShooterCy + 60, 20);
        fillRadial(c, kShooterCx, kShooterCy + 60, 0, kShooterCx, kShooterCy + 60, 20,
                   {{0, Rgba{1, 1, 0.9, 0.9}}, {1, Rgba{1, 0.8, 0.3, 0}}});
    }
    return img;
}

namespace {

// The second-spot button; the game draws it beneath the background (the background
// shows a pedestal there), so it only needs a sensible size to tap.
Image shooterBase() {
    Image img(110, 110);
    Canvas c(img);
    circlePath(c, 55, 55, 52);
    fillRadial(c, 45, 45, 4, 55, 55, 52, {{0, rgb255(200, 190, 170)}, {1, rgb255(90, 80, 70)}});
    return img;
}

// Anchor at the top centre, stretched 4x vertically by the game: dots drawn flattened
// come out round. White, so the ball colour tints it.
Image aimLine() {
    Image img(28, 300);
    Canvas c(img);
    for (int i = 0; i < 24; ++i) {
        double y = 10 + i * 12.0, a = 0.95 * (1 - i / 26.0);
        cairo_save(c);
        cairo_translate(c, 14, y);
        cairo_scale(c, 1, 0.25);
        circlePath(c, 0, 0, 9);
        fillRadial(c, 0, 0, 0, 0, 0, 9,
                   {{0, Rgba{1, 1, 1, a}}, {0.55, Rgba{1, 1, 1, a * 0.9}}, {1, Rgba{1, 1, 1, 0}}});
        cairo_restore(c);
    }
    return img;
}

// --- Cave ----------------------------------------------------------------------------
// Rotated so that the picture's up is the direction the balls arrive in: they come in
// from the bottom edge and sink at the centre.
constexpr int kCave = 170;

} // namespace

Image caveBasePicture() {
    Image img(kCave, kCave);
    Canvas c(img);
    double cx = kCave / 2.0, cy = kCave / 2.0;
    circlePath(c, cx, cy, 84);
    fillRadial(c, cx, cy, 0, cx, cy, 84,
               {{0, Rgba{0, 0, 0, 0.75}}, {0.6, Rgba{0, 0, 0, 0.45}}, {1, Rgba{0, 0, 0, 0}}});
    cairo_new_path(c);
    // The pit: dark, with a faint violet swirl deep inside.
    circlePath(c, cx, cy, 46);
    fillRadial(c, cx, cy - 6, 2, cx, cy, 46,
               {{0, rgb255(2, 0, 6)}, {0.75, rgb255(18, 10, 26)}, {1, rgb255(60, 50, 56)}});
    cairo_new_path(c);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(c);
        for (int i = 0; i <= 40; ++i) {
            double t = i / 40.0, a = k * 2 * M_PI / 3 + t * 2.4 * M_PI, r = 42 * (1 - t);
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0)
                cairo_move_to(c, x, y);
            else
                cairo_line_to(c, x, y);
        }
        setColor(c, Rgba{0.55, 0.35, 0.85, 0.3});
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
    }
    circlePath(c, cx, cy, 48);
    setColor(c, rgb255(70, 64, 60));
    cairo_set_line_width(c, 5);
    cairo_stroke(c);
    return img;
}

// The rock over the pit: it covers the far side and the middle, so a ball that reaches
// the end of its track has gone under; its dark mouth faces the arriving balls.
Image caveMaskPicture() {
    const double cx = kCave / 2.0, cy = kCave / 2.0;
    auto outline = [=](double x, double y) {
        double u = (x - cx) / 64, v = (y - (cy - 18)) / 54;
        double f = std::pow(std::abs(u), 2.6) + std::pow(std::abs(v), 2.6);
        return (std::pow(f, 1 / 2.6) - 1) * 56;
    };
    Image shape =
        litStone(kCave, kCave, theme(7), outline, -0.15, -0.2, static_cast<std::uint32_t>(seedFrom("cave")));
    {
        Canvas c(shape);
        // Mouth under the front edge.
        cairo_save(c);
        cairo_translate(c, cx, cy + 36);
        cairo_scale(c, 1, 0.8);
        cairo_arc(c, 0, 0, 33, M_PI, 2 * M_PI);
        cairo_close_path(c);
        cairo_restore(c);
        cairo_pattern_t* dark = makeLinear(
            0, cy + 8, 0, cy + 36, {{0, Rgba{0.02, 0.01, 0.02, 0.7}}, {1, Rgba{0.02, 0.01, 0.02, 0.98}}});
        cairo_set_source(c, dark);
        cairo_fill(c);
        cairo_pattern_destroy(dark);
        // Brows and two glowing eyes watch the chain come.
        for (int side : {-1, 1}) {
            double ex = cx + side * 23, ey = cy - 20;
            cairo_move_to(c, ex - side * 14, ey - 14);
            cairo_line_to(c, ex + side * 12, ey - 8);
            setColor(c, Rgba{0.1, 0.08, 0.07, 0.8});
            cairo_set_line_width(c, 4);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
            ellipsePath(c, ex, ey, 9, 6);
            fillRadial(c, ex, ey, 0, ex, ey, 9,
                       {{0, rgb255(255, 246, 180)}, {0.45, rgb255(255, 130, 30)}, {1, rgb255(90, 14, 0)}});
            cairo_new_path(c);
        }
    }
    Image img(kCave, kCave);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, 4, 6, Rgba{0, 0, 0, 0.55});
    paintImage(c, shape, 0, 0);
    return img;
}

namespace {

// Danger warning over a cave (frames bomb5 ... bomb12): a pulsing red ring with
// chevrons pointing at the hole.
// Drawn at scale 0.6 between the balls and the cave's rock, so the ring lies outside it.
Image dangerFrame(int step) {
    Image img(320, 320);
    Canvas c(img);
    double pulse = 0.5 + 0.5 * std::sin(step * 2 * M_PI / 6);
    double cx = 160, cy = 160, outer = 158;
    double r = 122 + 14 * pulse;
    circlePath(c, cx, cy, outer);
    fillRadial(c, cx, cy, 0, cx, cy, outer,
               {{0, Rgba{1, 0.1, 0.05, 0}},
                {(r - 30) / outer, Rgba{1, 0.15, 0.05, 0.1 + 0.2 * pulse}},
                {r / outer, Rgba{1, 0.3, 0.1, 0.9}},
                {std::min(0.99, (r + 16) / outer), Rgba{1, 0.1, 0.05, 0}},
                {1, Rgba{1, 0.1, 0.05, 0}}});
    cairo_new_path(c);
    for (int k = 0; k < 4; ++k) {
        double a = k * M_PI / 2 + M_PI / 4 + step * 0.08;
        cairo_save(c);
        cairo_translate(c, cx + (r + 6) * std::cos(a), cy + (r + 6) * std::sin(a));
        cairo_rotate(c, a + M_PI);
        cairo_move_to(c, -11, -16);
        cairo_line_to(c, 8, 0);
        cairo_line_to(c, -11, 16);
        cairo_line_to(c, -4, 0);
        cairo_close_path(c);
        setColor(c, Rgba{1, 0.9, 0.3, 0.6 + 0.4 * pulse});
        cairo_fill_preserve(c);
        setColor(c, Rgba{0.5, 0, 0, 0.8});
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
        cairo_restore(c);
    }
    return img;
}

// --- Lightning -----------------------------------------------------------------------
// Anchored at its left-centre and stretched 2x in x by the game; white with a blue
// glow so the game's pale-blue tint colours it.
Image lightningFrame(int index) {
    constexpr int kW = 640, kH = 72;
    Image bolt(kW, kH);
    Rng rng(seedFrom("lightning", static_cast<std::uint64_t>(index)));
    {
        Canvas c(bolt);
        // A jagged polyline from (x0, y0) to (x1, y1); the main bolt forks now and then.
        std::function<void(double, double, double, double, double, bool)> strike =
            [&](double x0, double y0, double x1, double y1, double width, bool main) {
                const int steps = 26;
                std::vector<std::pair<double, double>> pts;
                for (int i = 0; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps;
                    double y = y0 + (y1 - y0) * t;
                    if (i > 0 && i < steps)
                        y += rng.gaussian() * (main ? 7 : 4) * std::sin(t * M_PI);
                    pts.emplace_back(x0 + (x1 - x0) * t, std::clamp(y, 5.0, kH - 5.0));
                }
                cairo_new_path(c);
                for (auto [x, y] : pts)
                    cairo_line_to(c, x, y);
                setColor(c, Rgba{1, 1, 1, 1});
                cairo_set_line_width(c, width);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(c);
                if (!main)
                    return;
                for (int i = 2; i < steps - 3; ++i)
                    if (rng.uniform() < 0.14)
                        strike(pts[i].first, pts[i].second, pts[i].first + rng.uniform(40, 110),
                               pts[i].second + rng.uniform(-24, 24), width * 0.5, false);
            };
        strike(2, kH / 2.0, kW - 4, kH / 2.0 + rng.uniform(-8, 8), 3.2, true);
    }
    Image img(kW, kH);
    Canvas c(img);
    paintShadow(c, bolt, 0, 0, 0, 0, 10, Rgba{0.55, 0.8, 1, 0.9});
    paintShadow(c, bolt, 0, 0, 0, 0, 3, Rgba{0.8, 0.92, 1, 1});
    paintImage(c, bolt, 0, 0);
    return img;
}

// --- Small effects -------------------------------------------------------------------

Image sandCloud() {
    Image img(96, 96);
    for (int y = 0; y < 96; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < 96; ++x) {
            double dx = (x + 0.5 - 48) / 46, dy = (y + 0.5 - 48) / 46;
            double r = std::sqrt(dx * dx + dy * dy);
            double n = fbm2(x / 14.0, y / 14.0, 3, 41u);
            double a = std::clamp((1 - r) * 1.6 + 0.45 * n, 0.0, 1.0) * std::clamp(1.2 - r, 0.0, 1.0);
            row[x] = packPremultiplied(1, 1, 1, a * 0.85);
        }
    }
    img.markDirty();
    return img;
}

Image explodeWave() {
    Image img(128, 128);
    Canvas c(img);
    circlePath(c, 64, 64, 63);
    fillRadial(c, 64, 64, 0, 64, 64, 63,
               {{0, Rgba{0.8, 0.9, 1, 0}},
                {0.6, Rgba{0.8, 0.95, 1, 0.12}},
                {0.86, Rgba{1, 1, 1, 0.8}},
                {0.92, Rgba{0.7, 0.9, 1, 0.5}},
                {1, Rgba{0.5, 0.8, 1, 0}}});
    return img;
}

// "COMBO BONUS" in gold; the game hangs "+100" below it, centred near x = 335.
Image comboBonus() {
    Image img(670, 130);
    Canvas c(img);
    TextStyle s;
    s.font = Font::SansBold;
    s.size = 92;
    s.top = rgb255(255, 250, 200);
    s.bottom = rgb255(255, 150, 20);
    s.outline = rgb255(120, 40, 0);
    s.outlineWidth = 5;
    s.shadow = Rgba{0, 0, 0, 0.55};
    s.shadowDy = 5;
    s.shadowBlur = 6;
    s.size = fitSize("COMBO BONUS", s, 650);
    drawTextCentered(c, "COMBO BONUS", s, 335, 62);
    return img;
}

Image giftBox(double lidLift, double lidTilt, double open) {
    Image shape(100, 120);
    {
        Canvas c(shape);
        double x = 22, y = 64, w = 56, h = 44;
        roundedRectPath(c, x, y, w, h, 5);
        fillLinear(c, x, 0, x + w, 0,
                   {{0, rgb255(150, 20, 40)}, {0.5, rgb255(230, 50, 70)}, {1, rgb255(140, 16, 36)}});
        cairo_new_path(c);
        cairo_rectangle(c, 45, y, 10, h);
        fillLinear(c, 45, 0, 55, 0,
                   {{0, rgb255(200, 150, 30)}, {0.5, rgb255(255, 230, 120)}, {1, rgb255(190, 140, 20)}});
        cairo_new_path(c);
        if (open > 0) {
            // Light pours out of the opened box.
            cairo_move_to(c, 26, y);
            cairo_line_to(c, 10, y - 40 * open);
            cairo_line_to(c, 90, y - 40 * open);
            cairo_line_to(c, 74, y);
            cairo_close_path(c);
            fillLinear(c, 0, y, 0, y - 40 * open,
                       {{0, Rgba{1, 0.95, 0.6, 0.85}}, {1, Rgba{1, 0.95, 0.6, 0}}});
            cairo_new_path(c);
        }
        cairo_save(c);
        cairo_translate(c, 50, y - lidLift);
        cairo_rotate(c, lidTilt);
        roundedRectPath(c, -31, -12, 62, 14, 4);
        fillLinear(c, -31, 0, 31, 0,
                   {{0, rgb255(160, 24, 44)}, {0.5, rgb255(245, 70, 90)}, {1, rgb255(150, 20, 40)}});
        cairo_new_path(c);
        cairo_rectangle(c, -5, -12, 10, 14);
        setColor(c, rgb255(250, 210, 90));
        cairo_fill(c);
        // Bow.
        for (int side : {-1, 1}) {
            cairo_move_to(c, 0, -12);
            cairo_curve_to(c, side * 8, -30, side * 22, -26, side * 16, -14);
            cairo_close_path(c);
            fillLinear(c, 0, -30, 0, -12, {{0, rgb255(255, 236, 140)}, {1, rgb255(210, 150, 30)}});
            cairo_new_path(c);
        }
        cairo_restore(c);
    }
    Image img(100, 120);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 2, 4, 4, Rgba{0, 0, 0, 0.5});
    paintImage(c, shape, 0, 0);
    return img;
}

Image giftBoxOpen(int frame) {
    // Lid flies up and tilts, light spills, sparkles spread.
    double t = frame / 4.0;
    Image img = giftBox(8 + 30 * t, -0.5 * t, std::min(1.0, 0.3 + t));
    Canvas c(img);
    Rng rng(seedFrom("giftopen", static_cast<std::uint64_t>(frame)));
    for (int i = 0; i < 8; ++i) {
        double a = -M_PI / 2 + rng.uniform(-1.2, 1.2), r = 14 + 36 * t + rng.uniform(0, 8);
        starPath(c, 50 + r * std::cos(a), 62 + r * std::sin(a), 4, 5 * (1 - 0.4 * t), 1.5, rng.uniform(0, 1));
        setColor(c, Rgba{1, 0.95, 0.6, 1 - 0.6 * t});
        cairo_fill(c);
    }
    return img;
}

// The glow behind a dropped gift box: soft rays that the game spins.
Image dropGlow() {
    Image img(160, 160);
    Canvas c(img);
    cairo_translate(c, 80, 80);
    for (int k = 0; k < 12; ++k) {
        cairo_save(c);
        cairo_rotate(c, k * M_PI / 6);
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, 78, -9);
        cairo_line_to(c, 78, 9);
        cairo_close_path(c);
        fillLinear(c, 0, 0, 78, 0, {{0, Rgba{1, 0.95, 0.6, 0.7}}, {1, Rgba{1, 0.85, 0.4, 0}}});
        cairo_new_path(c);
        cairo_restore(c);
    }
    circlePath(c, 0, 0, 40);
    fillRadial(c, 0, 0, 0, 0, 0, 40, {{0, Rgba{1, 1, 0.85, 0.8}}, {1, Rgba{1, 0.9, 0.5, 0}}});
    return img;
}

} // namespace

void addEffectPictures(Catalog& c) {
    c.frame(kAtlasGameplay, "shooter1.png", [] { return shooterPicture(false); });
    c.frame(kAtlasGameplay, "shooter2.png", [] { return shooterPicture(true); });
    c.frame(kAtlasGameplay, "shooterbase.png", shooterBase);
    c.frame(kAtlasGameplay, "aimline.png", aimLine);
    c.frame(kAtlasGameplay, "cavebase.png", caveBasePicture);
    c.frame(kAtlasGameplay, "cavemask.png", caveMaskPicture);
    static const int kDanger[] = {5, 6, 7, 8, 11, 12};
    for (int i = 0; i < 6; ++i)
        c.frame(kAtlasGameplay, "bomb" + std::to_string(kDanger[i]) + ".png", [i] { return dangerFrame(i); });
    for (int i = 1; i <= 6; ++i)
        c.frame(kAtlasGameplay, "light" + std::to_string(i) + ".png", [i] { return lightningFrame(i); });
    c.frame(kAtlasGameplay, "sandcloud.png", sandCloud);
    c.frame(kAtlasGameplay, "explodewave.png", explodeWave);
    c.frame(kAtlasGameplay, "combobonus.png", comboBonus);
    c.frame(kAtlasGameplay, "giftbox.png", [] { return giftBox(0, 0, 0); });
    for (int i = 1; i <= 5; ++i)
        c.frame(kAtlasGameplay, "giftboxopen" + std::to_string(i) + ".png",
                [i] { return giftBoxOpen(i - 1); });
    c.frame(kAtlasGameplay, "dropfunctionball.png", dropGlow);
}

} // namespace content
