// Scenery: pedestals, track-end hollows and per-theme decoration for the backgrounds.
#include "content/Scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/Draw.h"
#include "content/Noise.h"
#include "track/LevelScreenLayout.h"

namespace content {

// Paints what stands on a ground picture in design coordinates, where y points up: useDesignSpace
// sends design point (x, y) to pixel (x / scaleX, (720 - y) / scaleY). drawScenery first draws the
// hollows at the track ends and the rail or pedestals, and notes blocked discs for them. Then it
// takes the theme's kinds from piecesFor, asks Placer for a free spot per piece and runs the
// kind's draw function with the origin moved there. One random generator serves radius, spot and
// drawing alike, so an extra draw in one piece changes those that follow.
void useDesignSpace(cairo_t* cr, const GroundCanvas& canvas) {
    cairo_translate(cr, 0, 720 / canvas.scaleY);
    cairo_scale(cr, 1 / canvas.scaleX, -1 / canvas.scaleY);
}

namespace {

// Fills a unit circle under a scale of (rx, ry), so a round gradient fits the ellipse and reaches
// zero alpha at its rim. The offset (5, -6) goes right and down, because y points up.
void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x + 5, y - 6);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    fillRadial(cr, 0, 0, 0, 0, 0, 1,
               {{0, Rgba{0, 0, 0, alpha}}, {0.7, Rgba{0, 0, 0, alpha * 0.6}}, {1, Rgba{0, 0, 0, 0}}});
    // cairo_restore does not bring back the path, so it is emptied here; otherwise the circle
    // would leak into the caller's next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void hollow(cairo_t* cr, double x, double y, double r, double alpha) {
    circlePath(cr, x, y, r);
    fillRadial(cr, x, y, 0, x, y, r,
               {{0, Rgba{0, 0, 0, alpha}}, {0.55, Rgba{0, 0, 0, alpha * 0.7}}, {1, Rgba{0, 0, 0, 0}}});
    cairo_new_path(cr);
}

