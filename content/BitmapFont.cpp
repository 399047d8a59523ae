// The bitmap font fonts/futura-48.fnt (AngelCode BMFont text format) and its page,
// rendered from DejaVu Sans Bold at 48 pixels: white-to-gold letters with a dark
// outline, for labels such as the level name on the result screen, with the face's kerning
// pairs.
#include <cairo.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/Atlas.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Text.h"

namespace content {
namespace {

constexpr int kFirstChar = 32, kLastChar = 126;
constexpr double kSize = 48;

TextStyle fontStyle() {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = kSize;
    s.top = rgb255(255, 255, 255);
    s.bottom = rgb255(255, 214, 120);
    s.outline = rgb255(40, 20, 10);
    s.outlineWidth = 3;
    return s;
}

std::vector<OutFile> bitmapFont() {
    TextStyle style = fontStyle();
    cairo_font_extents_t fe;
    {
        Image scratch(1, 1);
        Canvas c(scratch);
        selectFont(c, style.font, style.size);
        cairo_font_extents(c, &fe);
    }
    const int base = static_cast<int>(std::lround(fe.ascent)) + 3; // room for the outline above
    const int lineHeight = static_cast<int>(std::lround(fe.height)) + 4;

    struct Glyph {
        int id;
        TextImage text;
        bool visible;
    };
    std::vector<Glyph> glyphs;
    std::vector<PackItem> items;
    for (int ch = kFirstChar; ch <= kLastChar; ++ch) {
        std::string s(1, static_cast<char>(ch));
        Glyph g{ch, renderText(s, style), ch != ' '};
        items.push_back(g.visible ? PackItem{g.text.image.width(), g.text.image.height()} : PackItem{0, 0});
        glyphs.push_back(std::move(g));
    }
    int pageW = 512, usedH = 0;
    std::vector<PackedRect> placed = packSkyline(items, pageW, 1, &usedH);
    int pageH = 64;
    while (pageH < usedH)
        pageH *= 2;
    Image page(pageW, pageH);
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << static_cast<int>(kSize)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"futura-48.png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    {
        Canvas c(page);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            int w = g.visible ? g.text.image.width() : 0, h = g.visible ? g.text.image.height() : 0;
            int x = g.visible ? placed[i].x : 0, y = g.visible ? placed[i].y : 0;
            if (g.visible)
                paintImage(c, g.text.image, x, y);
            // The pen sits at originX of the glyph picture; the line's top is `base` above it.
            int xoffset = g.visible ? -static_cast<int>(std::lround(g.text.originX)) : 0;
            int yoffset = g.visible ? base - static_cast<int>(std::lround(g.text.originY)) : 0;
            int advance = static_cast<int>(std::lround(g.text.advance));
            fnt << "char id=" << g.id << " x=" << x << " y=" << y << " width=" << w << " height=" << h
                << " xoffset=" << xoffset << " yoffset=" << yoffset << " xadvance=" << advance
                << " page=0 chnl=15\n";
        }
    }
    // Every pair the face kerns, in whole pixels as the format wants them.
    std::ostringstream pairs;
    int pairCount = 0;
    for (int left = kFirstChar; left <= kLastChar; ++left) {
        for (int right = kFirstChar; right <= kLastChar; ++right) {
            int amount = static_cast<int>(std::lround(kerning(style.font, style.size, left, right)));
            if (amount == 0)
                continue;
            pairs << "kerning first=" << left << " second=" << right << " amount=" << amount << "\n";
            ++pairCount;
        }
    }
    if (pairCount > 0)
        fnt << "kernings count=" << pairCount << "\n" << pairs.str();
    return {OutFile{"fonts/futura-48.fnt", fnt.str(), Image()},
            pngFile("fonts/futura-48.png", std::move(page))};
}

} // namespace

void addBitmapFont(Catalog& c) {
    c.file({"fonts/futura-48.fnt", "fonts/futura-48.png"}, 1, bitmapFont);
}

} // namespace content
