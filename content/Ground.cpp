// Ground: theme materials, the groove's cross-section, the distance field of the tracks
// and the lighting pass.
#include "content/Ground.h"

#include <algorithm>
#include <cmath>

#include "content/Noise.h"

namespace content {
namespace {

// The edges may be given in falling order to get a falling ramp: smoothstep(-0.3, -0.5, x) is 0 at
// -0.3, 0.5 at -0.4 and 1 from -0.5 down. They must not be equal, as their difference is the
// divisor.
double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// What the ground and the groove contribute at one point.
struct Material {
    // Colour before lighting; renderGround multiplies it by the light.
    Rgba albedo;
    double height = 0;         // design pixels, up toward the viewer
    double specular = 0;       // strength of a glossy highlight
    Rgba emission{0, 0, 0, 0}; // light of its own (lava, nebulae), added after shading
};

// Takes design coordinates, not pixels, so patterns keep their size on the screen whatever the
// picture's resolution. Dividing by a larger number gives broader features. Each noise layer adds
// its own offset to the seed so that layers do not line up; the ground uses offsets up to 6 and
// the groove starts at 7.
Material groundAt(const Theme& t, double x, double y, std::uint32_t seed) {
    Material m;
    switch (t.kind) {
    case ThemeKind::Jungle: {
        double n1 = fbm2(x / 170, y / 170, 4, seed), n2 = fbm2(x / 20, y / 20, 3, seed + 1);
        double grain = noise2(x / 3.2, y / 3.2, seed + 2);
        m.albedo =
            mix(t.groundDark, t.groundLight, std::clamp(0.5 + 0.7 * n1 + 0.25 * n2 + 0.08 * grain, 0.0, 1.0));
        // Falling edges: bare dirt starts where the noise drops below -0.3 and is full at -0.5, so
        // it shows just in the darkest patches.
        double dirt = smoothstep(-0.3, -0.5, n1 + 0.2 * n2);
        m.albedo = mix(m.albedo, rgb255(122, 98, 62), dirt * 0.8);
        m.height = 2.2 * n2 + 0.7 * grain;
        break;
    }
    case ThemeKind::Desert: {
        // The slow noise is added to the sine's phase, which bends the ripples instead of leaving
        // them straight and parallel.
        double warp = fbm2(x / 150, y / 150, 3, seed);
        double ripple = std::sin(x * 0.055 + y * 0.03 + 4 * warp);
        double n = fbm2(x / 45, y / 45, 3, seed + 1);
        m.albedo = mix(t.groundDark, t.groundLight,
                       std::clamp(0.6 + 0.18 * ripple + 0.3 * n + 0.2 * warp, 0.0, 1.0));
        m.height = 2.6 * ripple + 1.5 * n;
        break;
    }
    case ThemeKind::Ice: {
        Cellular c = cellular2(x / 120, y / 120, seed);
        double crackMask = smoothstep(-0.1, 0.25, fbm2(x / 160, y / 160, 3, seed + 4));
        // A crack is full where f2 - f1 is 0 and fades out by 0.02, or by 0.035 where crackMask is
        // 1. Where the mask is 0 there is no crack.
        double crack = (1 - smoothstep(0.0, 0.02 + 0.015 * crackMask, c.f2 - c.f1)) * crackMask;
        double plate = (c.id & 255) / 255.0;
        // Wind-swept drifts: stretched, soft-edged, with fine grain on top.
        double drift = fbm2(x / 190, y / 90, 4, seed + 1) + 0.05 * noise2(x / 14, y / 14, seed + 6);
        double snow = smoothstep(0.02, 0.42, drift);
        double frost = fbm2(x / 35, y / 35, 3, seed + 5);
        m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.6 + 0.12 * plate + 0.25 * frost, 0.0, 1.0));
        // Snow goes on after the cracks, and the factor 1 - snow also takes away their tint, their
        // depth and the gloss, so drifts bury the ice.
        m.albedo = mix(m.albedo, rgb255(110, 165, 210), crack * 0.5 * (1 - snow));
        m.albedo = mix(m.albedo, rgb255(248, 252, 255), snow);
        m.height = 4 * snow + 0.8 * plate - 1.2 * crack * (1 - snow);
        m.specular = 0.35 * (1 - snow);
        break;
    }
    case ThemeKind::Volcano: {
        double rock = fbm2(x / 55, y / 55, 4, seed);
        Cellular c = cellular2(x / 130, y / 130, seed + 1);
        double e = c.f2 - c.f1 + 0.03 * noise2(x / 9, y / 9, seed + 2);
        double hot = smoothstep(0.0, 0.3, fbm2(x / 200, y / 200, 3, seed + 4));
        // Lava and heat share the same seams, but lava ends at e = 0.045 while heat reaches 0.25,
        // giving a thin bright core in a wide faint glow. Multiplying by hot leaves some regions
        // cold.
        double lava = (1 - smoothstep(0.01, 0.045, e)) * hot;
        double heat = (1 - smoothstep(0.02, 0.25, e)) * hot;
        m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.45 + 0.6 * rock, 0.0, 1.0));
        // The lava's own colour is nearly black; its brightness comes from the emission, which
        // shading does not dim.
        m.albedo = mix(m.albedo, rgb255(40, 16, 8), lava);
        m.height = 4 * rock - 2.5 * lava;
        double flicker = 0.7 + 0.3 * noise2(x / 30, y / 30, seed + 3);
        m.emission =
            Rgba{1.0 * lava * flicker + 0.18 * heat, 0.42 * lava * flicker + 0.04 * heat, 0.06 * lava, 1};
        break;
    }
    case ThemeKind::Ocean: {
        double depth = fbm2(x / 210, y / 210, 4, seed);
        double ripple = std::sin(x * 0.08 - y * 0.05 + 3 * fbm2(x / 90, y / 90, 2, seed + 1));
        // The high power leaves thin bright lines where the noise crosses zero: a noise value of 0
        // gives 1, while 0.1 already gives about 0.28.
        double caustic = std::pow(1 - std::abs(fbm2(x / 75, y / 75, 2, seed + 2)), 12) * (0.5 + 0.5 * depth);
        m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.55 + 0.6 * depth + 0.08 * ripple, 0.0, 1.0));
        m.height = 1.6 * ripple;
        m.emission = Rgba{0.12 * caustic, 0.22 * caustic, 0.22 * caustic, 1};
        break;
    }
    case ThemeKind::NightSky:
    case ThemeKind::Locked: {
        double neb = fbm2(x / 230, y / 230, 5, seed), neb2 = fbm2(x / 140 + 9, y / 140, 4, seed + 1);
        // y points up, so the term in y adds nothing at the bottom and 0.35 at the top, making the
        // sky lighter upward. The height stays 0, so this ground is lit as a flat plane.
        m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.25 + 0.35 * y / 720 + 0.25 * neb, 0.0, 1.0));
        double purple = smoothstep(0.05, 0.6, neb), teal = smoothstep(0.15, 0.7, neb2);
        m.emission = Rgba{0.28 * purple, 0.05 * purple + 0.22 * teal, 0.35 * purple + 0.26 * teal, 1};
        break;
    }
    }
    return m;
}