// Builds the stand in layers, each covering part of the one before. The radii are fractions of r,
// so the main stand (66) and the second spot (54) keep the same proportions; main changes just the
// colours and leaves out the arrows.
void pedestal(cairo_t* cr, const Theme& t, double x, double y, double r, bool main) {
    softShadow(cr, x, y, r * 1.08, r * 1.08, 0.5);
    circlePath(cr, x, y, r);
    fillRadial(cr, x - r * 0.3, y + r * 0.35, r * 0.1, x, y, r,
               {{0, lighten(t.stone, 0.35)}, {0.7, t.stone}, {1, darken(t.stone, 0.35)}});
    cairo_new_path(cr);
    // Metal ring with a bevel, then the darker socket the shooter turns in.
    circlePath(cr, x, y, r * 0.86);
    setColor(cr, main ? mix(t.accent, rgb255(200, 170, 90), 0.5) : withAlpha(lighten(t.stone, 0.5), 0.9));
    // Centred on 0.86 r and 0.1 r wide, the ring covers 0.81 r to 0.91 r; for r = 66 that is about
    // 53.5 to 60.1. The thin pale line that follows runs along this outer edge.
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    circlePath(cr, x, y, r * 0.86 + r * 0.05);
    setColor(cr, Rgba{1, 1, 1, 0.25});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circlePath(cr, x, y, r * 0.7);
    // The gradient's centre is shifted to the lower right, opposite to the stone disc's, so that
    // the socket looks sunk instead of raised.
    fillRadial(cr, x + r * 0.1, y - r * 0.1, 0, x, y, r * 0.7,
               {{0, darken(t.stone, 0.55)}, {0.85, darken(t.stone, 0.35)}, {1, darken(t.stone, 0.6)}});
    cairo_new_path(cr);
    for (int k = 0; k < 8; ++k) {
        // Half a step of offset puts the studs at 22.5, 67.5 degrees and so on, between the axes
        // on which the arrows lie.
        double a = k * M_PI / 4 + M_PI / 8;
        circlePath(cr, x + r * 0.78 * std::cos(a), y + r * 0.78 * std::sin(a), r * 0.045);
        setColor(cr, main ? lighten(t.accent, 0.3) : lighten(t.stone, 0.6));
        cairo_fill(cr);
    }
    if (!main) {
        // Arrows around a second spot: the shooter can be moved here.
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2;
            // For r = 54 the arrow's origin is 64 from the centre and its triangle runs from 59 to
            // a tip at 68: outside the stone, but within the radius of 75 that drawScenery blocks.
            double cx = x + (r + 10) * std::cos(a), cy = y + (r + 10) * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            cairo_move_to(cr, -5, -7);
            cairo_line_to(cr, 4, 0);
            cairo_line_to(cr, -5, 7);
            cairo_close_path(cr);
            setColor(cr, withAlpha(t.accent, 0.85));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// Expects x0 <= x1. The body runs 40 past both ends and the groove 32: x0 = 400 and x1 = 880 give
// a body from 360 to 920 and a groove from 368 to 912, with a stud on each end of the groove.
void slideRail(cairo_t* cr, const Theme& t, double x0, double x1, double y) {
    double h = 30;
    softShadow(cr, (x0 + x1) / 2, y, (x1 - x0) / 2 + 40, h, 0.4);
    roundedRectPath(cr, x0 - 40, y - h / 2, x1 - x0 + 80, h, h / 2);
    fillLinear(cr, 0, y + h / 2, 0, y - h / 2, {{0, lighten(t.stone, 0.3)}, {1, darken(t.stone, 0.3)}});
    cairo_new_path(cr);
    roundedRectPath(cr, x0 - 32, y - 7, x1 - x0 + 64, 14, 7);
    setColor(cr, darken(t.stone, 0.7));
    cairo_fill(cr);
    for (double x : {x0 - 32.0, x1 + 32.0}) {
        circlePath(cr, x, y, 11);
        setColor(cr, mix(t.accent, rgb255(200, 170, 90), 0.5));
        cairo_fill(cr);
    }
}

// --- Decoration pieces, each centred at the origin, about `r` in radius. -------------

void leafCluster(cairo_t* cr, double r, Rng& rng) {
    int n = rng.range(5, 8);
    double a0 = rng.uniform(0, 2 * M_PI);
    for (int i = 0; i < n; ++i) {
        // Leaves are spread evenly, then shifted by up to 0.2 rad. Even eight leaves, 0.785 rad
        // apart, keep at least 0.385 rad between neighbours, so no two coincide.
        double a = a0 + i * 2 * M_PI / n + rng.uniform(-0.2, 0.2), len = r * rng.uniform(0.75, 1.0);
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.3, len * 0.28, len * 0.75, len * 0.22, len, 0);
        cairo_curve_to(cr, len * 0.75, -len * 0.22, len * 0.3, -len * 0.28, 0, 0);
        Rgba leaf = mix(rgb255(40, 110, 40), rgb255(120, 190, 70), rng.uniform());
        fillLinear(cr, 0, 0, len, 0, {{0, darken(leaf, 0.3)}, {1, lighten(leaf, 0.15)}});
        // Empties the path so that the stroke below draws the midrib alone and not the leaf's
        // outline as well.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len * 0.92, 0);
        setColor(cr, darken(leaf, 0.45));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void flower(cairo_t* cr, double r, Rng& rng) {
    static const Rgba petals[] = {rgb255(255, 250, 240), rgb255(255, 200, 220), rgb255(255, 226, 90),
                                  rgb255(200, 170, 255)};
    Rgba p = petals[rng.range(0, 3)];
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        // Petal centres are about 0.59 r apart and petals 0.9 r across, so they overlap into a
        // closed flower that reaches 0.95 r.
        ellipsePath(cr, r * 0.5 * std::cos(a), r * 0.5 * std::sin(a), r * 0.45, r * 0.45);
        fillRadial(cr, 0, 0, 0, 0, 0, r, {{0, darken(p, 0.15)}, {1, p}});
        cairo_new_path(cr);
    }
    circlePath(cr, 0, 0, r * 0.3);
    setColor(cr, rgb255(240, 170, 30));
    cairo_fill(cr);
}

// Joins nine points at even angles, each at a random 0.78 to 1.0 of r, with the height flattened
// to 0.85. A capAmount of 0 skips the cap and ignores its colour, as the desert rocks and the vent
// use it.
void rock(cairo_t* cr, double r, Rng& rng, Rgba stone, Rgba cap, double capAmount) {
    cairo_new_path(cr);
    int n = 9;
    double a0 = rng.uniform(0, 1);
    for (int i = 0; i < n; ++i) {
        double a = a0 + i * 2 * M_PI / n, rr = r * rng.uniform(0.78, 1.0);
        double x = rr * std::cos(a), y = rr * std::sin(a) * 0.85;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillRadial(cr, -r * 0.35, r * 0.35, r * 0.05, 0, 0, r * 1.1,
               {{0, lighten(stone, 0.35)}, {0.6, stone}, {1, darken(stone, 0.45)}});
    if (capAmount > 0) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        ellipsePath(cr, -r * 0.2, r * 0.35, r * 0.85, r * 0.55 * capAmount + 0.1);
        setColor(cr, cap);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    setColor(cr, Rgba{0, 0, 0, 0.25});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void grassTuft(cairo_t* cr, double r, Rng& rng) {
    int n = rng.range(6, 10);
    // Line cap and width stay set on the context; the save and restore that drawScenery puts
    // around a piece keep them from reaching the next one.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        double a = rng.uniform(0, 2 * M_PI), len = r * rng.uniform(0.6, 1.0);
        cairo_move_to(cr, 0, 0);
        // The first control point is turned 0.3 rad away from the blade's direction, so the blade
        // leaves the centre at an angle and bends into line. It ends at 1.05 len, slightly beyond
        // r for the longest blades.
        cairo_curve_to(cr, len * 0.5 * std::cos(a + 0.3), len * 0.5 * std::sin(a + 0.3), len * std::cos(a),
                       len * std::sin(a), len * std::cos(a) * 1.05, len * std::sin(a) * 1.05);
        setColor(cr, mix(rgb255(50, 120, 30), rgb255(150, 200, 80), rng.uniform()));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
}

void cactus(cairo_t* cr, double r, Rng& rng) {
    circlePath(cr, 0, 0, r);
    fillRadial(cr, -r * 0.3, r * 0.3, 0, 0, 0, r, {{0, rgb255(130, 180, 90)}, {1, rgb255(50, 100, 50)}});
    cairo_new_path(cr);
    // The spokes go into one path with one stroke, so the half-transparent lines do not darken
    // each other where they meet.
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    setColor(cr, Rgba{0.1, 0.25, 0.1, 0.5});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5 + M_PI / 10;
        circlePath(cr, r * 0.7 * std::cos(a), r * 0.7 * std::sin(a), 1.1);
        setColor(cr, rgb255(250, 240, 200));
        cairo_fill(cr);
    }
    if (rng.uniform() < 0.5) {
        circlePath(cr, 0, 0, r * 0.28);
        setColor(cr, rgb255(240, 90, 140));
        cairo_fill(cr);
    }
}

void dryShrub(cairo_t* cr, double r, Rng& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        double a = rng.uniform(0, 2 * M_PI), len = r * rng.uniform(0.6, 1.0);
        // The twig forks at this point, 0.55 of its length; the later move back to (mx, my) starts
        // the second prong.
        double mx = len * 0.55 * std::cos(a), my = len * 0.55 * std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, mx, my);
        cairo_line_to(cr, len * std::cos(a - 0.3), len * std::sin(a - 0.3));
        cairo_move_to(cr, mx, my);
        cairo_line_to(cr, len * std::cos(a + 0.35), len * std::sin(a + 0.35));
    }
    setColor(cr, rgb255(120, 84, 50));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void crystal(cairo_t* cr, double r, Rng& rng) {
    // The glow reaches 1.3 r, beyond the disc that Placer keeps free, but has faded out there.
    circlePath(cr, 0, 0, r * 1.3);
    fillRadial(cr, 0, 0, 0, 0, 0, r * 1.3, {{0, Rgba{0.8, 0.95, 1, 0.5}}, {1, Rgba{0.8, 0.95, 1, 0}}});
    cairo_new_path(cr);
    double a0 = rng.uniform(0, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = a0 + i * M_PI / 3, c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * c, r * s);
        cairo_move_to(cr, r * 0.55 * c, r * 0.55 * s);
        cairo_line_to(cr, r * 0.55 * c + r * 0.25 * std::cos(a + 0.8),
                      r * 0.55 * s + r * 0.25 * std::sin(a + 0.8));
        cairo_move_to(cr, r * 0.55 * c, r * 0.55 * s);
        cairo_line_to(cr, r * 0.55 * c + r * 0.25 * std::cos(a - 0.8),
                      r * 0.55 * s + r * 0.25 * std::sin(a - 0.8));
    }
    setColor(cr, rgb255(240, 252, 255));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void pine(cairo_t* cr, double r, Rng& rng) {
    for (int layer = 0; layer < 3; ++layer) {
        // The radii are r, 0.72 r and 0.44 r. The largest is painted first, so the smaller,
        // lighter layers lie on top as in a tree seen from above.
        double rr = r * (1 - 0.28 * layer);
        starPath(cr, 0, 0, 8, rr, rr * 0.6, rng.uniform(0, 1));
        setColor(cr, mix(rgb255(30, 80, 60), rgb255(70, 120, 100), layer / 2.0));
        cairo_fill(cr);
        starPath(cr, -rr * 0.1, rr * 0.1, 8, rr * 0.85, rr * 0.45, rng.uniform(0, 1));
        setColor(cr, Rgba{0.95, 0.98, 1, 0.75});
        cairo_fill(cr);
    }
}

void ember(cairo_t* cr, double r) {
    circlePath(cr, 0, 0, r);
    fillRadial(cr, 0, 0, 0, 0, 0, r,
               {{0, rgb255(255, 240, 160)}, {0.25, rgb255(255, 140, 30, 0.9)}, {1, rgb255(255, 60, 0, 0)}});
    cairo_new_path(cr);
}

void vent(cairo_t* cr, double r, Rng& rng) {
    rock(cr, r, rng, rgb255(60, 48, 46), Rgba{}, 0);
    circlePath(cr, 0, 0, r * 0.45);
    fillRadial(cr, 0, 0, 0, 0, 0, r * 0.45,
               {{0, rgb255(255, 200, 80)}, {0.5, rgb255(230, 80, 10)}, {1, rgb255(60, 10, 0)}});
    cairo_new_path(cr);
}

void starfish(cairo_t* cr, double r, Rng& rng) {
    Rgba c = rng.uniform() < 0.5 ? rgb255(250, 120, 60) : rgb255(240, 90, 110);
    starPath(cr, 0, 0, 5, r, r * 0.42, rng.uniform(0, 1.2));
    fillRadial(cr, 0, 0, 0, 0, 0, r, {{0, lighten(c, 0.3)}, {1, darken(c, 0.2)}});
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        circlePath(cr, rng.uniform(-0.4, 0.4) * r, rng.uniform(-0.4, 0.4) * r, 1.2);
        setColor(cr, Rgba{1, 0.9, 0.8, 0.7});
        cairo_fill(cr);
    }
}

// A scallop shell: ribs fanning out from the hinge to a scalloped rim.
void shell(cairo_t* cr, double r, Rng& rng) {
    cairo_save(cr);
    cairo_rotate(cr, rng.uniform(0, 2 * M_PI));
    // The fan opens from 21.6 to 158.4 degrees around a hinge 0.55 r below the centre. The middle
    // of the rim then lies 1.25 r - 0.55 r = 0.7 r above the centre.
    const double hingeY = -r * 0.55, a0 = M_PI * 0.12, a1 = M_PI * 0.88;
    const int ribs = 7;
    cairo_move_to(cr, 0, hingeY);
    for (int i = 0; i <= ribs * 2; ++i) {
        double a = a0 + (a1 - a0) * i / (ribs * 2.0);
        // Odd points at full radius are the bumps and even ones at 0.9 r the notches; 15 points
        // give seven bumps.
        double rr = r * (i % 2 ? 1.0 : 0.9);
        cairo_line_to(cr, rr * std::cos(a), hingeY + rr * 1.25 * std::sin(a));
    }
    cairo_close_path(cr);
    fillRadial(cr, 0, hingeY, 0, 0, hingeY, r * 1.3,
               {{0, rgb255(250, 200, 180)}, {1, rgb255(255, 240, 226)}});
    setColor(cr, rgb255(190, 120, 100));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 1; i < ribs; ++i) {
        // Rib i has the angle of rim point 2i, a notch, and at 0.88 r stops just inside it. The
        // loop skips 0 and ribs because those angles are the fan's straight edges.
        double a = a0 + (a1 - a0) * i / ribs;
        cairo_move_to(cr, 0, hingeY);
        cairo_line_to(cr, r * 0.88 * std::cos(a), hingeY + r * 1.1 * std::sin(a));
    }
    setColor(cr, Rgba{0.7, 0.42, 0.36, 0.6});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The hinge's two small wings.
    cairo_rectangle(cr, -r * 0.3, hingeY - r * 0.12, r * 0.6, r * 0.2);
    setColor(cr, rgb255(230, 170, 150));
    cairo_fill(cr);
    cairo_restore(cr);
}

