// Look: ball colours and marks, power-up symbols, and the sphere shader.
#include "content/Look.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/Draw.h"

namespace content {

// Holds the ball and power tables, measures mark shapes as signed distances, draws power symbols
// with Cairo and shades spheres pixel by pixel. The tables are function statics, so the references
// handed out by the lookups stay valid while the program runs. A symbol with an outline passes
// through symbolShapes twice, first with a SymbolPen that widens its shapes and then with one that
// inks them, and the Cairo context carries the current path between the steps. renderSphere stands
// apart from this: it asks two callbacks for the paint at a sample and works out light, rim shade
// and highlights itself.
const std::array<BallColor, kBallPalette.size()>& ballColors() {
    static const std::array<BallColor, kBallPalette.size()> kColors = [] {
        const auto rgb = [](PaletteRgb c) { return rgb255(c.r, c.g, c.b); };
        std::array<BallColor, kBallPalette.size()> colors{};
        for (std::size_t i = 0; i < kBallPalette.size(); ++i) {
            const BallPaint& paint = kBallPalette[i];
            colors[i] = {&paint, rgb(paint.base), rgb(paint.markFill), rgb(paint.markEdge)};
        }
        return colors;
    }();
    return kColors;
}

// Searches by the palette's type number, not by index, so the rows may stand in any order. A type
// without a row throws instead of returning a default colour.
const BallColor& ballColor(int type) {
    for (const BallColor& c : ballColors())
        if (c.type() == type)
            return c;
    throw std::out_of_range("no ball colour " + std::to_string(type));
}

namespace {

double length2(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Rounded box with half sizes hx and hy and corner radius r. The box is shrunk by r, measured, and
// grown back by subtracting r. For the Square mark at (1, 0), qx is 0.5 and qy is -0.5, which
// gives 0.5 - 0.12 = 0.38, just the gap from the side at 0.62. Inside, the min term takes over and
// the centre gives -0.62.
double boxDistance(double x, double y, double hx, double hy, double r) {
    double qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
    return length2(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// Equilateral triangle, point up, with half side r and its centre at the origin. Mirroring x and
// then folding across the slanted side leaves one edge to measure. At the origin the result is -r
// / sqrt(3), the distance to the nearest side.
double triangleDistance(double x, double y, double r) {
    const double k = std::sqrt(3.0);
    x = std::abs(x) - r;
    y = y + r / k;
    if (x + k * y > 0) {
        double nx = (x - k * y) / 2, ny = (-k * x - y) / 2;
        x = nx, y = ny;
    }
    // Moves x to the nearest point of the edge, which spans -2r to 0 here. Without the clamp,
    // points beyond a corner would be measured to the endless line.
    x -= std::clamp(x, -2 * r, 0.0);
    return -length2(x, y) * (y < 0 ? -1 : 1);
}

// The heart stands with its tip at the origin and its lobes toward +y. Mirroring x leaves one
// half: where x + y > 1 the nearest outline is the lobe's circle around (0.25, 0.75), elsewhere it
// is the notch at (0, 1) or the straight diagonal side, whichever is closer.
double heartDistance(double x, double y) {
    x = std::abs(x);
    auto dot2 = [](double a, double b) { return a * a + b * b; };
    if (y + x > 1.0)
        return std::sqrt(dot2(x - 0.25, y - 0.75)) - std::sqrt(2.0) / 4.0;
    double m = 0.5 * std::max(x + y, 0.0);
    return std::sqrt(std::min(dot2(x, y - 1.0), dot2(x - m, y - m))) * (x - y < 0 ? -1 : 1);
}

// Five-pointed star, one point toward +y, with outer radius r and inner corners at r * rf. Two
// reflections and the mirrored x fold the ten half points onto one edge, so a single segment is
// measured.
double star5Distance(double x, double y, double r, double rf) {
    const double k1x = 0.809016994375, k1y = -0.587785252292;
    const double k2x = -k1x, k2y = k1y;
    x = std::abs(x);
    double d1 = std::max(k1x * x + k1y * y, 0.0);
    x -= 2 * d1 * k1x, y -= 2 * d1 * k1y;
    double d2 = std::max(k2x * x + k2y * y, 0.0);
    x -= 2 * d2 * k2x, y -= 2 * d2 * k2y;
    x = std::abs(x);
    y -= r;
    double bax = rf * -k1y - 0, bay = rf * k1x - 1;
    // h runs from 0 at the tip to r at the inner corner, because the edge vector was built for a
    // star of radius 1.
    double h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0, r);
    return length2(x - bax * h, y - bay * h) * ((y * bax - x * bay) < 0 ? -1 : 1);
}

} // namespace

// Shifts and scales each shape so that it sits well within the unit disc. A mark outside the
// listed cases yields 1, which reads as outside everywhere.
double markDistance(Mark mark, double x, double y) {
    switch (mark) {
    case Mark::Ring:
        // A band 0.24 to each side of radius 0.66, so the ring covers radii 0.42 to 0.90.
        return std::abs(length2(x, y) - 0.66) - 0.24;
    case Mark::Triangle:
        return triangleDistance(x, y + 0.12, 0.82);
    case Mark::Heart:
        // The point is divided by 1.05 to enlarge the heart, and the result is multiplied by the
        // same factor so that it remains a distance in mark units.
        return heartDistance(x / 1.05, (y + 0.62) / 1.05) * 1.05;
    case Mark::Square:
        return boxDistance(x, y, 0.62, 0.62, 0.12);
    case Mark::Star:
        return star5Distance(x, y + 0.08, 0.98, 0.45);
    case Mark::Cross:
        // The smaller of two distances joins the shapes: a point inside either bar is inside the
        // cross.
        return std::min(boxDistance(x, y, 0.84, 0.26, 0.06), boxDistance(x, y, 0.26, 0.84, 0.06));
    case Mark::Crescent: {
        double outer = length2(x, y) - 0.82;
        double inner = length2(x - 0.42, y - 0.22) - 0.66;
        // Cuts the inner disc out of the outer one. At (0.42, 0.22), the middle of the cut, outer
        // is about -0.35 but -inner is 0.66, so the point counts as outside.
        return std::max(outer, -inner);
    }
    }
    return 1;
}

// Rows must follow the order of the Power enumerators, because powerInfo finds them by position
// and does not compare the power field.
const std::array<PowerInfo, 10>& powers() {
    static const std::array<PowerInfo, 10> kPowers{{
        {Power::Pause, "pause", "Pause", rgb255(62, 126, 147), rgb255(20, 62, 80)},
        {Power::Bomb, "bomb", "Bomb", rgb255(40, 40, 46), rgb255(20, 20, 24)},
        {Power::Backward, "backward", "Backward", rgb255(6, 121, 106), rgb255(0, 70, 60)},
        {Power::MatchAll, "matchall", "Match-all", rgb255(242, 184, 115), rgb255(140, 70, 10)},
        {Power::Dye, "dye", "Dye", rgb255(140, 21, 106), rgb255(110, 10, 80)},
        {Power::Lightning, "lightning", "Lightning", rgb255(9, 54, 96), rgb255(10, 50, 100)},
        {Power::SameColor, "samecolor", "Same colour", rgb255(81, 131, 20), rgb255(50, 90, 10)},
        {Power::SlowDown, "slowdown", "Slow-down", rgb255(122, 25, 20), rgb255(110, 20, 14)},
        {Power::Aim, "aim", "Aim line", rgb255(100, 100, 100), rgb255(60, 60, 66)},
        {Power::Arrow, "arrow", "Arrow", rgb255(246, 231, 150), rgb255(120, 90, 10)},
    }};
    // Arrow is 11 and Pause is 2, so ten rows are required. The check covers the number of rows,
    // not their order.
    static_assert(kPowers.size() == static_cast<int>(Power::Arrow) - static_cast<int>(Power::Pause) + 1,
                  "a row for each power");
    return kPowers;
}

// Pause has the value 2 and sits in row 0, hence the shift: Dye is 6 and lands on row 4. The index
// is unchecked, so p must be one of the enumerators.
const PowerInfo& powerInfo(Power p) {
    return powers()[static_cast<size_t>(static_cast<int>(p) - 2)];
}

namespace {

// Each symbol is a few fills and strokes; the outline pass draws the same shapes wider.
class SymbolPen {
  public:
    SymbolPen(cairo_t* cr, const Rgba& ink, const Rgba& outline, double outlineWidth, bool outlinePass)
        : cr_(cr), ink_(ink), outline_(outline), extra_(outlineWidth), outlinePass_(outlinePass) {}
    void fill() {
        if (outlinePass_) {
            setColor(cr_, outline_);
            // Half of a stroke falls inside the path, so twice the width leaves extra_ showing
            // beyond the edge. The stroke must preserve the path because the fill after it needs
            // the same one.
            cairo_set_line_width(cr_, 2 * extra_);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr_);
            cairo_fill(cr_);
        } else {
            setColor(cr_, ink_);
            cairo_fill(cr_);
        }
    }
    // The outline pass adds extra_ on both sides: a 0.12 line with a 0.05 outline is drawn 0.22
    // wide. The path is used up, so the next shape starts fresh.
    void stroke(double width) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        setColor(cr_, outlinePass_ ? outline_ : ink_);
        cairo_set_line_width(cr_, outlinePass_ ? width + 2 * extra_ : width);
        cairo_stroke(cr_);
    }
    cairo_t* cr() const { return cr_; }

  private:
    cairo_t* cr_;
    Rgba ink_, outline_;
    double extra_;
    bool outlinePass_;
};

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (auto [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// Runs the same way in both passes and leaves colour and width to the pen. SlowDown is the
// exception to the rule that shapes are consumed here, since it returns with a path still open.
void symbolShapes(SymbolPen& pen, Power p) {
    cairo_t* cr = pen.cr();
    switch (p) {
    case Power::Pause:
        roundedRectPath(cr, -0.6, -0.72, 0.42, 1.44, 0.12);
        pen.fill();
        roundedRectPath(cr, 0.18, -0.72, 0.42, 1.44, 0.12);
        pen.fill();
        break;
    case Power::Bomb:
        circlePath(cr, -0.12, 0.2, 0.62);
        pen.fill();
        cairo_save(cr);
        cairo_translate(cr, 0.3, -0.26);
        cairo_rotate(cr, M_PI / 4);
        roundedRectPath(cr, -0.2, -0.16, 0.4, 0.32, 0.05);
        // The path keeps its turned position after the restore, as Cairo's saved state does not
        // include the path. Only the bomb's cap is rotated.
        cairo_restore(cr);
        pen.fill();
        cairo_move_to(cr, 0.36, -0.36);
        cairo_curve_to(cr, 0.45, -0.7, 0.7, -0.65, 0.72, -0.86);
        pen.stroke(0.12);
        starPath(cr, 0.74, -0.88, 6, 0.28, 0.1);
        pen.fill();
        break;
    case Power::Backward:
        polygon(cr, {{-0.9, 0}, {-0.05, -0.6}, {-0.05, 0.6}});
        pen.fill();
        polygon(cr, {{-0.1, 0}, {0.75, -0.6}, {0.75, 0.6}});
        pen.fill();
        break;
    case Power::MatchAll:
        starPath(cr, 0, 0.05, 5, 0.95, 0.42);
        pen.fill();
        break;
    case Power::Dye:
        cairo_move_to(cr, 0, -0.92);
        cairo_curve_to(cr, 0.25, -0.5, 0.62, -0.12, 0.62, 0.3);
        // With y pointing down, the angles 0 to pi sweep through the bottom, which closes the
        // drop's round belly from right to left.
        cairo_arc(cr, 0, 0.3, 0.62, 0, M_PI);
        cairo_curve_to(cr, -0.62, -0.12, -0.25, -0.5, 0, -0.92);
        cairo_close_path(cr);
        pen.fill();
        circlePath(cr, 0.72, 0.72, 0.14);
        pen.fill();
        circlePath(cr, -0.78, -0.4, 0.1);
        pen.fill();
        break;
    case Power::Lightning:
        polygon(cr, {{0.28, -0.95}, {-0.5, 0.12}, {-0.04, 0.12}, {-0.3, 0.95}, {0.52, -0.18}, {0.06, -0.18}});
        pen.fill();
        break;
    case Power::SameColor:
        circlePath(cr, 0, -0.42, 0.34);
        pen.fill();
        circlePath(cr, -0.44, 0.36, 0.34);
        pen.fill();
        circlePath(cr, 0.44, 0.36, 0.34);
        pen.fill();
        break;
    case Power::SlowDown:
        // A snail: spiral shell over a flat foot, head and feelers to the left.
        cairo_move_to(cr, -0.9, 0.62);
        cairo_line_to(cr, 0.82, 0.62);
        cairo_curve_to(cr, 0.9, 0.62, 0.9, 0.4, 0.7, 0.4);
        cairo_line_to(cr, -0.62, 0.4);
        cairo_curve_to(cr, -0.72, 0.1, -0.95, 0.1, -0.95, 0.4);
        cairo_close_path(cr);
        pen.fill();
        cairo_move_to(cr, -0.78, 0.18);
        cairo_line_to(cr, -0.92, -0.3);
        pen.stroke(0.09);
        cairo_move_to(cr, -0.68, 0.18);
        cairo_line_to(cr, -0.62, -0.32);
        pen.stroke(0.09);
        circlePath(cr, 0.12, -0.02, 0.56);
        pen.fill();
        // The shell's spiral stays as the current path; drawPowerSymbol strokes it.
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            // Starts straight above the shell's centre at radius 0.48 and winds inward 1.6 turns
            // to radius 0.04. Half of the 0.1 stroke brings the outermost reach to 0.53, still
            // inside the 0.56 shell.
            double t = i / 60.0, a = -M_PI / 2 + t * 3.2 * M_PI, r = 0.44 * (1 - t) + 0.04;
            double x = 0.12 + r * std::cos(a), y = -0.02 + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        break;
    case Power::Aim:
        circlePath(cr, 0, 0, 0.6);
        pen.stroke(0.15);
        for (int k = 0; k < 4; ++k) {
            double c = std::cos(k * M_PI / 2), s = std::sin(k * M_PI / 2);
            cairo_move_to(cr, 0.32 * c, 0.32 * s);
            cairo_line_to(cr, 0.95 * c, 0.95 * s);
            pen.stroke(0.15);
        }
        circlePath(cr, 0, 0, 0.12);
        pen.fill();
        break;
    case Power::Arrow:
        polygon(cr, {{0, -0.95},
                     {0.58, -0.2},
                     {0.17, -0.2},
                     {0.17, 0.62},
                     {0.42, 0.95},
                     {0, 0.78},
                     {-0.42, 0.95},
                     {-0.17, 0.62},
                     {-0.17, -0.2},
                     {-0.58, -0.2}});
        pen.fill();
        break;
    }
}

} // namespace

void drawPowerSymbol(cairo_t* cr, Power p, const Rgba& ink, const Rgba& outline, double outlineWidth) {
    cairo_save(cr);
    // The whole outline pass comes before any ink, so the border of a later part cannot cover the
    // ink of an earlier one.
    if (outlineWidth > 0) {
        SymbolPen outlinePen(cr, ink, outline, outlineWidth, true);
        symbolShapes(outlinePen, p);
        // Drops the spiral that the first pass leaves behind for SlowDown; otherwise the first
        // shape of the next pass would be filled together with it.
        cairo_new_path(cr);
    }
    SymbolPen pen(cr, ink, outline, outlineWidth, false);
    symbolShapes(pen, p);
    // The spiral lies on a shell already filled with ink, so it needs another colour: the
    // outline's if there is one, else a darkened ink at full alpha.
    if (p == Power::SlowDown) {
        // The shell's spiral, left as a path by symbolShapes.
        setColor(cr, outlineWidth > 0 ? outline : withAlpha(darken(ink, 0.6), 1));
        cairo_set_line_width(cr, 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // cairo_restore does not bring back the old path, so it is cleared here and the caller gets an
    // empty one.
    cairo_new_path(cr);
    cairo_restore(cr);
}

Image renderSphere(int w, int h, double cx, double cy, const SphereLook& look,
                   const std::function<Rgba(const Vec3&)>& surface,
                   const std::function<Vec3(const Vec3&)>& toSurface) {
    Image img(w, h);
    const double R = look.radius;
    // The light and the half vector H are brought to unit length, so look.light may have any
    // length but zero. H lies midway between the light and the viewer on +z, and highlights peak
    // where the normal meets it.
    double ll =
        std::sqrt(look.light.x * look.light.x + look.light.y * look.light.y + look.light.z * look.light.z);
    Vec3 L{look.light.x / ll, look.light.y / ll, look.light.z / ll};
    Vec3 H{L.x, L.y, L.z + 1};
    double hl = std::sqrt(H.x * H.x + H.y * H.y + H.z * H.z);
    H = Vec3{H.x / hl, H.y / hl, H.z / hl};
    constexpr int kSub = 3;
    for (int py = 0; py < h; ++py) {
        std::uint32_t* row = img.row(py);
        for (int px = 0; px < w; ++px) {
            double dx = px + 0.5 - cx, dy = cy - (py + 0.5);
            double dist = std::sqrt(dx * dx + dy * dy);
            // A one-pixel ramp softens the rim. With R = 27, a pixel centre at distance 26.5 is
            // fully covered, one at 27 half and one at 27.5 not at all. Uncovered pixels are
            // skipped without calling the callbacks.
            double coverage = std::clamp(R + 0.5 - dist, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            double sr = 0, sg = 0, sb = 0;
            int count = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at 1/6, 1/2 and 5/6 of the pixel in both directions, in units of
                    // the radius and with y turned upward.
                    double x = (px + (sx + 0.5) / kSub - cx) / R, y = (cy - (py + (sy + 0.5) / kSub)) / R;
                    double rr = x * x + y * y;
                    if (rr > 0.998) {
                        // Edge samples outside the disc are taken just inside it.
                        double k = std::sqrt(0.998 / rr);
                        x *= k, y *= k, rr = 0.998;
                    }
                    // The limit on rr keeps this root real and z at about 0.045 or more, so
                    // directions passed on are unit vectors facing the viewer.
                    double z = std::sqrt(1 - rr);
                    Vec3 n{x, y, z};
                    // Only the paint lookup uses the ball's own frame. Lighting below uses the
                    // view normal n, so the highlight stays in place while the pattern turns.
                    Rgba paint = surface(toSurface(n));
                    double ndl = n.x * L.x + n.y * L.y + n.z * L.z;
                    double diffuse = std::max(0.0, ndl);
                    // Darkens toward the rim: 1 in the middle, about 0.62 at the outermost
                    // samples.
                    double rim = 0.5 + 0.5 * std::pow(z, 0.45);
                    double r, g, b;
                    if (look.metallic) {
                        // Reflected sky above, darker ground below, like polished metal.
                        double ry = 2 * z * n.y;
                        // ry is the height of the mirrored view ray, from -1 to 1, so env runs
                        // from 0.35 for the ground to 1 for the sky.
                        double env = 0.35 + 0.65 * std::clamp(0.5 + 0.5 * ry, 0.0, 1.0);
                        double k = (look.ambient + (1 - look.ambient) * diffuse) * 0.55 + env * 0.55;
                        r = paint.r * k, g = paint.g * k, b = paint.b * k;
                    } else {
                        double k = look.ambient + (1 - look.ambient) * diffuse;
                        r = paint.r * k, g = paint.g * k, b = paint.b * k;
                        // Light scattered through the glass glows on the side away from the light.
                        double glow = 0.3 * std::pow(std::max(0.0, -ndl * 0.7 + 0.3 * (1 - z)), 1.5);
                        r += paint.r * glow, g += paint.g * glow, b += paint.b * glow;
                    }
                    r *= rim, g *= rim, b *= rim;
                    double ndh = std::max(0.0, n.x * H.x + n.y * H.y + n.z * H.z);
                    double shine =
                        look.specular * std::pow(ndh, look.shininess) + look.sheen * std::pow(ndh, 5.0);
                    // Added equally to the three channels and after the rim shade, so highlights
                    // are white whatever the paint and are not dimmed at the edge.
                    r += shine, g += shine, b += shine;
                    sr += r, sg += g, sb += b;
                    ++count;
                }
            // Colour is the mean of all nine samples, the ones pulled in from outside included, so
            // the paint does not darken at the border. Edge softness comes from coverage alone.
            row[px] = packPremultiplied(sr / count, sg / count, sb / count, coverage);
        }
    }
    img.markDirty();
    return img;
}

} // namespace content