// The groove in cross-section: a rounded channel a little wider than a ball, with a
// raised lip, materials by theme. d is the distance from the track's centre line.
constexpr double kGrooveHalfWidth = 31;
constexpr double kGrooveDepth = 14;
constexpr double kLipWidth = kGrooveOuterEdge - kGrooveHalfWidth;

// d shapes the channel, while x and y only place the texture. The result is meant to be blended by
// renderGround, which fades it out beyond the lip.
Material grooveAt(const Theme& t, double x, double y, double d, std::uint32_t seed) {
    Material m;
    double w = kGrooveHalfWidth;
    double inside = std::clamp(1 - (d / (w + 1)) * (d / (w + 1)), 0.0, 1.0);
    // The floor is 14 deep at d = 0, about 12 at d = 16 and level at d = 32, where the clamp keeps
    // the square root from a negative argument. The second term raises the lip, with its crest at
    // d = 35.5.
    m.height = -kGrooveDepth * std::sqrt(inside) + 4.5 * std::exp(-std::pow((d - (w + 4.5)) / 4.5, 2));
    // Share of the bed material: 1 up to d = 28, 0 from d = 32, with the rim taking over in
    // between.
    double bed = 1 - smoothstep(w - 3, w + 1, d);
    // The floor darkens from d = 9.3 toward the wall, by almost 0.4 at its foot. The factor bed
    // ends this where the rim begins.
    double ao = 1 - 0.4 * smoothstep(0.3 * w, w, d) * bed;
    Rgba bedColor = t.grooveBed, rimColor = t.grooveRim;
    switch (t.kind) {
    case ThemeKind::Jungle: {
        Cellular c = cellular2(x / 13, y / 13, seed + 7);
        double seam = 1 - smoothstep(0.0, 0.08, c.f2 - c.f1);
        rimColor = mix(rimColor, darken(rimColor, 0.45), seam);
        double moss = smoothstep(0.0, 0.5, fbm2(x / 25, y / 25, 3, seed + 8));
        // Applied after the seams so that moss grows over them, though 30 percent of the stone
        // still shows through.
        rimColor = mix(rimColor, rgb255(70, 120, 40), moss * 0.7);
        bedColor = mix(bedColor, lighten(bedColor, 0.15), 0.5 + 0.5 * noise2(x / 6, y / 6, seed + 9));
        break;
    }
    case ThemeKind::Desert: {
        // The phase follows d, so the bands run alongside the track, about 4.8 design pixels
        // apart, with noise making them waver.
        double strata = 0.5 + 0.5 * std::sin(d * 1.3 + 2 * noise2(x / 30, y / 30, seed + 7));
        rimColor = mix(rimColor, lighten(rimColor, 0.2), strata);
        bedColor = mix(bedColor, darken(bedColor, 0.15), 0.5 + 0.5 * noise2(x / 5, y / 5, seed + 9));
        break;
    }
    case ThemeKind::Ice:
        m.specular = 0.7;
        bedColor = mix(bedColor, lighten(bedColor, 0.25), 0.5 + 0.5 * noise2(x / 12, y / 12, seed + 9));
        break;
    case ThemeKind::Volcano: {
        // The glow is strongest at d = 33, just outside the channel's edge.
        double glow = std::exp(-std::pow((d - (w + 2)) / 3.0, 2));
        m.emission = Rgba{0.9 * glow, 0.35 * glow, 0.05 * glow, 1};
        bedColor = mix(bedColor, darken(bedColor, 0.3), 0.5 + 0.5 * noise2(x / 7, y / 7, seed + 9));
        m.specular = 0.25;
        break;
    }
    case ThemeKind::Ocean: {
        Cellular c = cellular2(x / 8, y / 8, seed + 7);
        double pebble = smoothstep(0.0, 0.25, c.f2 - c.f1);
        Rgba tint = mix(rgb255(190, 180, 160), rgb255(120, 140, 150), (c.id & 255) / 255.0);
        // The pebble colours replace the theme's rim colour here; only the bed still comes from
        // the theme.
        rimColor = mix(darken(tint, 0.5), tint, pebble);
        // Pebbles stand out by up to 1.5, fading where the bed begins so that the floor stays
        // smooth.
        m.height += 1.5 * pebble * (1 - bed);
        bedColor = mix(bedColor, lighten(bedColor, 0.12), 0.5 + 0.5 * std::sin(x * 0.25 + y * 0.1));
        break;
    }
    case ThemeKind::NightSky:
    case ThemeKind::Locked: {
        m.specular = 0.8;
        // Centred at d = 35.5, the same place as the lip's crest, so the light runs along the top
        // of the rim.
        double glow = std::exp(-std::pow((d - (w + 4.5)) / 2.2, 2));
        m.emission = Rgba{0.35 * glow, 0.55 * glow, 0.8 * glow, 1};
        bedColor = mix(bedColor, lighten(bedColor, 0.1), 0.5 + 0.5 * std::sin(d * 0.8));
        break;
    }
    }
    m.albedo = mix(rimColor, darken(bedColor, 1 - ao), bed);
    return m;
}

} // namespace