void coral(cairo_t* cr, double r, Rng& rng) {
    Rgba c = rng.uniform() < 0.5 ? rgb255(255, 120, 150) : rgb255(255, 160, 80);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A std::function, because the lambda has to call itself by name. Each call strokes one
    // segment and, until depth reaches 0, starts two shorter ones at its end: a stem of depth 3
    // has 1 + 2 + 4 + 8 = 15 segments and eight knobbed tips. The width falls from 7 at the root
    // to 2.5 at the tips.
    std::function<void(double, double, double, double, int)> branch = [&](double x, double y, double a,
                                                                          double len, int depth) {
        double x2 = x + len * std::cos(a), y2 = y + len * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x2, y2);
        setColor(cr, mix(darken(c, 0.25), c, depth / 3.0));
        cairo_set_line_width(cr, 2.5 + depth * 1.5);
        cairo_stroke(cr);
        if (depth > 0) {
            branch(x2, y2, a - rng.uniform(0.3, 0.7), len * rng.uniform(0.55, 0.8), depth - 1);
            branch(x2, y2, a + rng.uniform(0.3, 0.7), len * rng.uniform(0.55, 0.8), depth - 1);
        } else {
            circlePath(cr, x2, y2, 2.2);
            setColor(cr, lighten(c, 0.4));
            cairo_fill(cr);
        }
    };
    int stems = rng.range(3, 5);
    // The stems share this direction and spread up to 1.1 rad to either side of it, so the coral
    // fans out from its origin instead of surrounding it.
    double lean = rng.uniform(0, 2 * M_PI);
    for (int i = 0; i < stems; ++i)
        branch(0, 0, lean + rng.uniform(-1.1, 1.1), r * rng.uniform(0.3, 0.48), 3);
}

