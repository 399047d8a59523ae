// A premultiplied ARGB32 picture backed by a Cairo image surface: the unit every
// recipe draws into, and what the atlas packer, the JPEG writer and the sheets read.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace content {

class Image {
  public:
    Image() = default;
    Image(int width, int height); // fully transparent
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return surface_ == nullptr; }
    cairo_surface_t* surface() const { return surface_; }

    // Direct pixel access (premultiplied 0xAARRGGBB). Call markDirty() after writing
    // pixels directly so Cairo sees them; pixels() flushes pending Cairo drawing first.
    std::uint32_t* pixels();
    const std::uint32_t* pixels() const;
    int stridePixels() const { return stride_ / 4; }
    std::uint32_t* row(int y) { return pixels() + y * stridePixels(); }
    const std::uint32_t* row(int y) const { return pixels() + y * stridePixels(); }
    void markDirty();

    // Writes a PNG (no time stamp or other varying metadata). Throws on failure.
    void writePng(const std::string& path) const;

    // A copy of the rectangle (x, y, w, h); parts outside the picture stay transparent.
    Image crop(int x, int y, int w, int h) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

// Unpremultiplied colour with components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Colour from 0..255 components.
constexpr Rgba rgb255(int r, int g, int b, double a = 1.0) {
    return Rgba{r / 255.0, g / 255.0, b / 255.0, a};
}
Rgba mix(const Rgba& x, const Rgba& y, double t);
Rgba lighten(const Rgba& c, double amount); // toward white
Rgba darken(const Rgba& c, double amount);  // toward black
Rgba withAlpha(const Rgba& c, double a);

// Packs a colour into a premultiplied ARGB32 pixel (components clamped).
std::uint32_t packPremultiplied(double r, double g, double b, double a);

} // namespace content
