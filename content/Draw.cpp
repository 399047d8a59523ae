// Drawing primitives: paths, gradients, a three-pass box blur and shadow compositing.
#include "content/Draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

// Builds Cairo paths and gradients and works directly on pixels for blurs and shadows. Path
// helpers only append a closed subpath, leaving the caller to fill, stroke or clear it. A shadow
// copies the shape into a padded image, reduces it to one colour by its alpha, blurs that and
// paints it at an offset. Pixel code handles premultiplied 32-bit values with alpha in the top
// byte, and marks the image dirty after writing. A Canvas owns its Cairo context and releases it
// when it goes out of scope.
Canvas::Canvas(Image& image) : cr_(cairo_create(image.surface())) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
}

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a new subpath, the arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Traces a unit circle under a scaled matrix, then restores the matrix before any stroke, so the
// line width stays even all round. Both radii must be nonzero, since a zero scale puts the context
// into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so opposite corners cannot overlap: a 20 x 8 box asked for radius 6 gets
    // 4.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing; 4 points give 8 vertices 45 degrees
        // apart, starting with a tip.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

namespace {
void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.color.a);
}
} // namespace

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* makeLinear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    return p;
}

cairo_pattern_t* makeRadial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                            std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    return p;
}

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = makeLinear(x0, y0, x1, y1, stops);
    // The context takes its own reference to the pattern, so destroying ours after the fill is
    // fine.
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = makeRadial(cx0, cy0, r0, cx1, cy1, r1, stops);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

namespace {

// One box pass of half-width r along rows (horizontal) or columns, on 4 channels.
void boxPass(std::vector<float>& buf, std::vector<float>& tmp, int w, int h, int r, bool horizontal) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    // The divisor stays the full window even at the borders: with r = 1, the first of several
    // pixels of value 255 becomes 510 / 3 = 170.
    float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> size_t {
            i = std::clamp(i, 0, len - 1);
            return horizontal ? (static_cast<size_t>(line) * w + i) * 4
                              : (static_cast<size_t>(i) * w + line) * 4;
        };
        float acc[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            // Outside the picture counts as transparent, so edges fade out.
            if (i < 0 || i >= len)
                continue;
            for (int c = 0; c < 4; ++c)
                acc[c] += buf[at(i) + c];
        }
        for (int i = 0; i < len; ++i) {
            size_t o = at(i);
            for (int c = 0; c < 4; ++c)
                tmp[o + c] = acc[c] * norm;
            // Slides the window on for the next pixel: with r = 2 at i = 4, pixel 2 leaves and
            // pixel 7 enters, giving 3 to 7. The leaving value must be the unblurred one, hence
            // the separate output buffer.
            int out = i - r, in = i + r + 1;
            if (out >= 0 && out < len)
                for (int c = 0; c < 4; ++c)
                    acc[c] -= buf[at(out) + c];
            if (in >= 0 && in < len)
                for (int c = 0; c < 4; ++c)
                    acc[c] += buf[at(in) + c];
        }
    }
    // The result is handed back in buf, ready for the next pass.
    buf.swap(tmp);
}

} // namespace

void blur(Image& image, double radius) {
    // Radii this small leave the image untouched.
    if (radius <= 0.5)
        return;
    int w = image.width(), h = image.height();
    std::vector<float> buf(static_cast<size_t>(w) * h * 4), tmp(buf.size());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            float* o = &buf[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = static_cast<float>(p >> 24);
            o[1] = static_cast<float>((p >> 16) & 255);
            o[2] = static_cast<float>((p >> 8) & 255);
            o[3] = static_cast<float>(p & 255);
        }
    }
    // Three box passes of this half-width approximate a Gaussian of deviation `radius`/2.
    int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(buf, tmp, w, h, r, true);
        boxPass(buf, tmp, w, h, r, false);
    }
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = image.row(y);
        for (int x = 0; x < w; ++x) {
            const float* o = &buf[(static_cast<size_t>(y) * w + x) * 4];
            auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            std::uint32_t a = q(o[0]);
            // Premultiplied colour may not exceed alpha, so each channel is capped after rounding.
            std::uint32_t rr = std::min(q(o[1]), a), gg = std::min(q(o[2]), a), bb = std::min(q(o[3]), a);
            row[x] = (a << 24) | (rr << 16) | (gg << 8) | bb;
        }
    }
    image.markDirty();
}

Image silhouette(const Image& shape, const Rgba& c) {
    Image out(shape.width(), shape.height());
    for (int y = 0; y < shape.height(); ++y) {
        const std::uint32_t* src = shape.row(y);
        std::uint32_t* dst = out.row(y);
        for (int x = 0; x < shape.width(); ++x) {
            // Only the shape's alpha counts: 128 with c.a of 0.5 gives about 0.25.
            double a = (src[x] >> 24) / 255.0 * c.a;
            dst[x] = packPremultiplied(c.r, c.g, c.b, a);
        }
    }
    out.markDirty();
    return out;
}

void paintImage(cairo_t* cr, const Image& image, double x, double y, double alpha) {
    // Saving and restoring keeps the caller's source from being replaced by this image.
    cairo_save(cr);
    cairo_set_source_surface(cr, image.surface(), x, y);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void paintShadow(cairo_t* cr, const Image& shape, double x, double y, double dx, double dy, double radius,
                 const Rgba& c) {
    // Pad so the blur has room to spread beyond the shape's own box.
    int pad = static_cast<int>(std::ceil(radius * 1.5)) + 2;
    // Three passes spread at most 3r pixels, which the padding covers: radius 8 gives r = 4, a
    // spread of 12 and a pad of 14.
    Image padded(shape.width() + 2 * pad, shape.height() + 2 * pad);
    {
        Canvas pc(padded);
        cairo_set_source_surface(pc, shape.surface(), pad, pad);
        cairo_paint(pc);
    }
    Image s = silhouette(padded, c);
    blur(s, radius);
    // Subtracting the pad puts the shape's own corner, not the padded one, at the offset position.
    paintImage(cr, s, x + dx - pad, y + dy - pad);
}

} // namespace content
