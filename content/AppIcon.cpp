// The application icon, in the sizes desktops and web pages ask for: a ring of the game's
// rolling balls round a dark cave on a warm rounded tile, drawn once large and scaled down.
// A home screen that cuts icons to its own shape gets the maskable one: the tile fills the
// whole square and the ring already lies inside the circle such screens always keep.
#include <cmath>
#include <string>
#include <vector>

#include "content/BallArt.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Look.h"

namespace content {
namespace {

constexpr int kMasterSize = 512;
constexpr double kPi = 3.14159265358979323846;

enum class Tile { Rounded, FullBleed };

Image masterIcon(Tile tile) {
    Image img(kMasterSize, kMasterSize);
    Canvas c(img);
    const double s = kMasterSize;
    if (tile == Tile::FullBleed)
        cairo_rectangle(c, 0, 0, s, s);
    else
        roundedRectPath(c, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    fillLinear(c, 0, 0, 0, s, {{0, rgb255(255, 214, 120)}, {1, rgb255(214, 104, 24)}});
    if (tile == Tile::Rounded) {
        cairo_set_line_width(c, s * 0.025);
        setColor(c, rgb255(96, 40, 8));
        cairo_stroke(c);
    } else {
        cairo_new_path(c);
    }

    // The cave the chain rolls into.
    circlePath(c, s / 2, s / 2, s * 0.15);
    fillRadial(c, s / 2, s / 2, 0, s / 2, s / 2, s * 0.15, {{0, rgb255(10, 4, 2)}, {1, rgb255(70, 30, 10)}});

    // Nine balls on three quarters of a ring, the gap where the shooter would fire in.
    const auto& colors = ballColors();
    const double ringRadius = s * 0.3, ballScale = s * 0.19 / 56.0;
    for (int i = 0; i < 9; ++i) {
        const double angle = kPi * (0.75 + 1.5 * i / 8.0);
        Image ball = rollingBallPicture(colors[static_cast<size_t>((i * 3) % 7)], (i * 37) % 120);
        cairo_save(c);
        cairo_translate(c, s / 2 + ringRadius * std::cos(angle), s / 2 - ringRadius * std::sin(angle));
        cairo_scale(c, ballScale, ballScale);
        paintImage(c, ball, -ball.width() / 2.0, -ball.height() / 2.0);
        cairo_restore(c);
    }
    return img;
}

Image scaledTo(const Image& master, int size) {
    Image out(size, size);
    Canvas c(out);
    const double k = static_cast<double>(size) / master.width();
    cairo_scale(c, k, k);
    cairo_set_source_surface(c, master.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BEST);
    cairo_paint(c);
    return out;
}

} // namespace

const std::vector<int>& appIconSizes() {
    // 180 is the touch icon of phones, 192 and 512 the home-screen sizes of web apps.
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 180, 192, 256, 512};
    return sizes;
}

std::string appIconPath(int size) {
    return "icon/fenmarrow-" + std::to_string(size) + ".png";
}

std::string maskableAppIconPath() {
    return "icon/fenmarrow-maskable-" + std::to_string(kMasterSize) + ".png";
}

void addAppIcons(Catalog& c) {
    std::vector<std::string> paths;
    for (int size : appIconSizes())
        paths.push_back(appIconPath(size));
    paths.push_back(maskableAppIconPath());
    c.file(paths, 2, [] {
        const Image master = masterIcon(Tile::Rounded);
        std::vector<OutFile> files;
        for (int size : appIconSizes())
            files.push_back(
                pngFile(appIconPath(size), size == kMasterSize ? master : scaledTo(master, size)));
        files.push_back(pngFile(maskableAppIconPath(), masterIcon(Tile::FullBleed)));
        return files;
    });
}

} // namespace content