void seaweed(cairo_t* cr, double r, Rng& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        double a = rng.uniform(0, 2 * M_PI);
        double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, 0, 0);
        // (-s, c) points sideways. The control points lie 8 units to one side and then 8 to the
        // other, which bends the ribbon into an S; the 8 does not grow with r.
        cairo_curve_to(cr, r * 0.4 * c - 8 * s, r * 0.4 * s + 8 * c, r * 0.7 * c + 8 * s, r * 0.7 * s - 8 * c,
                       r * c, r * s);
        setColor(cr, mix(rgb255(30, 110, 60), rgb255(90, 170, 80), rng.uniform()));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

void bubble(cairo_t* cr, double r) {
    circlePath(cr, 0, 0, r);
    setColor(cr, Rgba{0.85, 1, 1, 0.2});
    cairo_fill_preserve(cr);
    setColor(cr, Rgba{0.9, 1, 1, 0.6});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, -r * 0.35, r * 0.35, r * 0.25);
    setColor(cr, Rgba{1, 1, 1, 0.8});
    cairo_fill(cr);
}

void starGlint(cairo_t* cr, double r, Rng& rng) {
    Rgba c = mix(rgb255(255, 255, 255), rng.uniform() < 0.5 ? rgb255(255, 230, 160) : rgb255(170, 210, 255),
                 rng.uniform(0.2, 0.7));
    // Here r is the size of the glint's core, not its extent: the halo reaches 2.5 r. At 4.5, the
    // largest r in piecesFor, that is 11.25, so a halo can overlap neighbouring pieces.
    circlePath(cr, 0, 0, r * 2.5);
    fillRadial(cr, 0, 0, 0, 0, 0, r * 2.5, {{0, withAlpha(c, 0.5)}, {1, withAlpha(c, 0)}});
    cairo_new_path(cr);
    starPath(cr, 0, 0, 4, r * 2.2, r * 0.3, rng.uniform(0, 0.8));
    setColor(cr, withAlpha(c, 0.9));
    cairo_fill(cr);
    circlePath(cr, 0, 0, r * 0.5);
    setColor(cr, rgb255(255, 255, 255));
    cairo_fill(cr);
}