// Stamps every curve point onto the pixels around it, keeping the nearest. Distances are to the
// points themselves, not to the line between them: with points 4 apart, a pixel on the line
// halfway between them reads 2. The work grows with the number of points times the area of the
// reach.
TrackField::TrackField(const GroundCanvas& canvas, const std::vector<const CurvePointArray*>& tracks,
                       double reach)
    : canvas_(canvas), reach_(reach) {
    size_t n = static_cast<size_t>(canvas.width) * canvas.height;
    // Pixels no point comes near keep exactly reach, which callers take as "no track here". Their
    // nearX and nearY stay 0 and mean nothing.
    distance_.assign(n, static_cast<float>(reach));
    nearX_.assign(n, 0.0f);
    nearY_.assign(n, 0.0f);
    for (const CurvePointArray* track : tracks) {
        for (const CurvePoint& p : *track) {
            double px = p.position.x, py = p.position.y;
            // Limits the work to the square around the point, cut to the picture. With px = 100,
            // reach 72 and scaleX 1.6 the columns are 17 to 107. A point far outside gives an
            // empty range.
            int i0 = std::max(0, static_cast<int>((px - reach) / canvas.scaleX));
            int i1 = std::min(canvas.width - 1, static_cast<int>((px + reach) / canvas.scaleX));
            // Rows count downward while design y points up, so the top row comes from py + reach.
            int j0 = std::max(0, static_cast<int>((720 - py - reach) / canvas.scaleY));
            int j1 = std::min(canvas.height - 1, static_cast<int>((720 - py + reach) / canvas.scaleY));
            for (int j = j0; j <= j1; ++j) {
                double dy = canvas.designY(j) - py;
                for (int i = i0; i <= i1; ++i) {
                    double dx = canvas.designX(i) - px;
                    float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
                    size_t k = index(i, j);
                    // Since every entry starts at reach, this also rejects the corners of the
                    // square that lie outside the circle.
                    if (d < distance_[k]) {
                        distance_[k] = d;
                        nearX_[k] = static_cast<float>(px);
                        nearY_[k] = static_cast<float>(py);
                    }
                }
            }
        }
    }
}

