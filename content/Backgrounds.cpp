// Level backgrounds bg/bg1.jpg ... bg72.jpg (800 x 480; the game stretches them by
// 1.6 x 1.5 to the 1280 x 720 design screen). Each shows its theme's ground, the
// level's tracks carved exactly under the curve points the balls roll on (the track
// library builds the same points as the game), the shooter's pedestal and the cave's
// hollow, then scattered decoration that keeps clear of the tracks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Noise.h"
#include "content/Scenery.h"
#include "content/Themes.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace content {
namespace {

constexpr int kWidth = 800, kHeight = 480;

double smoothstep(double a, double b, double x) {
  double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// What the ground and the groove contribute at one point.
struct Material {
  Rgba albedo;
  double height = 0;      // design pixels, up toward the viewer
  double specular = 0;    // strength of a glossy highlight
  Rgba emission{0, 0, 0, 0};  // light of its own (lava, nebulae), added after shading
};

Material groundAt(const Theme& t, double x, double y, std::uint32_t seed) {
  Material m;
  switch (t.kind) {
    case ThemeKind::Jungle: {
      double n1 = fbm2(x / 170, y / 170, 4, seed), n2 = fbm2(x / 20, y / 20, 3, seed + 1);
      double grain = noise2(x / 3.2, y / 3.2, seed + 2);
      m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.5 + 0.7 * n1 + 0.25 * n2 + 0.08 * grain, 0.0, 1.0));
      double dirt = smoothstep(-0.3, -0.5, n1 + 0.2 * n2);
      m.albedo = mix(m.albedo, rgb255(122, 98, 62), dirt * 0.8);
      m.height = 2.2 * n2 + 0.7 * grain;
      break;
    }
    case ThemeKind::Desert: {
      double warp = fbm2(x / 150, y / 150, 3, seed);
      double ripple = std::sin(x * 0.055 + y * 0.03 + 4 * warp);
      double n = fbm2(x / 45, y / 45, 3, seed + 1);
      m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.6 + 0.18 * ripple + 0.3 * n + 0.2 * warp, 0.0, 1.0));
      m.height = 2.6 * ripple + 1.5 * n;
      break;
    }
    case ThemeKind::Ice: {
      Cellular c = cellular2(x / 120, y / 120, seed);
      double crackMask = smoothstep(-0.1, 0.25, fbm2(x / 160, y / 160, 3, seed + 4));
      double crack = (1 - smoothstep(0.0, 0.02 + 0.015 * crackMask, c.f2 - c.f1)) * crackMask;
      double plate = (c.id & 255) / 255.0;
      double snow = smoothstep(0.05, 0.35, fbm2(x / 110, y / 110, 4, seed + 1));
      double frost = fbm2(x / 35, y / 35, 3, seed + 5);
      m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.6 + 0.12 * plate + 0.25 * frost, 0.0, 1.0));
      m.albedo = mix(m.albedo, rgb255(110, 165, 210), crack * 0.5 * (1 - snow));
      m.albedo = mix(m.albedo, rgb255(248, 252, 255), snow);
      m.height = 3 * snow + 0.8 * plate - 1.2 * crack * (1 - snow);
      m.specular = 0.35 * (1 - snow);
      break;
    }
    case ThemeKind::Volcano: {
      double rock = fbm2(x / 55, y / 55, 4, seed);
      Cellular c = cellular2(x / 130, y / 130, seed + 1);
      double e = c.f2 - c.f1 + 0.03 * noise2(x / 9, y / 9, seed + 2);
      double hot = smoothstep(0.0, 0.3, fbm2(x / 200, y / 200, 3, seed + 4));
      double lava = (1 - smoothstep(0.01, 0.045, e)) * hot;
      double heat = (1 - smoothstep(0.02, 0.25, e)) * hot;
      m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.45 + 0.6 * rock, 0.0, 1.0));
      m.albedo = mix(m.albedo, rgb255(40, 16, 8), lava);
      m.height = 4 * rock - 2.5 * lava;
      double flicker = 0.7 + 0.3 * noise2(x / 30, y / 30, seed + 3);
      m.emission = Rgba{1.0 * lava * flicker + 0.18 * heat, 0.42 * lava * flicker + 0.04 * heat, 0.06 * lava, 1};
      break;
    }
    case ThemeKind::Ocean: {
      double depth = fbm2(x / 210, y / 210, 4, seed);
      double ripple = std::sin(x * 0.08 - y * 0.05 + 3 * fbm2(x / 90, y / 90, 2, seed + 1));
      double caustic = std::pow(1 - std::abs(fbm2(x / 75, y / 75, 2, seed + 2)), 12) * (0.5 + 0.5 * depth);
      m.albedo = mix(t.groundDark, t.groundLight, std::clamp(0.55 + 0.6 * depth + 0.08 * ripple, 0.0, 1.0));
      m.height = 1.6 * ripple;
      m.emission = Rgba{0.12 * caustic, 0.22 * caustic, 0.22 * caustic, 1};
      break;
    }
    case ThemeKind::NightSky:
    case ThemeKind::Locked: {
      double neb = fbm2(x / 230, y / 230, 5, seed), neb2 = fbm2(x / 140 + 9, y / 140, 4, seed + 1);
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
constexpr double kLipWidth = 11;

Material grooveAt(const Theme& t, double x, double y, double d, std::uint32_t seed) {
  Material m;
  double w = kGrooveHalfWidth;
  double inside = std::clamp(1 - (d / (w + 1)) * (d / (w + 1)), 0.0, 1.0);
  m.height = -kGrooveDepth * std::sqrt(inside) + 4.5 * std::exp(-std::pow((d - (w + 4.5)) / 4.5, 2));
  double bed = 1 - smoothstep(w - 3, w + 1, d);
  double ao = 1 - 0.4 * smoothstep(0.3 * w, w, d) * bed;
  Rgba bedColor = t.grooveBed, rimColor = t.grooveRim;
  switch (t.kind) {
    case ThemeKind::Jungle: {
      Cellular c = cellular2(x / 13, y / 13, seed + 7);
      double seam = 1 - smoothstep(0.0, 0.08, c.f2 - c.f1);
      rimColor = mix(rimColor, darken(rimColor, 0.45), seam);
      double moss = smoothstep(0.0, 0.5, fbm2(x / 25, y / 25, 3, seed + 8));
      rimColor = mix(rimColor, rgb255(70, 120, 40), moss * 0.7);
      bedColor = mix(bedColor, lighten(bedColor, 0.15), 0.5 + 0.5 * noise2(x / 6, y / 6, seed + 9));
      break;
    }
    case ThemeKind::Desert: {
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
      rimColor = mix(darken(tint, 0.5), tint, pebble);
      m.height += 1.5 * pebble * (1 - bed);
      bedColor = mix(bedColor, lighten(bedColor, 0.12), 0.5 + 0.5 * std::sin(x * 0.25 + y * 0.1));
      break;
    }
    case ThemeKind::NightSky:
    case ThemeKind::Locked: {
      m.specular = 0.8;
      double glow = std::exp(-std::pow((d - (w + 4.5)) / 2.2, 2));
      m.emission = Rgba{0.35 * glow, 0.55 * glow, 0.8 * glow, 1};
      bedColor = mix(bedColor, lighten(bedColor, 0.1), 0.5 + 0.5 * std::sin(d * 0.8));
      break;
    }
  }
  m.albedo = mix(rimColor, darken(bedColor, 1 - ao), bed);
  return m;
}

// Distance from every pixel centre to the nearest curve point of any track, in design
// pixels, measured only up to `reach` (farther pixels keep `reach`).
struct TrackField {
  std::vector<float> distance;
  std::vector<float> nearX, nearY;  // the nearest curve point
  float at(int i, int j) const { return distance[static_cast<size_t>(j) * kWidth + i]; }
};

TrackField trackField(const LevelTracks& tracks, double reach) {
  TrackField f;
  f.distance.assign(static_cast<size_t>(kWidth) * kHeight, static_cast<float>(reach));
  f.nearX.assign(f.distance.size(), 0.0f);
  f.nearY.assign(f.distance.size(), 0.0f);
  for (const CurvePointArray* track : {&tracks.curvePoints, &tracks.secondCurvePoints}) {
    for (const CurvePoint& p : *track) {
      double px = p.position.x, py = p.position.y;
      int i0 = std::max(0, static_cast<int>((px - reach) / kBgScaleX)), i1 = std::min(kWidth - 1, static_cast<int>((px + reach) / kBgScaleX));
      int j0 = std::max(0, static_cast<int>((720 - py - reach) / kBgScaleY)), j1 = std::min(kHeight - 1, static_cast<int>((720 - py + reach) / kBgScaleY));
      for (int j = j0; j <= j1; ++j) {
        double dy = bgDesignY(j) - py;
        float* row = &f.distance[static_cast<size_t>(j) * kWidth];
        for (int i = i0; i <= i1; ++i) {
          double dx = bgDesignX(i) - px;
          float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
          if (d < row[i]) {
            row[i] = d;
            size_t k = static_cast<size_t>(j) * kWidth + i;
            f.nearX[k] = static_cast<float>(px);
            f.nearY[k] = static_cast<float>(py);
          }
        }
      }
    }
  }
  return f;
}

Image renderBackground(int level) {
  const Theme& t = themeOfLevelNumber(level);
  LevelTracks tracks;
  buildLevelTracks(level, tracks);
  std::uint32_t seed = static_cast<std::uint32_t>(seedFrom("background", static_cast<std::uint64_t>(level)));
  const double reach = kGrooveHalfWidth + kLipWidth + 30;
  TrackField field = trackField(tracks, reach);

  // Pass 1: material per pixel. Pass 2: light from the upper left on the height field.
  std::vector<Material> mats(static_cast<size_t>(kWidth) * kHeight);
  for (int j = 0; j < kHeight; ++j)
    for (int i = 0; i < kWidth; ++i) {
      double x = bgDesignX(i), y = bgDesignY(j);
      Material g = groundAt(t, x, y, seed);
      double d = field.at(i, j);
      if (d < reach) {
        // The ground settles flat toward the groove, then the groove takes over.
        double flat = smoothstep(kGrooveHalfWidth + kLipWidth, reach, d);
        g.height *= flat;
        double edge = kGrooveHalfWidth + kLipWidth;
        double take = 1 - smoothstep(edge - 3, edge + 1, d);
        Material gr = grooveAt(t, x, y, d, seed);
        // The wall toward the light shades the floor beside it.
        size_t k = static_cast<size_t>(j) * kWidth + i;
        double ux = d > 0 ? (x - field.nearX[k]) / d : 0, uy = d > 0 ? (y - field.nearY[k]) / d : 0;
        double towardLight = std::max(0.0, ux * -0.67 + uy * 0.74);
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
        out.albedo = darken(out.albedo, 1 - shade);
        g = out;
      }
      mats[static_cast<size_t>(j) * kWidth + i] = g;
    }
  Image img(kWidth, kHeight);
  const double lx = -0.5, ly = 0.55, lz = 0.67;
  for (int j = 0; j < kHeight; ++j) {
    std::uint32_t* row = img.row(j);
    for (int i = 0; i < kWidth; ++i) {
      const Material& m = mats[static_cast<size_t>(j) * kWidth + i];
      auto h = [&](int ii, int jj) {
        ii = std::clamp(ii, 0, kWidth - 1), jj = std::clamp(jj, 0, kHeight - 1);
        return mats[static_cast<size_t>(jj) * kWidth + ii].height;
      };
      double dhdx = (h(i + 1, j) - h(i - 1, j)) / (2 * kBgScaleX);
      double dhdy = (h(i, j - 1) - h(i, j + 1)) / (2 * kBgScaleY);
      double nx = -dhdx, ny = -dhdy, nz = 1;
      double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= nl, ny /= nl, nz /= nl;
      double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
      double k = 0.45 + 0.75 * diffuse;
      double hx = lx, hy = ly, hz = lz + 1, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
      double spec = m.specular * std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40);
      // A gentle vignette keeps the eye on the middle of the screen.
      double u = (i + 0.5) / kWidth - 0.5, v = (j + 0.5) / kHeight - 0.5;
      double vignette = 1 - 0.35 * std::pow(std::min(1.0, std::sqrt(u * u + v * v) * 1.45), 2.5);
      double r = (m.albedo.r * k + spec) * vignette + m.emission.r;
      double g = (m.albedo.g * k + spec) * vignette + m.emission.g;
      double b = (m.albedo.b * k + spec) * vignette + m.emission.b;
      row[i] = packPremultiplied(r, g, b, 1);
    }
  }
  img.markDirty();

  SceneryPlan plan;
  plan.level = level;
  plan.tracks = &tracks;
  plan.trackClear = [&field](double x, double y) {
    int i = std::clamp(static_cast<int>(x / kBgScaleX), 0, kWidth - 1);
    int j = std::clamp(static_cast<int>((720 - y) / kBgScaleY), 0, kHeight - 1);
    return static_cast<double>(field.at(i, j));
  };
  plan.trackReach = reach;
  drawScenery(img, t, plan);
  return img;
}

}  // namespace

void addBackgrounds(Catalog& c) {
  for (int level = 1; level <= kLevelCount; ++level) {
    std::string path = "bg/bg" + std::to_string(level) + ".jpg";
    c.file({path}, 8, [path, level] { return std::vector<OutFile>{jpegFile(path, renderBackground(level), 90)}; });
  }
}

}  // namespace content
