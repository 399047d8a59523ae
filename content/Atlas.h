// Sprite-frame atlases: a skyline packer that places frames on one page (never
// rotated), the composed page picture, and the property-list description the
// engine's sprite-frame cache reads.
#pragma once

#include <string>
#include <vector>

#include "content/Image.h"

namespace content {

struct PackItem {
    int width = 0, height = 0;
};

struct PackedRect {
    int x = 0, y = 0;
};

// Places every item (plus `padding` pixels around it) on a page `pageWidth` wide,
// lowest free spot first. Returns the positions in item order and sets *usedHeight;
// an empty result means an item is wider than the page.
std::vector<PackedRect> packSkyline(const std::vector<PackItem>& items, int pageWidth, int padding,
                                    int* usedHeight);

struct AtlasFrame {
    std::string name;
    Image picture;
    int x = 0, y = 0; // placed position on the page, filled by buildAtlas
};

struct Atlas {
    std::string stem; // "balls" for balls.plist / balls.png
    int pageWidth = 0, pageHeight = 0;
    std::vector<AtlasFrame> frames; // sorted by name
    Image page;
};

// Packs the frames onto the smallest page that holds them (at most 4096 wide) and
// composes the page. Frames keep their pictures; edges are extruded into the padding
// so linear filtering never pulls in a neighbour.
Atlas buildAtlas(const std::string& stem, std::vector<AtlasFrame> frames);

// The property-list text describing an atlas.
std::string atlasPlist(const Atlas& atlas);

} // namespace content
