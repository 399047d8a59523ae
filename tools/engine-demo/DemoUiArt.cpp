// Drawing the UI scene's files: every picture is a function of the pixel position, the
// font is a 5 × 7 dot matrix drawn as soft round dots, the particle files are written as
// property lists in the common particle format.
#include "DemoUiArt.h"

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

// Builds the UI scene's assets with no input but constants: writeUiArt makes the ui folder, then
// writes the pictures, the font and the particle files, and gives up if the pictures or the font
// fail. A picture is a Shade, which writePng calls once per pixel and stores as a PNG. The shapes
// share roundedBox, whose signed distance in pixels gives both soft edges and inner rims. The font
// page and its text description are two walks over the same glyph table, so cell order and sizes
// must agree between them. Each writer reports success as a bool that reaches the caller.
struct Rgba {
    float r, g, b, a; // 0..1, straight alpha
};
using Shade = std::function<Rgba(float x, float y)>;

// Shades lean on this to turn a distance into a one-pixel ramp, and writePng uses it to keep
// colours within a byte.
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The size given here must be the one the shade was built for, because the shade gets only
// positions and cannot see the picture's bounds.
bool writePng(const std::string& path, int w, int h, const Shade& shade) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may exceed w * 4, so the row start is found on a byte pointer
        // before the cast to whole pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps shapes symmetric: a 32-wide picture is sampled from
            // 0.5 to 31.5, evenly about 16.
            const Rgba c = shade(x + 0.5f, y + 0.5f);
            // Clamping comes before scaling, so a shade may overshoot 1 without wrapping round to
            // dark. A value of 0.5 becomes 127.5 and rounds to 128.
            auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
            row[x] = SDL_MapRGBA(surface->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    }
    // IMG_SavePNG returns 0 on success. The result is kept so that the surface is freed on both
    // outcomes.
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        std::fprintf(stderr, "engine-demo: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

// Signed distance to a rounded rectangle filling w × h less `inset`, corner radius r.
float roundedBox(float x, float y, float w, float h, float r, float inset = 1) {
    // qx and qy measure how far the point lies beyond the inner box that joins the corner circles'
    // centres; negative means within it on that axis. The fabs folds the four quadrants into one.
    const float qx = std::fabs(x - w / 2) - (w / 2 - inset - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - inset - r);
    // The first term counts outside the inner box, the second inside it, and taking off r moves
    // the zero line out to the rounded edge. For a 232 × 60 button with r 19.2, the centre gives
    // qx -95.8 and qy -9.8, so the result is -9.8 - 19.2 = -29, the distance to the top edge at y
    // = 1.
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A glossy rounded button: vertical gradient from `top` to `bottom`, a light rim and a
// highlight band on the upper half.
Shade button(float w, float h, Rgba top, Rgba bottom) {
    // Captured by value, since the returned shade outlives this call and its parameters.
    return [=](float x, float y) {
        const float d = roundedBox(x, y, w, h, h * 0.32f);
        // Alpha runs from 1 half a pixel inside the edge to 0 half a pixel outside, which smooths
        // the outline without oversampling.
        const float coverage = clamp01(0.5f - d);
        if (coverage <= 0)
            return Rgba{0, 0, 0, 0};
        const float t = y / h;
        Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
               1};
        // The rim starts 3.5 pixels inside the edge, reaches its full 0.5 at 2.5 pixels and holds
        // that out to the edge.
        const float rim = clamp01(d + 3.5f) * 0.5f;
        // The gloss is 0.18 at the top and fades to nothing at 45% of the height, so it ends
        // without a visible step. On a 60-pixel button, y = 13.5 gives 0.09.
        const float gloss = t < 0.45f ? 0.18f * (1 - t / 0.45f) : 0;
        // Each channel moves towards white by a share of what it still lacks. Rim and gloss add up
        // to 0.68 at most, so no channel passes 1.
        return Rgba{c.r + (1 - c.r) * (rim + gloss), c.g + (1 - c.g) * (rim + gloss),
                    c.b + (1 - c.b) * (rim + gloss), coverage};
    };
}

// An on/off switch: a pill with a round knob at one end.
Shade toggleSwitch(bool on) {
    // These must match the size writeUiArt passes to writePng for both switch pictures.
    const float w = 112, h = 52;
    return [=](float x, float y) {
        // The radius is half the height less the default inset of 1, here 25, which makes both
        // ends full half circles.
        const float pill = roundedBox(x, y, w, h, h / 2 - 1);
        // The knob's centre sits half a height from its end: x = 86 when on, 26 when off.
        const float knobX = on ? w - h / 2 : h / 2;
        // The knob's radius is 20 against the pill's 25, leaving a 5-pixel ring of track round it.
        const float knob = std::hypot(x - knobX, y - h / 2) - (h / 2 - 6);
        const Rgba track = on ? Rgba{0.25f, 0.78f, 0.42f, 1} : Rgba{0.32f, 0.34f, 0.4f, 1};
        if (knob < 0.5f) {
            // k blends the knob into the track over its last pixel. The alpha can stay 1 because
            // the knob lies wholly within the pill. The grey falls from 1 at the top to 0.85 at
            // the bottom.
            const float k = clamp01(0.5f - knob), shade = 0.85f + 0.15f * (1 - y / h);
            return Rgba{shade * k + track.r * (1 - k), shade * k + track.g * (1 - k),
                        shade * k + track.b * (1 - k), 1};
        }
        return Rgba{track.r, track.g, track.b, clamp01(0.5f - pill)};
    };
}

// Fits only a 150 × 190 picture, because the size is fixed here and again in the writePng call.
Rgba card(float x, float y) {
    const float w = 150, h = 190;
    const float d = roundedBox(x, y, w, h, 16);
    const float coverage = clamp01(0.5f - d);
    if (coverage <= 0)
        return {0, 0, 0, 0};
    const float t = y / h;
    // Two opposed ramps multiply into a line inside the edge: it begins 6.5 pixels deep, is full
    // from 5.5 to 2.5 and is gone at 1.5.
    const float border = clamp01(d + 6.5f) * clamp01(-d - 2.5f + 1);
    // The border adds most to blue, the weakest channel, so the line looks paler than the orange
    // around it. Red peaks at 0.98 + 0.02 = 1.
    return {0.98f - 0.2f * t + 0.02f * border, 0.78f - 0.3f * t + 0.2f * border,
            0.35f - 0.15f * t + 0.5f * border, coverage};
}

Rgba spark(float x, float y) {
    const float d = std::hypot(x - 16, y - 16) / 16;
    // Distance is in units of the 16-pixel radius, so the clamp empties the corners beyond the
    // circle. Cubing keeps a small bright core: halfway out, alpha is 0.125.
    const float fall = clamp01(1 - d);
    return {1, 1, 1, fall * fall * fall};
}

// Bright across the middle of the ribbon's width, fading to its edges.
Rgba ribbon(float x, float y) {
    (void)y;
    // across is 0 at both edges and 1 at x = 16. The power below 1 widens the bright part: at x =
    // 8 alpha is about 0.62 instead of 0.5.
    const float across = 1 - std::fabs(x / 32 * 2 - 1);
    return {1, 1, 1, std::pow(clamp01(across), 0.7f)};
}

// ---- the dot-matrix font ----------------------------------------------------------------

struct DotGlyph {
    // Written to the font file as its character code, so each character may stand in the table
    // once.
    char c;
    // Top row first. Each string must have five characters, since dotAt checks the column against
    // 5 and not against the string's length.
    const char* rows[7];
};

// '#' is a dot. Five columns by seven rows, the characters the demo writes.
const DotGlyph kGlyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

// Pairs that sit closer: the font's kerning table.
const struct {
    // Order counts: A before V and V before A are separate entries, and a pair listed one way
    // round is kerned only that way.
    char first, second;
} kKernings[] = {{'A', 'V'}, {'V', 'A'}, {'L', 'T'}, {'T', 'A'}, {'A', 'T'}};

// Page size, glyph widths, advances and line height all scale with this; kKerning and the fixed
// offsets in the font text do not.
constexpr int kDot = 6; // pixels per dot
// Neighbouring glyphs end up at least 4 pixels apart, so filtered sampling at a glyph's edge does
// not pick up the next one.
constexpr int kPad = 2; // around each glyph on the page
constexpr int kGlyphsPerRow = 12;
// 34 × 46 pixels with the present values.
constexpr int kCellW = 5 * kDot + 2 * kPad, kCellH = 7 * kDot + 2 * kPad;
// One dot, which cancels the one-dot gap in xadvance: A is 30 wide and advances 36, so a following
// V starts at 30, right at A's edge.
constexpr int kKerning = -6;

bool writeFont(const std::filesystem::path& folder) {
    const int count = static_cast<int>(std::size(kGlyphs));
    // Rows are rounded up: 43 glyphs at 12 a row need (43 + 11) / 12 = 4 rows, a page of 408 ×
    // 184.
    const int pageW = kGlyphsPerRow * kCellW, pageH = (count + kGlyphsPerRow - 1) / kGlyphsPerRow * kCellH;
    // Positions off the 5 × 7 grid count as empty, which lets the page shade ask about padding
    // pixels without a test of its own.
    auto dotAt = [](const DotGlyph& g, int col, int row) {
        return col >= 0 && col < 5 && row >= 0 && row < 7 && g.rows[row][col] == '#';
    };
    const bool pageOk = writePng((folder / "dots.png").string(), pageW, pageH, [&](float x, float y) {
        // Finds the glyph from the pixel: (40.5, 50.5) is in row 1, column 1, so cell 12 + 1 = 13.
        const int cell = static_cast<int>(y) / kCellH * kGlyphsPerRow + static_cast<int>(x) / kCellW;
        // The last row is only partly filled, and without this its empty cells would index past
        // the table.
        if (cell >= count)
            return Rgba{0, 0, 0, 0};
        const float lx = std::fmod(x, static_cast<float>(kCellW)) - kPad;
        const float ly = std::fmod(y, static_cast<float>(kCellH)) - kPad;
        // floor matters in the left and top padding, where lx or ly is negative: -1.5 / 6 must
        // give -1, which dotAt rejects, while a plain cast would give 0.
        const int col = static_cast<int>(std::floor(lx / kDot)),
                  row = static_cast<int>(std::floor(ly / kDot));
        if (!dotAt(kGlyphs[cell], col, row))
            return Rgba{0, 0, 0, 0};
        const float d = std::hypot(lx - (col + 0.5f) * kDot, ly - (row + 0.5f) * kDot);
        // A dot has a radius of 2.82 pixels with a one-pixel soft edge, so adjacent dots just
        // touch.
        return Rgba{1, 1, 1, clamp01(kDot * 0.47f - d + 0.5f)};
    });
    if (!pageOk)
        return false;

    std::ostringstream fnt;
    // The base of 46 is the yoffset of 4 plus seven rows of 6, which puts the bottom row of dots
    // on the baseline. Changing yoffset below means changing base and lineHeight here.
    fnt << "info face=\"Dots\" size=" << 7 * kDot << " bold=0 italic=0 charset=\"\" unicode=1\n"
        << "common lineHeight=" << 7 * kDot + 10 << " base=" << 7 * kDot + 4 << " scaleW=" << pageW
        << " scaleH=" << pageH << " pages=1 packed=0\n"
        << "page id=0 file=\"dots.png\"\n"
        << "chars count=" << count << "\n";
    for (int i = 0; i < count; ++i) {
        const DotGlyph& g = kGlyphs[i];
        // Starting values beyond both ends: the first dot found replaces both, and a glyph without
        // dots leaves last at -1.
        int first = 5, last = -1;
        for (int col = 0; col < 5; ++col)
            for (int row = 0; row < 7; ++row)
                if (dotAt(g, col, row))
                    first = std::min(first, col), last = std::max(last, col);
        // Must use the same cell order as the page shade above, or characters would show each
        // other's pictures.
        const int cellX = i % kGlyphsPerRow * kCellW, cellY = i / kGlyphsPerRow * kCellH;
        const bool blank = last < 0;
        const int width = blank ? 0 : (last - first + 1) * kDot;
        fnt << "char id=" << static_cast<int>(g.c) << " x=" << cellX + kPad + (blank ? 0 : first * kDot)
            << " y=" << cellY + kPad << " width=" << width << " height=" << (blank ? 0 : 7 * kDot)
            << " xoffset=0 yoffset=4 xadvance=" << (blank ? 3 * kDot : width + kDot) << " page=0 chnl=15\n";
    }
    fnt << "kernings count=" << std::size(kKernings) << "\n";
    for (const auto& k : kKernings)
        fnt << "kerning first=" << static_cast<int>(k.first) << " second=" << static_cast<int>(k.second)
            << " amount=" << kKerning << "\n";
    std::ofstream out(folder / "dots.fnt");
    out << fnt.str();
    return static_cast<bool>(out);
}

// ---- particle files -----------------------------------------------------------------

bool writeParticles(const std::filesystem::path& path,
                    const std::vector<std::pair<const char*, double>>& numbers) {
    // If the open fails, the writes below do nothing and the stream stays failed, so the single
    // test at the end covers that too.
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    // Keys go into the XML unescaped, so they must be free of markup characters.
    for (const auto& [key, value] : numbers)
        out << "  <key>" << key << "</key><real>" << value << "</real>\n";
    // A bare name, because the spark is written into the same ui folder as the particle files. It
    // has to follow kUiSpark if that is renamed.
    out << "  <key>textureFileName</key><string>spark.png</string>\n</dict></plist>\n";
    if (!out)
        std::fprintf(stderr, "engine-demo: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

bool writeUiArt(const std::string& folder) {
    const std::filesystem::path ui = std::filesystem::path(folder) / "ui";
    std::error_code error;
    // The error_code form does not throw, and an existing folder is no error. If the folder cannot
    // be made, the first picture fails to save and ends the run.
    std::filesystem::create_directories(ui, error);
    auto path = [&](const char* name) { return (std::filesystem::path(folder) / name).string(); };
    // The same 232 × 60 as in the three button calls below; a mismatch would crop the shape or
    // leave it off centre.
    const float bw = 232, bh = 60;
    // The chain stops at the first picture that fails, and later ones are not tried.
    const bool pictures = writePng(path(kUiButton), 232, 60,
                                   button(bw, bh, {0.25f, 0.55f, 0.95f, 1}, {0.1f, 0.25f, 0.6f, 1})) &&
                          writePng(path(kUiButtonPressed), 232, 60,
                                   button(bw, bh, {0.95f, 0.65f, 0.2f, 1}, {0.7f, 0.35f, 0.08f, 1})) &&
                          writePng(path(kUiButtonDisabled), 232, 60,
                                   button(bw, bh, {0.42f, 0.43f, 0.46f, 1}, {0.26f, 0.27f, 0.3f, 1})) &&
                          writePng(path(kUiSwitchOn), 112, 52, toggleSwitch(true)) &&
                          writePng(path(kUiSwitchOff), 112, 52, toggleSwitch(false)) &&
                          writePng(path(kUiCard), 150, 190, card) &&
                          writePng(path(kUiSpark), 32, 32, spark) && writePng(path(kUiRibbon), 32, 8, ribbon);
    // writeFont adds bare file names, so it takes the ui folder itself, which puts the font where
    // kUiFont points.
    if (!pictures || !writeFont(ui))
        return false;

    // Speed and gravity are tuned together: 330 upwards against 520 down peaks after about 0.63
    // seconds at a height near 105, and after the 1.3-second life a particle is back about level
    // with its source.
    const bool fountain = writeParticles(path(kUiFountain), {{"maxParticles", 260},
                                                             {"duration", -1},
                                                             {"emitterType", 0},
                                                             {"angle", 90},
                                                             {"angleVariance", 14},
                                                             {"speed", 330},
                                                             {"speedVariance", 50},
                                                             {"gravityx", 0},
                                                             {"gravityy", -520},
                                                             {"particleLifespan", 1.3},
                                                             {"particleLifespanVariance", 0.25},
                                                             {"startParticleSize", 26},
                                                             {"startParticleSizeVariance", 8},
                                                             {"finishParticleSize", 6},
                                                             {"sourcePositionVariancex", 6},
                                                             {"startColorRed", 0.35},
                                                             {"startColorGreen", 0.7},
                                                             {"startColorBlue", 1},
                                                             {"startColorAlpha", 1},
                                                             {"startColorVarianceGreen", 0.15},
                                                             {"finishColorRed", 0.1},
                                                             {"finishColorGreen", 0.2},
                                                             {"finishColorBlue", 0.9},
                                                             {"finishColorAlpha", 0},
                                                             {"blendFuncSource", 770},
                                                             {"blendFuncDestination", 1}});
    // Written even if the fountain failed, as the two results are only combined at the end. Over
    // 1.6 seconds the radius shrinks from 110 to 4 while the angle turns 160 × 1.6 = 256 degrees,
    // which draws the inward spiral.
    const bool vortex =
        writeParticles(path(kUiVortex), {{"maxParticles", 180},      {"duration", -1},
                                         {"emitterType", 1},         {"angle", 0},
                                         {"angleVariance", 180},     {"maxRadius", 110},
                                         {"maxRadiusVariance", 12},  {"minRadius", 4},
                                         {"rotatePerSecond", 160},   {"rotatePerSecondVariance", 30},
                                         {"particleLifespan", 1.6},  {"particleLifespanVariance", 0.3},
                                         {"startParticleSize", 20},  {"startParticleSizeVariance", 6},
                                         {"finishParticleSize", 4},  {"startColorRed", 0.85},
                                         {"startColorGreen", 0.35},  {"startColorBlue", 1},
                                         {"startColorAlpha", 0.9},   {"finishColorRed", 1},
                                         {"finishColorGreen", 0.3},  {"finishColorBlue", 0.5},
                                         {"finishColorAlpha", 0},    {"blendFuncSource", 770},
                                         {"blendFuncDestination", 1}});
    return fountain && vortex;
}

} // namespace demo
