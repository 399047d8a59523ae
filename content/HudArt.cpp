// Head-up display pictures (atlas gameplay.plist): captions, the progress frame and
// fill, the spinning coin and the three digit sets with their plus signs.
#include <cmath>
#include <string>

#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/HudArt.h"
#include "content/Text.h"

namespace content {
namespace {

TextStyle captionStyle(double size) {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = rgb255(255, 246, 200);
    s.bottom = rgb255(255, 190, 60);
    s.outline = rgb255(70, 34, 6);
    s.outlineWidth = 2.2;
    s.shadow = Rgba{0, 0, 0, 0.6};
    s.shadowDy = 2;
    s.shadowBlur = 3;
    return s;
}

// The level caption sits 20 pixels left of the level number, so it stays narrow.
Image caption(const std::string& text, int width, int height, double size) {
    Image img(width, height);
    Canvas c(img);
    TextStyle s = captionStyle(size);
    s.size = fitSize(text, s, width - 2);
    drawTextCentered(c, text, s, width / 2.0, height / 2.0);
    return img;
}

// The progress frame: a small plaque whose bar slot lies 12 pixels above its centre
// (where the game puts the fill), with a caption underneath.
constexpr int kProgressW = 190, kProgressH = 50;
constexpr double kFillW = 158, kFillH = 14;

Image progressFrame() {
    Image img(kProgressW, kProgressH);
    Canvas c(img);
    double cx = kProgressW / 2.0, slotY = kProgressH / 2.0 - 12;
    roundedRectPath(c, 2, 1, kProgressW - 4, kProgressH - 3, 12);
    fillLinear(c, 0, 0, 0, kProgressH, {{0, Rgba{0.1, 0.08, 0.16, 0.72}}, {1, Rgba{0.05, 0.04, 0.1, 0.8}}});
    setColor(c, rgb255(230, 180, 80));
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    roundedRectPath(c, cx - kFillW / 2 - 3, slotY - kFillH / 2 - 3, kFillW + 6, kFillH + 6, (kFillH + 6) / 2);
    fillLinear(c, 0, slotY - 10, 0, slotY + 10, {{0, rgb255(10, 8, 14)}, {1, rgb255(50, 44, 60)}});
    cairo_new_path(c);
    TextStyle s = captionStyle(11);
    s.outlineWidth = 1.2;
    s.shadow.a = 0;
    drawTextCentered(c, "PROGRESS", s, cx, kProgressH - 13);
    return img;
}

Image progressFill() {
    Image img(static_cast<int>(kFillW), static_cast<int>(kFillH));
    Canvas c(img);
    roundedRectPath(c, 0, 0, kFillW, kFillH, kFillH / 2);
    fillLinear(c, 0, 0, kFillW, 0,
               {{0, rgb255(80, 200, 60)}, {0.6, rgb255(230, 220, 60)}, {1, rgb255(255, 150, 40)}});
    cairo_new_path(c);
    roundedRectPath(c, 2, 1.5, kFillW - 4, kFillH / 2 - 1, kFillH / 4);
    setColor(c, Rgba{1, 1, 1, 0.4});
    cairo_fill(c);
    return img;
}

} // namespace

// Eight frames of a gold coin turning once about its vertical axis.
Image coinPicture(int frame) {
    constexpr int kSize = 50;
    Image img(kSize, kSize);
    Canvas c(img);
    double angle = frame * 2 * M_PI / 8;
    double squash = std::max(0.12, std::abs(std::cos(angle)));
    bool back = std::cos(angle) < 0;
    double cx = kSize / 2.0, cy = kSize / 2.0, r = 22;
    // Edge first, visible as a band while the coin is turned.
    cairo_save(c);
    cairo_translate(c, cx + (back ? -1 : 1) * 2.5 * (1 - squash), cy);
    cairo_scale(c, squash, 1);
    circlePath(c, 0, 0, r);
    cairo_restore(c);
    setColor(c, rgb255(150, 96, 20));
    cairo_fill(c);
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_scale(c, squash, 1);
    circlePath(c, 0, 0, r);
    fillRadial(c, -r * 0.35, -r * 0.35, 1, 0, 0, r,
               {{0, rgb255(255, 248, 190)}, {0.6, rgb255(246, 196, 60)}, {1, rgb255(186, 120, 20)}});
    cairo_new_path(c);
    circlePath(c, 0, 0, r * 0.78);
    setColor(c, rgb255(200, 136, 30));
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    if (!back) {
        starPath(c, 0, 0.5, 5, r * 0.55, r * 0.23);
        fillLinear(c, 0, -r * 0.5, 0, r * 0.5, {{0, rgb255(255, 250, 220)}, {1, rgb255(220, 150, 30)}});
        setColor(c, rgb255(160, 100, 20));
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    }
    cairo_restore(c);
    // A glint sweeps across as it turns.
    ellipsePath(c, cx - 7 * squash, cy - 8, 5 * squash, 3);
    setColor(c, Rgba{1, 1, 1, 0.7});
    cairo_fill(c);
    return img;
}

namespace {

struct DigitSet {
    const char* folder; // "number/n4"
    int width, height;  // picture size; the game spaces them this wide or a little less
    double size;
    Rgba top, bottom, outline;
    double outlineWidth;
};

const DigitSet kDigitSets[] = {
    // The HUD, panels, shop and results: 16 apart.
    {"number/default", 18, 26, 25, rgb255(255, 255, 255), rgb255(220, 226, 240), rgb255(20, 24, 40), 2.0},
    // The combo's "+100": 50 apart.
    {"number/n4", 52, 70, 68, rgb255(255, 252, 210), rgb255(255, 170, 30), rgb255(110, 36, 0), 4.0},
    // The points that float up from a clear: 17 apart.
    {"number/n5", 19, 27, 25, rgb255(255, 255, 200), rgb255(255, 196, 40), rgb255(90, 40, 0), 2.0},
};

Image digit(const DigitSet& set, const std::string& text) {
    Image img(set.width, set.height);
    Canvas c(img);
    TextStyle s;
    s.font = Font::SansBold;
    s.size = set.size;
    s.top = set.top;
    s.bottom = set.bottom;
    s.outline = set.outline;
    s.outlineWidth = set.outlineWidth;
    s.size = std::min(s.size, fitSize(text, s, set.width + 1));
    // Centre on the digits' common height so every digit sits on the same baseline.
    TextImage probe = renderText("0", s);
    TextImage t = renderText(text, s);
    double baseline = set.height / 2.0 + probe.inkHeight / 2.0;
    paintImage(c, t.image, set.width / 2.0 - t.inkWidth / 2 - (t.originX + t.inkLeft), baseline - t.originY);
    return img;
}

} // namespace

void addHudPictures(Catalog& c) {
    c.frame(kAtlasGameplay, "level.png", [] { return caption("LV", 34, 28, 21); });
    c.frame(kAtlasGameplay, "score.png", [] { return caption("SCORE", 90, 28, 21); });
    c.frame(kAtlasGameplay, "progress1.png", progressFrame);
    c.frame(kAtlasGameplay, "progress2.png", progressFill);
    for (int i = 1; i <= 8; ++i)
        c.frame(kAtlasGameplay, "coin/" + std::to_string(i) + ".png", [i] { return coinPicture(i - 1); });
    for (const DigitSet& set : kDigitSets) {
        for (int d = 0; d <= 9; ++d)
            c.frame(kAtlasGameplay, std::string(set.folder) + "/" + std::to_string(d) + ".png",
                    [&set, d] { return digit(set, std::to_string(d)); });
    }
    // Only the combo and score-popup sets have a plus sign.
    c.frame(kAtlasGameplay, "number/n4/plus.png", [] { return digit(kDigitSets[1], "+"); });
    c.frame(kAtlasGameplay, "number/n5/plus.png", [] { return digit(kDigitSets[2], "+"); });
}

} // namespace content
