// Stone: per-pixel material, bevel and light for the stone pictures.
#include "content/Stone.h"

#include <algorithm>
#include <cmath>

#include "content/Noise.h"

namespace content {
namespace {

// Eased step: 0 at or below a, 1 at or above b, flat at both ends. a and b must differ, since it
// divides by b - a. With a = 0, b = 8 and x = 2, t is 0.25 and the result about 0.156.
double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

// Each pixel goes from outline distance to coverage, then surface slope, light, material colour
// and rim. outline runs once per pixel and four more times for a covered one, so its cost counts.
Image litStone(int w, int h, const Theme& t, const std::function<double(double, double)>& outline, double lx,
               double ly, std::uint32_t seed) {
    Image img(w, h);
    auto height = [&](double x, double y) {
        double inside = -outline(x, y);
        // The bevel climbs 5 units over the first 8 pixels inside the edge and stays level beyond;
        // noise roughens it.
        double h = 5 * smoothstep(0, 8, inside) + 1.6 * fbm2(x / 7, y / 7, 3, seed);
        if (t.kind != ThemeKind::Ice) {
            // Cracks between the blocks of stone.
            Cellular c = cellular2(x / 22, y / 22, seed + 1);
            h -= 1.2 * (1 - smoothstep(0, 0.06, c.f2 - c.f1));
        }
        return h;
    };
    double ll = std::sqrt(lx * lx + ly * ly + 0.8);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < w; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double sd = outline(px, py);
            // Antialiases the edge over one pixel: a distance of -0.5 gives full cover, 0.25 gives
            // 0.25, and from 0.5 outward the pixel is left untouched.
            double cover = std::clamp(0.5 - sd, 0.0, 1.0);
            if (cover <= 0)
                continue;
            // The differences span two pixels, hence the halving in the normal below.
            double hx = height(px + 1, py) - height(px - 1, py), hy = height(px, py + 1) - height(px, py - 1);
            double nx = -hx / 2, ny = -hy / 2, nz = 1, nl = std::sqrt(nx * nx + ny * ny + 1);
            double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * 0.9) / (nl * ll));
            double n = fbm2(px / 16, py / 16, 4, seed + 2);
            Rgba albedo = mix(darken(t.stone, 0.2), lighten(t.stone, 0.15), 0.5 + 0.6 * n);
            // Added after light and rim, so lava stays bright where the stone is dark.
            Rgba glow{0, 0, 0, 0};
            switch (t.kind) {
            case ThemeKind::Jungle:
                albedo = mix(albedo, rgb255(78, 128, 46),
                             smoothstep(0.05, 0.35, fbm2(px / 20, py / 20, 3, seed + 3)) * 0.85);
                break;
            case ThemeKind::Desert:
                // The bands repeat about every 12.6 pixels down the picture (2 pi / 0.5); the
                // noise term bends them.
                albedo = mix(albedo, lighten(t.grooveRim, 0.2), 0.5 + 0.5 * std::sin(py * 0.5 + 3 * n));
                break;
            case ThemeKind::Ice:
                albedo = mix(rgb255(170, 210, 236), rgb255(250, 253, 255), smoothstep(-0.1, 0.4, n));
                break;
            case ThemeKind::Volcano: {
                Cellular c = cellular2(px / 18, py / 18, seed + 4);
                double lava = 1 - smoothstep(0.0, 0.06, c.f2 - c.f1);
                albedo = mix(rgb255(50, 42, 40), rgb255(96, 80, 72), 0.5 + 0.5 * n);
                glow = Rgba{lava * 0.9, lava * 0.35, 0, 1};
                break;
            }
            case ThemeKind::Ocean:
                albedo = mix(rgb255(110, 130, 122), rgb255(170, 180, 160), 0.5 + 0.6 * n);
                break;
            case ThemeKind::NightSky:
                albedo = mix(rgb255(50, 48, 96), rgb255(96, 92, 150), 0.5 + 0.6 * n);
                break;
            case ThemeKind::Locked:
                // Plain grey stone that sits well in every theme (the cave).
                albedo = mix(rgb255(84, 80, 78), rgb255(150, 144, 136), 0.5 + 0.6 * n);
                break;
            }
            // The constant 0.4 keeps slopes that face away from the light from turning black.
            double k = 0.4 + 0.8 * diffuse;
            // A dark rim just inside the edge separates the cover from the ground.
            double rim = 1 - 0.45 * (1 - smoothstep(0.5, 2.5, -sd));
            row[x] = packPremultiplied((albedo.r * k) * rim + glow.r, (albedo.g * k) * rim + glow.g,
                                       (albedo.b * k) * rim + glow.b, cover);
        }
    }
    img.markDirty();
    return img;
}

} // namespace content