// Inverts designX and designY to find the pixel holding the point, without interpolating: x = 100
// at scaleX 1.6 is column 62. The result is never above reach.
double TrackField::atDesign(double x, double y) const {
    int i = std::clamp(static_cast<int>(x / canvas_.scaleX), 0, canvas_.width - 1);
    int j = std::clamp(static_cast<int>((720 - y) / canvas_.scaleY), 0, canvas_.height - 1);
    return at(i, j);
}

// The field must have been built for the same canvas, as it is read by pixel index, and its reach
// must exceed kGrooveOuterEdge for the ground's fade to work.
Image renderGround(const Theme& t, const GroundCanvas& canvas, const TrackField& field, std::uint32_t seed) {
    const int w = canvas.width, hgt = canvas.height;
    const double reach = field.reach();
    // Pass 1: material per pixel. Pass 2: light from the upper left on the height field.
    std::vector<Material> mats(static_cast<size_t>(w) * hgt);
    for (int j = 0; j < hgt; ++j)
        for (int i = 0; i < w; ++i) {
            double x = canvas.designX(i), y = canvas.designY(j);
            Material g = groundAt(t, x, y, seed);
            double d = field.at(i, j);
            if (d < reach) {
                // The ground settles flat toward the groove, then the groove takes over.
                double edge = kGrooveOuterEdge;
                // Ground relief is 0 at the lip's end, d = 42, half at 57 and full at 72, so bumps
                // do not break the edge of the groove.
                g.height *= smoothstep(edge, reach, d);
                // The groove's share: all of it up to d = 39, half at 41, none from 43. This hides
                // the seam between the two materials.
                double take = 1 - smoothstep(edge - 3, edge + 1, d);
                Material gr = grooveAt(t, x, y, d, seed);
                // The wall toward the light shades the floor beside it.
                double ux = d > 0 ? (x - field.nearX(i, j)) / d : 0,
                       uy = d > 0 ? (y - field.nearY(i, j)) / d : 0;
                // ux, uy is the unit vector from the nearest curve point to the pixel, left at
                // zero on the point itself. Its dot product with the light's direction in the
                // plane is positive on the upper left side. The two constants are lx and ly scaled
                // to length 1, so they must change together.
                double towardLight = std::max(0.0, ux * -0.67 + uy * 0.74);
                // The shadow grows from d = 4.65 to 29.45, then fades between 30 and 33 so that it
                // stays off the lip.
                double cast = towardLight * smoothstep(0.15 * kGrooveHalfWidth, 0.95 * kGrooveHalfWidth, d) *
                              (1 - smoothstep(kGrooveHalfWidth - 1, kGrooveHalfWidth + 2, d));
                gr.albedo = darken(gr.albedo, 0.5 * cast);
                Material out;
                out.albedo = mix(g.albedo, gr.albedo, take);
                out.height = g.height * (1 - take) + gr.height * take;
                out.specular = g.specular * (1 - take) + gr.specular * take;
                out.emission = mix(g.emission, gr.emission, take);
                // Contact shadow just outside the lip.
                double shade = 1 - 0.25 * std::exp(-std::pow((d - edge - 3) / 5.0, 2)) * (1 - take);
                // The shadow is centred at d = 45, and the factor 1 - take holds it off the
                // groove.
                out.albedo = darken(out.albedo, 1 - shade);
                g = out;
            }
            mats[static_cast<size_t>(j) * w + i] = g;
        }
    Image img(w, hgt);
    const double lx = -0.5, ly = 0.55, lz = 0.67;
    // Half vector for the highlight: the light's direction plus the viewer's, which is straight
    // out of the screen at (0, 0, 1). hl brings it to unit length.
    const double hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    for (int j = 0; j < hgt; ++j) {
        std::uint32_t* row = img.row(j);
        for (int i = 0; i < w; ++i) {
            const Material& m = mats[static_cast<size_t>(j) * w + i];
            auto h = [&](int ii, int jj) {
                // The border pixel stands in for a neighbour outside the picture.
                ii = std::clamp(ii, 0, w - 1), jj = std::clamp(jj, 0, hgt - 1);
                return mats[static_cast<size_t>(jj) * w + ii].height;
            };
            double dhdx = (h(i + 1, j) - h(i - 1, j)) / (2 * canvas.scaleX);
            // The upper row minus the lower one, because design y points up. Dividing by the scale
            // gives slopes in design units, so miniatures are lit like full backgrounds.
            double dhdy = (h(i, j - 1) - h(i, j + 1)) / (2 * canvas.scaleY);
            double nx = -dhdx, ny = -dhdy, nz = 1;
            double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= nl, ny /= nl, nz /= nl;
            double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            // Ambient light keeps slopes facing away at 0.45. Flat ground has diffuse 0.67 and
            // gets about 0.95, so slopes toward the light come out brighter than level ground.
            double k = 0.45 + 0.75 * diffuse;
            // The power of 40 keeps highlights small: a flat surface gets under 3 percent of its
            // specular strength, and only slopes tilted toward the half vector shine.
            double shine = m.specular * std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40);
            // A gentle vignette keeps the eye on the middle of the screen.
            double u = (i + 0.5) / w - 0.5, v = (j + 0.5) / hgt - 0.5;
            // The corners reach the cap of 1 and keep 65 percent of their light; the middle of a
            // side keeps about 84.
            double vignette = 1 - 0.35 * std::pow(std::min(1.0, std::sqrt(u * u + v * v) * 1.45), 2.5);
            // Emission is added after both the light and the vignette, so lava and glowing rims
            // keep their strength in shadow and near the corners.
            double r = (m.albedo.r * k + shine) * vignette + m.emission.r;
            double g = (m.albedo.g * k + shine) * vignette + m.emission.g;
            double b = (m.albedo.b * k + shine) * vignette + m.emission.b;
            row[i] = packPremultiplied(r, g, b, 1);
        }
    }
    img.markDirty();
    return img;
}

} // namespace content
