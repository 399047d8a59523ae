// Level and theme selection pictures: the level-grid cards with stars, padlock, grid
// digits and page dots (atlas accessory.plist), and the theme cards, their locked
// looks and the theme titles (atlas themeSelect.plist).
#include <algorithm>
#include <cmath>
#include <string>

#include "content/BallArt.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Ground.h"
#include "content/Noise.h"
#include "content/Scenery.h"
#include "content/Themes.h"
#include "content/Widgets.h"

namespace content {
namespace {

// --- Level grid ----------------------------------------------------------------------
// The game draws cards at scale 1.5, 180 design pixels apart, and puts the level's
// digits at (43, 60) (one digit) or (32, 60) and (51, 60) from the card's lower left.
constexpr int kCardW = 86, kCardH = 100;
// The digits' height is given from the card's lower edge, but the card is painted with y pointing
// down, so 60 from the bottom becomes row 40 from the top.
constexpr double kDigitRow = kCardH - 60;

// The body leaves 3 pixels free at the left, top and right and 5 at the bottom, which gives the
// shadow room inside the picture.
void cardBody(cairo_t* c, bool locked) {
    Rgba base = locked ? rgb255(86, 84, 100) : rgb255(70, 100, 200);
    buttonBody(c, 3, 3, kCardW - 6, kCardH - 8, 16, base, locked);
}

// `stars` runs from 0 to 3. The card is painted on a picture of its own first, because the shadow
// is made from the finished shape and has to lie beneath it.
Image levelCard(int stars) {
    Image shape(kCardW, kCardH);
    {
        Canvas c(shape);
        cardBody(c, false);
        // The window the digits sit in.
        roundedRectPath(c, 14, kDigitRow - 20, kCardW - 28, 40, 10);
        fillLinear(c, 0, kDigitRow - 20, 0, kDigitRow + 20,
                   {{0, rgb255(14, 20, 60)}, {1, rgb255(40, 56, 120)}});
        // The border strokes the same rounded path that was just filled, so the fill must leave
        // the path in place.
        setColor(c, rgb255(250, 210, 110));
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
        for (int i = 0; i < 3; ++i) {
            // The flag marks a star that has not been earned: with `stars` 2, the first two are
            // lit and the third is not.
            Image star = goldStar(22, i >= stars);
            paintImage(c, star, 12 + i * 21, kCardH - 33);
        }
    }
    Image img(kCardW, kCardH);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, 3, 3, Rgba{0, 0, 0, 0.5});
    paintImage(c, shape, 0, 0);
    return img;
}

Image lockedCard() {
    Image shape(kCardW, kCardH);
    {
        Canvas c(shape);
        cardBody(c, true);
        cairo_save(c);
        // The icon call takes no position or size, so the transform supplies both: the card's
        // centre raised by 2 pixels, at 22 pixels per icon unit.
        cairo_translate(c, kCardW / 2.0, kCardH / 2.0 - 2);
        cairo_scale(c, 22, 22);
        drawUiIcon(c, UiIcon::Lock, rgb255(250, 206, 90), Rgba{0.25, 0.15, 0, 0.9}, 0.1);
        cairo_restore(c);
    }
    Image img(kCardW, kCardH);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, 3, 3, Rgba{0, 0, 0, 0.5});
    paintImage(c, shape, 0, 0);
    return img;
}

Image gridDigit(int d) {
    Image img(22, 32);
    Canvas c(img);
    TextStyle s = bodyStyle(29);
    s.top = rgb255(255, 255, 255);
    s.bottom = rgb255(255, 220, 120);
    s.outline = rgb255(10, 14, 50);
    s.outlineWidth = 2;
    // The size is fitted after the outline is set, so the digit is measured in its final style and
    // kept within the picture's 22 pixels of width.
    s.size = fitSize(std::to_string(d), s, 22);
    drawTextCentered(c, std::to_string(d), s, 11, 16);
    return img;
}

Image pageDot(bool current) {
    int size = current ? 24 : 20;
    Image img(size, size);
    Canvas c(img);
    double r = size / 2.0;
    if (current) {
        circlePath(c, r, r, r);
        // The glow fades to zero alpha exactly at the radius of 12, the edge of the picture, so no
        // rim shows.
        fillRadial(c, r, r, 0, r, r, r,
                   {{0, Rgba{1, 1, 1, 1}}, {0.45, Rgba{1, 1, 0.9, 0.95}}, {1, Rgba{1, 0.9, 0.5, 0}}});
    } else {
        // A radius of 7 in a picture of 20 leaves a margin for the stroke. The gradient starts 2
        // pixels up and left of the centre, which makes the dot look like a lit bead.
        circlePath(c, r, r, r - 3);
        fillRadial(c, r - 2, r - 2, 0, r, r, r - 3, {{0, rgb255(170, 170, 186)}, {1, rgb255(80, 80, 96)}});
        setColor(c, Rgba{0, 0, 0, 0.5});
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    }
    return img;
}

