// Small drawing primitives the picture recipes are composed of: a Cairo context tied
// to an Image, paths, gradients, blur, shadows and glows.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "content/Image.h"

namespace content {

// A Cairo context drawing into an image; anti-aliasing is Cairo's default (gray).
class Canvas {
  public:
    explicit Canvas(Image& image);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    operator cairo_t*() const { return cr_; }

  private:
    cairo_t* cr_;
};

struct Stop {
    double at;
    Rgba color;
};

void setColor(cairo_t* cr, const Rgba& c);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star of `points` tips; rotation 0 puts a tip straight up (toward -y on a picture).
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation = 0);

// Fill (keeping the path) with a linear or radial gradient.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
void fillRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                std::initializer_list<Stop> stops);
cairo_pattern_t* makeLinear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
cairo_pattern_t* makeRadial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                            std::initializer_list<Stop> stops);

// Approximate Gaussian blur (three box passes) of all four channels, in place.
void blur(Image& image, double radius);

// The picture's shape filled with one colour (its alpha kept, scaled by c.a).
Image silhouette(const Image& shape, const Rgba& c);

// Paints `image` with its top-left corner at (x, y) in the current user space.
void paintImage(cairo_t* cr, const Image& image, double x, double y, double alpha = 1.0);

// Paints a blurred, coloured copy of `shape` offset by (dx, dy) from (x, y): a drop
// shadow when dark, a glow when light and unshifted.
void paintShadow(cairo_t* cr, const Image& shape, double x, double y, double dx, double dy, double radius,
                 const Rgba& c);

} // namespace content
