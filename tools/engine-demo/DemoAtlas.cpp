// Drawing the demo atlas: each picture is a function of the pixel position (coverage for
// anti-aliased edges, simple lighting for the balls), written into its cell of the page.
#include "DemoAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace demo {

namespace {

// The page holds 512 / 64 = 8 cells across and 256 / 64 = 4 down. The picture list must stay
// within these 32 cells, and a picture within 64 pixels a side, because the drawing loop does not
// check either.
constexpr int kPageWidth = 512;
constexpr int kPageHeight = 256;
constexpr int kCell = 64;

struct Rgba {
    float r, g, b, a; // 0..1, straight alpha
};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A picture: its size and the colour of the pixel centre (x + 0.5, y + 0.5).
struct Picture {
    std::string name;
    int size;
    std::function<Rgba(float x, float y)> shade;
};

// A lit sphere of colour (r, g, b); `stripeAngle` >= 0 paints a band that turns with it.
Rgba ball(float x, float y, float size, float r, float g, float b, float stripeAngle = -1) {
    // One pixel less than half the size leaves room for the soft edge: 27 for a ball of 56. dx and
    // dy are then in units of the radius.
    const float radius = size / 2 - 1;
    const float dx = (x - size / 2) / radius, dy = (y - size / 2) / radius;
    const float d = std::sqrt(dx * dx + dy * dy);
    // (1 - d) * radius is the distance to the rim in pixels, so coverage runs from 1 half a pixel
    // inside it to 0 half a pixel outside.
    const float coverage = clamp01((1 - d) * radius + 0.5f);
    if (coverage <= 0)
        return {0, 0, 0, 0};
    // Pixels on the outer half of the soft edge have d above 1; without the max the root would be
    // of a negative number.
    const float nz = std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy));
    if (stripeAngle >= 0) {
        // The band's axis turns in the plane of x and depth. At angle 0 the band stands upright
        // through the middle; at a quarter turn it lies along the rim, where nz is small. Half a
        // turn flips the sign, which fabs removes.
        const float turned = dx * std::cos(stripeAngle) + nz * std::sin(stripeAngle);
        const float band = clamp01((0.28f - std::fabs(turned)) * radius * 0.9f);
        r += (0.98f - r) * band, g += (0.96f - g) * band, b += (0.9f - b) * band;
    }
    // Light from the upper left, towards the viewer.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
    // The half vector between the light and a viewer at (0, 0, 1). It needs dividing by its
    // length, whereas the light itself is already close to length 1.
    const float hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const float specular = std::pow(std::max(0.0f, (dx * hx + dy * hy + nz * hz) / hl), 28.0f) * 0.7f;
    // The unlit side keeps 22% of the colour, and the two weights add up to 1, so a surface facing
    // the light shows its full colour before the highlight is added.
    const float light = 0.22f + 0.78f * diffuse;
    return {clamp01(r * light + specular), clamp01(g * light + specular), clamp01(b * light + specular),
            coverage};
}

Rgba glow(float x, float y, float size) {
    const float d = std::hypot(x - size / 2, y - size / 2) / (size / 2);
    const float fall = clamp01(1 - d);
    // Squaring gives a soft tail: halfway out the alpha is 0.25, and it reaches 0 at the inscribed
    // circle, leaving the corners clear.
    return {1, 0.95f, 0.8f, fall * fall};
}

Rgba ring(float x, float y, float size) {
    const float d = std::hypot(x - size / 2, y - size / 2);
    const float outer = size / 2 - 2, inner = outer - 7;
    // The product of two one-pixel ramps, one for each rim. At size 64 the band lies between
    // radius 23 and 30.
    const float coverage = clamp01(outer - d + 0.5f) * clamp01(d - inner + 0.5f);
    return {0.55f, 0.9f, 1, coverage};
}

Rgba tile(float x, float y, float size) {
    const float half = size / 2 - 1, corner = 10;
    const float qx = std::fabs(x - size / 2) - (half - corner),
                qy = std::fabs(y - size / 2) - (half - corner);
    // Signed distance to a rounded square: the first term measures past the corner centres, the
    // second is negative between them. At the centre of a 48 tile qx and qy are -13, so distance
    // becomes -23, the way to the nearest side.
    const float outside =
        std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    const float distance = outside - corner; // negative inside
    const float coverage = clamp01(0.5f - distance);
    // Rises from 0 at 3.5 pixels inside the edge to 1 at 2.5, which gives a border about three
    // pixels wide.
    const float border = clamp01(distance + 3.5f);
    // Darkens from 0.95 at the top row to 0.6 at the bottom.
    const float shade = 0.95f - 0.35f * (y / size);
    return {0.95f * shade + 0.05f * border, 0.55f * shade * (1 - border) + 0.3f * border, 0.2f * shade,
            coverage};
}

