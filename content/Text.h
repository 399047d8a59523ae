// Text for pictures: DejaVu faces loaded through FreeType into Cairo (no fontconfig,
// so the same files give the same pixels everywhere), styled with gradient fill,
// outline and soft shadow.
#pragma once

#include <string>

#include "content/Image.h"

namespace content {

enum class Font { Sans, SansBold, CondensedBold, SerifBold, MonoBold };

struct TextStyle {
    Font font = Font::SansBold;
    double size = 24;         // em size in pixels
    Rgba top{1, 1, 1, 1};     // fill colour at the top of the glyphs
    Rgba bottom{1, 1, 1, 1};  // fill colour at the baseline
    Rgba outline{0, 0, 0, 0}; // drawn behind the fill; alpha 0 for none
    double outlineWidth = 0;  // pixels beyond the glyph edge
    Rgba shadow{0, 0, 0, 0};  // alpha 0 for none
    double shadowDx = 0, shadowDy = 2, shadowBlur = 3;
};

// A rendered line of text. The pen's origin (start of the baseline) lies at
// (originX, originY) inside `image`; `ink*` is the box of the visible glyphs.
struct TextImage {
    Image image;
    double originX = 0, originY = 0;
    double advance = 0;
    double inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0; // relative to the origin
};

TextImage renderText(const std::string& utf8, const TextStyle& style);

// Largest size <= style.size at which the text's ink fits into maxWidth.
double fitSize(const std::string& utf8, const TextStyle& style, double maxWidth);

// The smallest text a player is given to read, in pixels of the 1280 x 720 design screen.
constexpr double kSmallestReadableText = 14;
// fitSize for a line drawn into `cr` at its present scale, shown at its own size on the
// screen: throws when the line would come out smaller than kSmallestReadableText, so a
// layout that crowds its words fails the build instead of shrinking them.
double readableFitSize(cairo_t* cr, const std::string& utf8, const TextStyle& style, double maxWidth);

// FreeType's kerning between two characters of the face at `size` px (negative pulls them
// together); 0 when the face has no kerning for the pair.
double kerning(Font font, double size, char32_t left, char32_t right);

// Width of the text's ink at the style's size.
double inkWidth(const std::string& utf8, const TextStyle& style);

enum class Align { Left, Center, Right };

// Draws a line into `cr` so that its ink is centred vertically on y (x per align).
void drawTextCentered(cairo_t* cr, const std::string& utf8, const TextStyle& style, double x, double y,
                      Align align = Align::Center);
// Draws a line with its baseline at y (x per align, measured on the advance).
void drawTextBaseline(cairo_t* cr, const std::string& utf8, const TextStyle& style, double x, double y,
                      Align align = Align::Left);

// Selects the face and size on a context with fixed, hinting-free options.
void selectFont(cairo_t* cr, Font font, double size);

} // namespace content