void planet(cairo_t* cr, double r, Rng& rng) {
    static const Rgba tones[] = {rgb255(230, 150, 90), rgb255(120, 170, 240), rgb255(200, 120, 220),
                                 rgb255(140, 220, 180)};
    Rgba c = tones[rng.range(0, 3)];
    circlePath(cr, 0, 0, r);
    fillRadial(cr, -r * 0.4, r * 0.4, 0, 0, 0, r, {{0, lighten(c, 0.4)}, {0.7, c}, {1, darken(c, 0.6)}});
    cairo_new_path(cr);
    if (rng.uniform() < 0.6) {
        cairo_save(cr);
        cairo_rotate(cr, rng.uniform(-0.6, 0.6));
        // The stroke happens before the restore, so the pen is squashed along with the circle: the
        // ring is 0.25 r wide at its sides and 0.075 r where it crosses the planet.
        cairo_scale(cr, 1, 0.3);
        circlePath(cr, 0, 0, r * 1.7);
        setColor(cr, withAlpha(lighten(c, 0.5), 0.7));
        cairo_set_line_width(cr, r * 0.25);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

struct Placed {
    double x, y, r;
};

// Tries random spots and keeps those whose whole disc stays off the tracks, the
// pedestal, the track ends and the other pieces.
class Placer {
  public:
    // Keeps a reference to plan, which must outlive the placer. The blocked discs become its own
    // list, which grows with each placed piece.
    Placer(const SceneryPlan& plan, std::vector<Placed> blocked) : plan_(plan), placed_(std::move(blocked)) {}
    // Returns false after 40 failed tries and leaves x and y untouched. A success records the disc
    // at once, so the next call already avoids it.
    bool place(Rng& rng, double r, double* x, double* y) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            // The range extends 20 beyond the 1280 by 720 design screen, so pieces may be cut by
            // the picture's edge.
            double cx = rng.uniform(-20, 1300), cy = rng.uniform(-20, 740);
            if (!free(cx, cy, r))
                continue;
            placed_.push_back(Placed{cx, cy, r});
            *x = cx, *y = cy;
            return true;
        }
        return false;
    }

  private:
    // Requires a gap of 4 to the recorded discs before it samples the track field. plan.field must
    // be set, because it is dereferenced here.
    bool free(double x, double y, double r) const {
        for (const Placed& p : placed_)
            if (std::hypot(p.x - x, p.y - y) < p.r + r + 4)
                return false;
        // k = 0 tests the centre and k = 1 to 8 test rim points 45 degrees apart, because a disc
        // with a clear centre can still reach into a groove.
        for (int k = 0; k <= 8; ++k) {
            double px = x, py = y;
            if (k > 0)
                px += r * std::cos(k * M_PI / 4), py += r * std::sin(k * M_PI / 4);
            if (plan_.field->atDesign(px, py) < kGrooveOuterEdge + 6)
                return false;
        }
        return true;
    }
    const SceneryPlan& plan_;
    std::vector<Placed> placed_;
};

