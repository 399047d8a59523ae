// Cover pictures (atlas gameplay.plist): the begin covers over each track's entrance
// and the cross-section covers over the stretches that run beneath the scene. Sizes
// come from the track library's cover table; a cross-section cover is opaque over its
// whole rectangle, so placed at its table position it hides exactly the curve points
// the level checker proved to lie inside it. Each is drawn in the theme of the levels
// that use it, with tunnel mouths where their tracks pass under its edges.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/Catalog.h"
#include "content/CoverUses.h"
#include "content/Draw.h"
#include "content/Noise.h"
#include "content/Stone.h"
#include "content/Themes.h"
#include "track/LevelCovers.h"

namespace content {
namespace {

// Toward the light (upper left on screen) in the picture's own coordinates when it is
// placed with `rotation`.
void lightFor(double rotation, double* lx, double* ly) {
    double wx = -0.5, wy = 0.55; // design space, y up
    double r = rotation * M_PI / 180, c = std::cos(r), s = std::sin(r);
    double x = c * wx - s * wy, y = s * wx + c * wy;
    *lx = x, *ly = -y;
}

// A dark opening where the track dives under an edge: `at` on the edge, `inward` the
// unit direction into the picture, `halfWidth` half the groove's width.
void tunnelMouth(cairo_t* c, engine::Vec2 at, engine::Vec2 inward, double halfWidth) {
    double a = std::atan2(inward.y, inward.x);
    cairo_save(c);
    cairo_translate(c, at.x, at.y);
    cairo_rotate(c, a);
    // Arch of lighter stone around the opening.
    cairo_arc(c, 0, 0, halfWidth + 6, -M_PI / 2, M_PI / 2);
    cairo_close_path(c);
    setColor(c, Rgba{1, 1, 1, 0.18});
    cairo_fill(c);
    cairo_save(c);
    cairo_scale(c, 0.75, 1);
    cairo_arc(c, 0, 0, halfWidth, -M_PI / 2, M_PI / 2);
    cairo_close_path(c);
    cairo_restore(c);
    cairo_pattern_t* dark = makeLinear(
        0, 0, halfWidth * 0.8, 0, {{0, Rgba{0.02, 0.01, 0.02, 0.95}}, {1, Rgba{0.02, 0.01, 0.02, 0.55}}});
    cairo_set_source(c, dark);
    cairo_fill(c);
    cairo_pattern_destroy(dark);
    cairo_restore(c);
}

// Where a polyline in picture coordinates crosses the edge of the w x h rectangle,
// with the inward direction at each crossing.
struct Crossing {
    engine::Vec2 at, inward;
};

std::vector<Crossing> edgeCrossings(const std::vector<engine::Vec2>& pts, int w, int h) {
    auto inside = [&](engine::Vec2 p) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; };
    std::vector<Crossing> out;
    for (size_t i = 1; i < pts.size(); ++i) {
        bool a = inside(pts[i - 1]), b = inside(pts[i]);
        if (a == b)
            continue;
        engine::Vec2 q = a ? pts[i - 1] : pts[i]; // the point inside
        engine::Vec2 at{std::clamp(q.x, 0.0f, static_cast<float>(w)),
                        std::clamp(q.y, 0.0f, static_cast<float>(h))};
        // Snap to the nearest edge and point straight into the picture from it.
        float dl = at.x, dr = w - at.x, dt = at.y, db = h - at.y, m = std::min({dl, dr, dt, db});
        engine::Vec2 inward = m == dl   ? engine::Vec2{1, 0}
                              : m == dr ? engine::Vec2{-1, 0}
                              : m == dt ? engine::Vec2{0, 1}
                                        : engine::Vec2{0, -1};
        if (m == dl)
            at.x = 0;
        else if (m == dr)
            at.x = static_cast<float>(w);
        else if (m == dt)
            at.y = 0;
        else
            at.y = static_cast<float>(h);
        bool near =
            std::any_of(out.begin(), out.end(), [&](const Crossing& c) { return c.at.distance(at) < 12; });
        if (!near)
            out.push_back(Crossing{at, inward});
    }
    return out;
}

// The theme of the levels a picture stands in; plain grey stone when they span themes.
const Theme& themeFor(const std::string& name, const std::vector<CoverUse>* uses) {
    if (uses && !uses->empty()) {
        int first = themeOfLevelNumber(uses->front().level).number;
        bool mixed = std::any_of(uses->begin(), uses->end(), [first](const CoverUse& u) {
            return themeOfLevelNumber(u.level).number != first;
        });
        return mixed ? theme(7) : theme(first);
    }
    if (name.size() > 2 && name[0] == 't' && std::isdigit(static_cast<unsigned char>(name[1])))
        return theme(name[1] - '0');
    return theme(1);
}

// Theme touches on top of a cross-section cover.
void coverDecoration(cairo_t* c, const Theme& t, int w, int h, Rng& rng) {
    switch (t.kind) {
    case ThemeKind::Jungle:
        for (int i = 0; i < 5; ++i) {
            double x = rng.uniform(6, w - 6), y = rng.uniform(6, h - 6);
            for (int k = 0; k < 5; ++k) {
                double a = rng.uniform(0, 2 * M_PI), len = rng.uniform(5, 9);
                cairo_move_to(c, x, y);
                cairo_line_to(c, x + len * std::cos(a), y + len * std::sin(a));
            }
            setColor(c, rgb255(60, 140, 50));
            cairo_set_line_width(c, 2);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
        }
        break;
    case ThemeKind::Ice:
        for (int i = 0; i < 6; ++i) {
            circlePath(c, rng.uniform(4, w - 4), rng.uniform(4, h - 4), rng.uniform(3, 8));
            setColor(c, Rgba{1, 1, 1, 0.6});
            cairo_fill(c);
        }
        break;
    case ThemeKind::Ocean:
        for (int i = 0; i < 8; ++i) {
            circlePath(c, rng.uniform(4, w - 4), rng.uniform(4, h - 4), rng.uniform(1.5, 3.5));
            setColor(c, rng.uniform() < 0.5 ? rgb255(250, 150, 150) : rgb255(240, 230, 200));
            cairo_fill(c);
        }
        break;
    case ThemeKind::NightSky:
    case ThemeKind::Locked:
        for (int i = 0; i < 10; ++i) {
            starPath(c, rng.uniform(4, w - 4), rng.uniform(4, h - 4), 4, rng.uniform(2, 4), 0.7, 0);
            setColor(c, Rgba{1, 0.95, 0.7, 0.9});
            cairo_fill(c);
        }
        break;
    default:
        break;
    }
}

Image crossSectionCover(const CoverPicture& picture, const std::vector<CoverUse>* uses) {
    const Theme& t = themeFor(picture.name, uses);
    int w = picture.width, h = picture.height;
    double lx, ly;
    lightFor(uses && !uses->empty() ? uses->front().rotation : 0, &lx, &ly);
    // Opaque to the very edge: the whole rectangle hides what lies under it.
    auto outline = [w, h](double x, double y) { return -std::min({x, y, w - x, h - y}); };
    Image img = litStone(w, h, t, outline, lx, ly, static_cast<std::uint32_t>(seedFrom(picture.name)));
    Canvas c(img);
    Rng rng(seedFrom(picture.name, 1));
    coverDecoration(c, t, w, h, rng);
    // Tunnel mouths where the tracks dive under the edges. A picture placed in several
    // levels shows only the mouths every placement has, so no mouth opens onto bare ground.
    double half = 31.0 / kCrossSectionCoverScale + 2;
    std::vector<std::vector<Crossing>> perUse;
    if (uses) {
        for (const CoverUse& use : *uses) {
            std::vector<engine::Vec2> pts;
            for (const CurvePoint& p : use.stretch)
                pts.push_back(pictureCoordinates(use, w, h, p.position));
            perUse.push_back(edgeCrossings(pts, w, h));
        }
    }
    if (!perUse.empty()) {
        for (const Crossing& x : perUse.front()) {
            bool everywhere =
                std::all_of(perUse.begin() + 1, perUse.end(), [&](const std::vector<Crossing>& other) {
                    return std::any_of(other.begin(), other.end(),
                                       [&](const Crossing& o) { return o.at.distance(x.at) < 14; });
                });
            if (everywhere)
                tunnelMouth(c, x.at, x.inward, half);
        }
    }
    return img;
}

// A begin cover: a mound over the track's entrance with a dark mouth on the side the
// balls roll out of.
Image beginCoverPicture(const CoverPicture& picture, const std::vector<CoverUse>* uses) {
    const Theme& t = themeFor(picture.name, uses);
    int w = picture.width, h = picture.height;
    double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0 - 3;
    // The way out, in picture coordinates, from the first placement's track.
    engine::Vec2 exit{0, 1};
    engine::Vec2 start{static_cast<float>(cx), static_cast<float>(cy)};
    if (uses && !uses->empty() && uses->front().stretch.size() > 20) {
        const CoverUse& u = uses->front();
        engine::Vec2 a = pictureCoordinates(u, w, h, u.stretch[0].position);
        engine::Vec2 b = pictureCoordinates(u, w, h, u.stretch[20].position);
        exit = (b - a).normalized();
        start = a;
    }
    std::uint32_t seed = static_cast<std::uint32_t>(seedFrom(picture.name));
    auto outline = [=](double x, double y) {
        double dx = x - cx, dy = y - cy;
        double a = std::atan2(dy, dx);
        double r = radius * (0.93 + 0.07 * noise2(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, seed));
        return std::sqrt(dx * dx + dy * dy) - r;
    };
    Image img = litStone(w, h, t, outline, -0.35, -0.45, seed);
    Canvas c(img);
    // The entrance: a dark hollow from the track's first point out to the rim, darkest
    // deep inside, so the balls come out of the shadow.
    double ex = start.x + exit.x * radius * 0.5, ey = start.y + exit.y * radius * 0.5;
    double a = std::atan2(exit.y, exit.x);
    cairo_save(c);
    circlePath(c, cx, cy, radius * 0.97);
    cairo_clip(c);
    cairo_translate(c, ex, ey);
    cairo_rotate(c, a);
    ellipsePath(c, 6, 0, radius * 0.62, 22);
    cairo_pattern_t* dark = makeLinear(-radius * 0.55, 0, radius * 0.7, 0,
                                       {{0, Rgba{0.02, 0.01, 0.03, 0.2}},
                                        {0.35, Rgba{0.02, 0.01, 0.03, 0.96}},
                                        {1, Rgba{0.02, 0.01, 0.03, 0.6}}});
    cairo_set_source(c, dark);
    cairo_fill(c);
    cairo_pattern_destroy(dark);
    cairo_restore(c);
    // Theme touches: a glowing portal in the night sky, lava light in the volcano.
    if (t.kind == ThemeKind::NightSky) {
        circlePath(c, cx, cy, radius * 0.55);
        setColor(c, Rgba{0.7, 0.6, 1, 0.7});
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
    } else if (t.kind == ThemeKind::Volcano) {
        circlePath(c, cx, cy, radius * 0.92);
        setColor(c, Rgba{1, 0.45, 0.1, 0.55});
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
    } else if (t.kind == ThemeKind::Jungle) {
        Rng rng(seed);
        for (int i = 0; i < 6; ++i) {
            double la = rng.uniform(0, 2 * M_PI), lr = radius * rng.uniform(0.5, 0.85);
            ellipsePath(c, cx + lr * std::cos(la), cy + lr * std::sin(la), 7, 3.5);
            setColor(c, rgb255(70, 150, 50));
            cairo_fill(c);
        }
    } else if (t.kind == ThemeKind::Ice) {
        ellipsePath(c, cx - radius * 0.2, cy - radius * 0.3, radius * 0.55, radius * 0.35);
        setColor(c, Rgba{1, 1, 1, 0.55});
        cairo_fill(c);
    }
    return img;
}

} // namespace

void addCoverPictures(Catalog& c) {
    for (const CoverPicture& picture : coverPictures()) {
        std::string name = picture.name;
        bool begin = name.find("begin") != std::string::npos;
        c.frame(kAtlasGameplay, name, [picture, begin, name] {
            auto it = coverUses().find(name);
            const std::vector<CoverUse>* uses = it == coverUses().end() ? nullptr : &it->second;
            return begin ? beginCoverPicture(picture, uses) : crossSectionCover(picture, uses);
        });
    }
}

} // namespace content