// --- Theme cards ---------------------------------------------------------------------
// Drawn at scale 1.6 centred on the screen between the title and the page dots.
constexpr int kThemeW = 320, kThemeH = 236;
// The window has the 16:9 shape of the 1280 by 720 design space, so the miniature shrinks evenly
// by 1280 / 288 = 4.44 both ways. Changing one side alone would distort it.
constexpr int kWindowW = 288, kWindowH = 162;

// An inward spiral in design space, sampled like a real track.
CurvePointArray miniatureTrack() {
    CurvePointArray pts;
    double a = 0, turns = 1.7;
    engine::Vec2 last;
    // The loop ends through `t > 1`, after about 21400 steps (1.7 turns is 10.68 radians, at
    // 0.0005 each). The count is only an upper bound.
    for (int i = 0; i < 200000; ++i) {
        double t = a / (turns * 2 * M_PI);
        if (t > 1)
            break;
        // The radius shrinks from 300 to 114 over the 1.7 turns. With x stretched by 1.55, the
        // track starts at (1105, 360) and winds inward around the screen centre.
        double r = 300 * (1 - 0.62 * t);
        engine::Vec2 p{static_cast<float>(640 + 1.55 * r * std::cos(a)),
                       static_cast<float>(360 + r * std::sin(a))};
        // Steps are under a quarter of a unit long, so keeping a point only once it is 2 units
        // from the last kept one gives nearly even spacing. The ball placement in `miniature`
        // counts on this. The empty test comes first because `last` has no meaning before the
        // first point.
        if (pts.empty() || p.distance(last) >= 2) {
            CurvePoint cp;
            cp.position = p;
            pts.push_back(cp);
            last = p;
        }
        a += 0.0005;
    }
    return pts;
}

// Paints the theme's ground, its scenery and then the balls, each over the one before. The field
// and the plan are given pointers to the local track, so it has to stay alive and unchanged until
// the scenery is drawn.
Image miniature(const Theme& t) {
    GroundCanvas canvas;
    canvas.width = kWindowW;
    canvas.height = kWindowH;
    canvas.scaleX = 1280.0 / kWindowW;
    canvas.scaleY = 720.0 / kWindowH;
    CurvePointArray track = miniatureTrack();
    TrackField field(canvas, {&track}, kTrackFieldReach);
    Image img = renderGround(
        t, canvas, field,
        static_cast<std::uint32_t>(seedFrom("theme card", static_cast<std::uint64_t>(t.number))));
    SceneryPlan plan;
    plan.canvas = canvas;
    plan.tracks = {&track};
    plan.field = &field;
    plan.density = 0.6;
    drawScenery(img, t, plan);
    // A short chain of balls on the track.
    Canvas c(img);
    useDesignSpace(c, canvas);
    for (int k = 0; k < 14; ++k) {
        // Points are about 2 units apart, so 28 of them make roughly 56 units, twice the 28 that
        // centres a ball picture, and neighbouring balls just touch. The chain starts 200 points
        // in and would stop early on a shorter track.
        size_t i = 200 + static_cast<size_t>(k) * 28;
        if (i >= track.size())
            break;
        // Integer arithmetic that mixes the colours without an obvious cycle: k from 0 to 6 gives
        // 0, 5, 3, 2, 0, 5, 4. The palette needs at least seven entries.
        const BallColor& color = ballColors()[static_cast<size_t>((k * 5 + k / 3) % 7)];
        Image ball = rollingBallPicture(color, (k * 17) % 120);
        cairo_save(c);
        cairo_translate(c, track[i].position.x, track[i].position.y);
        // Design space has y pointing up, so the axis is flipped back to keep the ball picture
        // upright.
        cairo_scale(c, 1, -1);
        paintImage(c, ball, -28, -28);
        cairo_restore(c);
    }
    return img;
}