using Piece = std::function<void(cairo_t*, double r, Rng&)>;

// One row of a theme's decoration: the radius range in design units, the number to try for at
// density 1, whether a shadow goes underneath, and a function that draws the piece around the
// origin.
struct PieceKind {
    double minR, maxR;
    int count;
    bool shadow;
    Piece draw;
};

// Rows are placed in the order listed, so earlier kinds get free ground first and later ones fill
// what is left. A kind without a case gets an empty list and thus no decoration.
std::vector<PieceKind> piecesFor(const Theme& t) {
    switch (t.kind) {
    case ThemeKind::Jungle:
        return {{18, 30, 10, true, [](cairo_t* cr, double r, Rng& g) { leafCluster(cr, r, g); }},
                {12, 22, 8, true,
                 [](cairo_t* cr, double r, Rng& g) {
                     rock(cr, r, g, rgb255(128, 124, 112), rgb255(84, 140, 52), 0.45);
                 }},
                {6, 10, 14, false, [](cairo_t* cr, double r, Rng& g) { flower(cr, r, g); }},
                {8, 14, 30, false, [](cairo_t* cr, double r, Rng& g) { grassTuft(cr, r, g); }}};
    case ThemeKind::Desert:
        return {{10, 24, 12, true,
                 [](cairo_t* cr, double r, Rng& g) { rock(cr, r, g, rgb255(196, 130, 84), Rgba{}, 0); }},
                {10, 16, 7, true, [](cairo_t* cr, double r, Rng& g) { cactus(cr, r, g); }},
                {10, 18, 10, false, [](cairo_t* cr, double r, Rng& g) { dryShrub(cr, r, g); }},
                {3, 6, 30, true,
                 [](cairo_t* cr, double r, Rng& g) { rock(cr, r, g, rgb255(170, 120, 90), Rgba{}, 0); }}};
    case ThemeKind::Ice:
        return {{14, 26, 10, true,
                 [](cairo_t* cr, double r, Rng& g) {
                     rock(cr, r, g, rgb255(120, 140, 160), rgb255(250, 252, 255), 1.0);
                 }},
                {14, 24, 8, true, [](cairo_t* cr, double r, Rng& g) { pine(cr, r, g); }},
                {6, 11, 14, false, [](cairo_t* cr, double r, Rng& g) { crystal(cr, r, g); }}};
    case ThemeKind::Volcano:
        return {{12, 26, 12, true,
                 [](cairo_t* cr, double r, Rng& g) {
                     rock(cr, r, g, rgb255(58, 50, 50), rgb255(150, 50, 20), 0.35);
                 }},
                {14, 20, 5, true, [](cairo_t* cr, double r, Rng& g) { vent(cr, r, g); }},
                {3, 7, 40, false, [](cairo_t* cr, double r, Rng&) { ember(cr, r); }}};
    case ThemeKind::Ocean:
        return {{12, 20, 8, true, [](cairo_t* cr, double r, Rng& g) { starfish(cr, r, g); }},
                {10, 16, 10, true, [](cairo_t* cr, double r, Rng& g) { shell(cr, r, g); }},
                {22, 34, 8, true, [](cairo_t* cr, double r, Rng& g) { coral(cr, r, g); }},
                {24, 38, 10, false, [](cairo_t* cr, double r, Rng& g) { seaweed(cr, r, g); }},
                {3, 8, 18, false, [](cairo_t* cr, double r, Rng&) { bubble(cr, r); }}};
    case ThemeKind::NightSky:
    case ThemeKind::Locked:
        return {{10, 26, 4, false, [](cairo_t* cr, double r, Rng& g) { planet(cr, r, g); }},
                {2, 4.5, 70, false, [](cairo_t* cr, double r, Rng& g) { starGlint(cr, r, g); }}};
    }
    return {};
}

} // namespace

