// Composing mock screens from generated content the way the engine draws sprites:
// design coordinates (y up), anchors, clockwise rotations, scales.
#pragma once

#include <map>
#include <string>

#include "content/Generator.h"
#include "content/Image.h"

namespace content {

// The generated sprite frames and pictures by name.
class FrameLookup {
  public:
    explicit FrameLookup(const Generated& g);
    const Image* frame(const std::string& name) const;   // atlas frame or nullptr
    const Image* picture(const std::string& path) const; // picture file or nullptr

  private:
    std::map<std::string, const Image*> frames_, pictures_;
};

// A 1280 x 720 picture with a context in design space.
struct MockScreen {
    Image image{1280, 720};
    cairo_t* cr;
    MockScreen();
    ~MockScreen();
    MockScreen(const MockScreen&) = delete;
    MockScreen& operator=(const MockScreen&) = delete;
};

// Draws a picture as an engine sprite: position in design space, clockwise rotation in
// degrees, scale, anchor (0..1, y up).
void drawSprite(cairo_t* cr, const Image* picture, double x, double y, double rotation = 0, double sx = 1,
                double sy = 1, double ax = 0.5, double ay = 0.5);

// A row of digit pictures as the game's number node draws them (left-aligned from x,
// bottoms at y, `spacing` apart).
void drawNumber(cairo_t* cr, const FrameLookup& f, int value, double x, double y, double spacing = 16,
                const std::string& folder = "number/default", double scale = 1);

void dimScreen(cairo_t* cr, int alpha); // the dialogs' black colour layer

} // namespace content