// Two separate conditions meet here. The theme's kind decides between a miniature and a question
// mark, and also the caption, while `locked` greys the finished card and adds the padlock. A theme
// of either kind can be drawn both ways.
Image themeCard(const Theme& t, bool locked) {
    Image shape(kThemeW, kThemeH);
    {
        Canvas c(shape);
        roundedRectPath(c, 6, 6, kThemeW - 12, kThemeH - 14, 24);
        fillLinear(c, 0, 6, 0, kThemeH, {{0, lighten(t.stone, 0.2)}, {1, darken(t.stone, 0.45)}});
        setColor(c, locked ? rgb255(150, 150, 160) : rgb255(250, 206, 100));
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
        double wx = (kThemeW - kWindowW) / 2.0, wy = 16;
        cairo_save(c);
        roundedRectPath(c, wx, wy, kWindowW, kWindowH, 14);
        cairo_clip(c);
        if (t.kind == ThemeKind::Locked) {
            setColor(c, rgb255(40, 40, 56));
            cairo_paint(c);
            TextStyle q = titleStyle(110);
            q.top = rgb255(200, 200, 220);
            q.bottom = rgb255(120, 120, 150);
            q.outline = rgb255(20, 20, 30);
            drawTextCentered(c, "?", q, kThemeW / 2.0, wy + kWindowH / 2.0);
        } else {
            paintImage(c, miniature(t), wx, wy);
        }
        cairo_restore(c);
        // Clipping used up the window path, so it is built again for the frame. The clip is lifted
        // first, as it would cut off the outer half of the stroke.
        roundedRectPath(c, wx, wy, kWindowW, kWindowH, 14);
        setColor(c, Rgba{0, 0, 0, 0.6});
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        // Twelve levels to a theme: theme 1 reads "LEVELS 1-12" and theme 2 "LEVELS 13-24".
        std::string caption = t.kind == ThemeKind::Locked ? "MORE SOON"
                                                          : "LEVELS " + std::to_string(t.number * 12 - 11) +
                                                                "-" + std::to_string(t.number * 12);
        TextStyle s = titleStyle(26);
        s.size = fitSize(caption, s, kThemeW - 40);
        drawTextCentered(c, caption, s, kThemeW / 2.0, kThemeH - 32);
    }
    if (locked) {
        // Greyed out with a padlock over the window.
        for (int y = 0; y < kThemeH; ++y) {
            std::uint32_t* row = shape.row(y);
            for (int x = 0; x < kThemeW; ++x) {
                std::uint32_t p = row[x];
                std::uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // Weighted brightness cut to 60 percent, in whole numbers: (200, 100, 50) gives
                // 12450 / 100 = 124, then 744 / 10 = 74. The colours are premultiplied by alpha,
                // and since the result never exceeds the largest channel, the pixel stays valid
                // with its alpha unchanged.
                std::uint32_t l = (r * 30 + g * 59 + b * 11) / 100 * 6 / 10;
                row[x] = (a << 24) | (l << 16) | (l << 8) | l;
            }
        }
        // The pixels were changed behind cairo's back, so the surface has to be marked before it
        // is drawn on again. The padlock comes after the greying and so keeps its gold.
        shape.markDirty();
        Canvas c(shape);
        cairo_save(c);
        cairo_translate(c, kThemeW / 2.0, 16 + kWindowH / 2.0);
        cairo_scale(c, 52, 52);
        drawUiIcon(c, UiIcon::Lock, rgb255(250, 206, 90), Rgba{0.2, 0.1, 0, 0.9}, 0.08);
        cairo_restore(c);
    }
    Image img(kThemeW, kThemeH);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, 6, 7, Rgba{0, 0, 0, 0.6});
    paintImage(c, shape, 0, 0);
    return img;
}

// The theme's name in large gold letters between two stars; shown at the top of the
// theme and level screens.
Image themeTitle(const Theme& t) {
    Image img(720, 104);
    Canvas c(img);
    TextStyle s = titleStyle(62);
    s.top = lighten(t.accent, 0.75);
    s.bottom = t.accent;
    // The limit of 580 reserves room for the stars. At full width their centres lie 290 + 36 = 326
    // from the middle and their edges 346, inside the half width of 360.
    s.size = fitSize(t.title, s, 580);
    // Measured after the size is final, so the stars keep the same gap beside a short title as
    // beside a long one.
    double w = inkWidth(t.title, s);
    drawTextCentered(c, t.title, s, 360, 54);
    for (int side : {-1, 1}) {
        Image star = goldStar(40);
        paintImage(c, star, 360 + side * (w / 2 + 36) - 20, 54 - 20);
    }
    return img;
}

} // namespace

// Registers each picture under its atlas and file name together with a function that paints it.
// The screens find the pictures by these names, so a renamed entry must be renamed there too.
void addSelectPictures(Catalog& c) {
    for (int stars = 0; stars <= 3; ++stars)
        c.frame(kAtlasAccessory, "lvlstar" + std::to_string(stars) + ".png",
                [stars] { return levelCard(stars); });
    c.frame(kAtlasAccessory, "levlock.png", lockedCard);
    for (int d = 0; d <= 9; ++d)
        c.frame(kAtlasAccessory, "levdig" + std::to_string(d) + ".png", [d] { return gridDigit(d); });
    c.frame(kAtlasAccessory, "graypoint.png", [] { return pageDot(false); });
    c.frame(kAtlasAccessory, "whitepoint.png", [] { return pageDot(true); });
    for (int k = 1; k <= 7; ++k) {
        // The painters hold a reference to the theme itself, not a copy, so `theme(k)` must return
        // an object that outlives this loop and lasts until they have run.
        const Theme& t = theme(k);
        // Every theme gets both looks, and the choice between open and locked is left to whoever
        // asks for the frame.
        c.frame(kAtlasThemeSelect, "t" + std::to_string(k) + ".png", [&t] { return themeCard(t, false); });
        c.frame(kAtlasThemeSelect, "t" + std::to_string(k) + "locked.png",
                [&t] { return themeCard(t, true); });
        c.frame(kAtlasThemeSelect, "t" + std::to_string(k) + "title.png", [&t] { return themeTitle(t); });
    }
}

} // namespace content