// The position in this list decides the cell: the tinted balls take 0 to 4, the eight spin frames
// 5 to 12, and glow, ring and tile 13 to 15. The size in an entry must match the one its function
// is given.
std::vector<Picture> pictures() {
    struct Tint {
        const char* name;
        float r, g, b;
    };
    const Tint tints[] = {{"white", 0.93f, 0.93f, 0.93f},
                          {"red", 0.9f, 0.16f, 0.14f},
                          {"green", 0.2f, 0.78f, 0.25f},
                          {"blue", 0.18f, 0.4f, 0.92f},
                          {"yellow", 0.97f, 0.82f, 0.15f}};
    std::vector<Picture> list;
    for (const Tint& t : tints) {
        // The tint is captured by copy because the functions are called after this array has gone.
        list.push_back({std::string("ball_") + t.name + ".png", 56,
                        [t](float x, float y) { return ball(x, y, 56, t.r, t.g, t.b); }});
    }
    for (int i = 0; i < kSpinFrames; ++i) {
        const float angle = 3.14159265f * i / kSpinFrames; // the band is symmetric: half a turn loops
        list.push_back({"spin_" + std::to_string(i) + ".png", 56,
                        [angle](float x, float y) { return ball(x, y, 56, 0.62f, 0.22f, 0.78f, angle); }});
    }
    list.push_back({"glow.png", 64, [](float x, float y) { return glow(x, y, 64); }});
    list.push_back({"ring.png", 64, [](float x, float y) { return ring(x, y, 64); }});
    list.push_back({"tile.png", 48, [](float x, float y) { return tile(x, y, 48); }});
    return list;
}

// The frame covers the picture, not its 64-pixel cell, and nothing is trimmed, hence the zero
// offset and equal source size. spin_3, at index 8, gets {{0,64},{56,56}}.
std::string frameEntry(const Picture& picture, int x, int y) {
    std::ostringstream out;
    const int s = picture.size;
    out << "    <key>" << picture.name << "</key>\n    <dict>\n"
        << "      <key>frame</key><string>{{" << x << "," << y << "},{" << s << "," << s << "}}</string>\n"
        << "      <key>offset</key><string>{0,0}</string>\n"
        << "      <key>rotated</key><false/>\n"
        << "      <key>sourceColorRect</key><string>{{0,0},{" << s << "," << s << "}}</string>\n"
        << "      <key>sourceSize</key><string>{" << s << "," << s << "}</string>\n"
        << "    </dict>\n";
    return out.str();
}

} // namespace

bool writeDemoAtlas(const std::string& folder) {
    std::error_code error;
    // With an error code this call does not throw; if the folder could not be made, writing the
    // PNG below fails and reports it.
    std::filesystem::create_directories(folder, error);
    SDL_Surface* page =
        SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kPageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) {
        std::fprintf(stderr, "engine-demo: cannot make the atlas page: %s\n", SDL_GetError());
        return false;
    }
    // Zero is fully transparent, so the gaps between pictures stay clear.
    SDL_FillRect(page, nullptr, 0);

    std::string frames;
    const std::vector<Picture> list = pictures();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Cells fill row by row: index 9 lands at x = 64, y = 64.
        const int cellX = static_cast<int>(i % (kPageWidth / kCell)) * kCell;
        const int cellY = static_cast<int>(i / (kPageWidth / kCell)) * kCell;
        const Picture& picture = list[i];
        for (int y = 0; y < picture.size; ++y) {
            // The pitch is in bytes and may include padding, so the row is found on a byte pointer
            // before the cast to pixels.
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(page->pixels) + (cellY + y) * page->pitch);
            for (int x = 0; x < picture.size; ++x) {
                const Rgba c = picture.shade(x + 0.5f, y + 0.5f);
                auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
                row[cellX + x] = SDL_MapRGBA(page->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            }
        }
        frames += frameEntry(picture, cellX, cellY);
    }

    const std::string pagePath = folder + "/demo.png";
    // The result is kept so that the page is freed on both the success and the failure path.
    const bool pageWritten = IMG_SavePNG(page, pagePath.c_str()) == 0;
    SDL_FreeSurface(page);
    if (!pageWritten) {
        std::fprintf(stderr, "engine-demo: cannot write \"%s\": %s\n", pagePath.c_str(), IMG_GetError());
        return false;
    }

    const std::string plistPath = folder + "/" + kAtlasFile;
    std::ofstream plist(plistPath);
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n"
          << frames << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>demo.png</string>\n"
          << "    <key>size</key><string>{" << kPageWidth << "," << kPageHeight << "}</string>\n"
          << "  </dict>\n</dict>\n</plist>\n";
    // Closing flushes the buffered text, so the test below also catches a write that fails at the
    // end, as well as a file that did not open.
    plist.close();
    if (!plist) {
        std::fprintf(stderr, "engine-demo: cannot write \"%s\"\n", plistPath.c_str());
        return false;
    }
    return true;
}

} // namespace demo