// What is painted first lies lowest. The blocked list must be complete before the Placer is made,
// since the Placer works on its own copy. plan.field has to cover the same tracks, or pieces could
// land on them.
void drawScenery(Image& background, const Theme& t, const SceneryPlan& plan) {
    Canvas c(background);
    useDesignSpace(c, plan.canvas);
    std::vector<Placed> blocked;
    for (const CurvePointArray* track : plan.tracks) {
        if (track->empty())
            continue;
        const CurvePoint& end = track->back();
        hollow(c, end.position.x, end.position.y, 78, 0.55);
        blocked.push_back(Placed{end.position.x, end.position.y, 80});
        const CurvePoint& start = track->front();
        hollow(c, start.position.x, start.position.y, 60, 0.6);
        blocked.push_back(Placed{start.position.x, start.position.y, 60});
    }
    engine::Vec2 s = plan.shooter;
    ShooterSecondPlace second = shooterSecondPlace(plan.level);
    if (plan.level == 0) {
        // A miniature has no shooter.
    } else if (second.kind == ShooterMove::Slide) {
        // For a slide, value.x and value.y are the x positions of the rail's two ends and the
        // height is the shooter's; for a second spot the same pair is a point.
        slideRail(c, t, second.value.x, second.value.y, s.y);
        // Overlapping discs stand in for the long rail. With a step of 60 and a radius of 75, a
        // point midway between two discs is still blocked up to about 69 above and below.
        for (double x = second.value.x; x <= second.value.y; x += 60)
            blocked.push_back(Placed{x, s.y, 75});
    } else {
        pedestal(c, t, s.x, s.y, 66, true);
        if (second.kind == ShooterMove::SecondSpot) {
            pedestal(c, t, second.value.x, second.value.y, 54, false);
            blocked.push_back(Placed{second.value.x, second.value.y, 75});
        }
    }
    if (plan.level != 0)
        blocked.push_back(Placed{s.x, s.y, 90});

    // The level number sets the seed, so a level repeats its own layout. Miniatures share the seed
    // of level 0 and differ through theme, tracks and density.
    Rng rng(seedFrom("scenery", static_cast<std::uint64_t>(plan.level)));
    Placer placer(plan, blocked);
    for (const PieceKind& kind : piecesFor(t)) {
        // Rounds to the nearest whole number: 14 at density 0.25 is 3.5 and becomes 4. This is an
        // upper limit, as a piece that finds no room is dropped.
        int count = static_cast<int>(kind.count * plan.density + 0.5);
        for (int i = 0; i < count; ++i) {
            double r = rng.uniform(kind.minR, kind.maxR), x, y;
            if (!placer.place(rng, r, &x, &y))
                continue;
            // Comes before the origin moves, since softShadow takes absolute coordinates, and
            // before the piece so that it lies beneath.
            if (kind.shadow)
                softShadow(c, x, y, r * 1.05, r * 0.95, 0.35);
            cairo_save(c);
            cairo_translate(c, x, y);
            kind.draw(c, r, rng);
            cairo_restore(c);
        }
    }
}

} // namespace content
