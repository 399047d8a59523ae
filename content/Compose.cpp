// Compose: frame lookup and sprite drawing for the mock screens.
#include "content/Compose.h"

#include <cmath>

#include "content/Draw.h"

namespace content {

// Stores pointers into g rather than copies, so g must outlive this lookup and its atlases and
// files must not change meanwhile. If two frames share a name, the later one wins.
FrameLookup::FrameLookup(const Generated& g) {
    for (const Atlas& a : g.atlases)
        for (const AtlasFrame& f : a.frames)
            frames_[f.name] = &f.picture;
    for (const OutFile& f : g.files)
        if (!f.picture.empty())
            pictures_[f.path] = &f.picture;
}

const Image* FrameLookup::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

const Image* FrameLookup::picture(const std::string& path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : it->second;
}

// Maps design (x, y) to pixel (x, 720 - y), so design y 0 is the bottom edge. The image member is
// declared before cr and so exists when its surface is taken.
MockScreen::MockScreen() : cr(cairo_create(image.surface())) {
    cairo_translate(cr, 0, 720);
    cairo_scale(cr, 1, -1);
}

MockScreen::~MockScreen() {
    cairo_destroy(cr);
}

void drawSprite(cairo_t* c, const Image* picture, double x, double y, double rotation, double sx, double sy,
                double ax, double ay) {
    if (!picture)
        return;
    cairo_save(c);
    cairo_translate(c, x, y);
    // Undoes the screen's y flip so the picture stands upright; it also makes a positive angle
    // turn clockwise.
    cairo_scale(c, 1, -1);
    cairo_rotate(c, rotation * M_PI / 180);
    cairo_scale(c, sx, sy);
    // With ay = 0 a picture 100 high spans -100 to 0 here, so its bottom edge sits on y.
    paintImage(c, *picture, -ax * picture->width(), -(1 - ay) * picture->height());
    cairo_restore(c);
}

void drawNumber(cairo_t* c, const FrameLookup& f, int value, double x, double y, double spacing,
                const std::string& folder, double scale) {
    std::string digits = std::to_string(value);
    // A digit without a picture draws nothing but still takes up its slot.
    for (size_t i = 0; i < digits.size(); ++i)
        drawSprite(c, f.frame(folder + "/" + std::string(1, digits[i]) + ".png"), x + spacing * scale * i, y,
                   0, scale, scale, 0, 0);
}

void dimScreen(cairo_t* c, int alpha) {
    cairo_save(c);
    // Drops the current transform so the rectangle covers the whole 1280 x 720 in pixels.
    cairo_identity_matrix(c);
    cairo_rectangle(c, 0, 0, 1280, 720);
    setColor(c, Rgba{0, 0, 0, alpha / 255.0});
    cairo_fill(c);
    cairo_restore(c);
}

} // namespace content
