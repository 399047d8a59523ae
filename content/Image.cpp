// Image: ownership of the Cairo surface, pixel access and PNG output.
#include "content/Image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace content {

// Wraps a Cairo ARGB32 surface and owns it alone: construction allocates it, a copy duplicates the
// pixels, a move hands the pointer over and destruction releases it. Pixels are changed either by
// Cairo or through raw pointers, so pointer access flushes first and direct writes must end with
// markDirty(). The colour helpers work on unpremultiplied values, which packPremultiplied turns
// into stored pixels.
Image::Image(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    stride_ = cairo_image_surface_get_stride(surface_);
    // A new image surface is already cleared to transparent.
}

Image::Image(const Image& other) : Image() {
    *this = other;
}

Image& Image::operator=(const Image& other) {
    if (this == &other)
        return *this;
    // Filled aside and moved in at the end, so a failed allocation throws with this picture
    // unchanged.
    Image copy(other.width_, other.height_);
    // Goes row by row because a stride may be wider than width * 4 bytes.
    for (int y = 0; y < other.height_; ++y)
        std::memcpy(copy.row(y), other.row(y), static_cast<size_t>(other.width_) * 4);
    copy.markDirty();
    *this = std::move(copy);
    return *this;
}

Image::Image(Image&& other) noexcept {
    *this = std::move(other);
}

Image& Image::operator=(Image&& other) noexcept {
    if (this == &other)
        return *this;
    if (surface_)
        cairo_surface_destroy(surface_);
    // The source is left null, so its destructor cannot release the same surface again.
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    stride_ = std::exchange(other.stride_, 0);
    return *this;
}

Image::~Image() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

std::uint32_t* Image::pixels() {
    cairo_surface_flush(surface_);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

const std::uint32_t* Image::pixels() const {
    cairo_surface_flush(surface_);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

void Image::markDirty() {
    cairo_surface_mark_dirty(surface_);
}

void Image::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    cairo_t* cr = cairo_create(out.surface());
    // The shift brings source pixel (x, y) to (0, 0): for crop(10, 20, ...) the source is placed
    // at (-10, -20).
    cairo_set_source_surface(cr, surface_, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

// t is not clamped: 0 gives x, 1 gives y, and values beyond that extrapolate.
Rgba mix(const Rgba& x, const Rgba& y, double t) {
    return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba lighten(const Rgba& c, double amount) {
    return mix(c, Rgba{1, 1, 1, c.a}, amount);
}
Rgba darken(const Rgba& c, double amount) {
    return mix(c, Rgba{0, 0, 0, c.a}, amount);
}
Rgba withAlpha(const Rgba& c, double a) {
    return Rgba{c.r, c.g, c.b, a};
}

// Colour is scaled by the clamped alpha before rounding, so no channel exceeds the alpha byte:
// white at a = 0.5 gives 127.5 + 0.5 = 128 in all four bytes.
std::uint32_t packPremultiplied(double r, double g, double b, double a) {
    auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    a = clamp01(a);
    auto channel = [&](double v) { return static_cast<std::uint32_t>(clamp01(v) * a * 255.0 + 0.5); };
    return (static_cast<std::uint32_t>(a * 255.0 + 0.5) << 24) | (channel(r) << 16) | (channel(g) << 8) |
           channel(b);
}

} // namespace content
