// Particle descriptions and textures: the explosion's smoke and two spark systems
// (Smoke.plist, SmallParticle.plist, SmallParticle2.plist), the path-hint sparkle
// 1.png, the trail and flash texture Light.png, and the 4 x 4 sheet ExplosionFrame.png.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/Noise.h"

namespace content {
namespace {

// Builds the particle files and registers them with the catalog. Each recipe function joins the
// motion values from burst to the colour values from colours, and particlePlist writes that list
// out as XML in the same order. The texture functions either compute pixels directly or paint
// through Cairo, using fixed noise seeds where they need noise. addParticles pairs recipes with
// textures and gives the catalog callables that produce the finished files.
struct ParticleRecipe {
    const char* plist;
    const char* texture;
    // The common key set, in order; values are plain numbers.
    std::vector<std::pair<const char*, double>> values;
};

// Components are on a 0..1 scale, and each variance colour belongs to the colour before it.
// Callers append this list after the burst values, which fixes the key order in the plist.
std::vector<std::pair<const char*, double>> colours(Rgba start, Rgba startVar, Rgba finish, Rgba finishVar) {
    return {{"startColorRed", start.r},
            {"startColorGreen", start.g},
            {"startColorBlue", start.b},
            {"startColorAlpha", start.a},
            {"startColorVarianceRed", startVar.r},
            {"startColorVarianceGreen", startVar.g},
            {"startColorVarianceBlue", startVar.b},
            {"startColorVarianceAlpha", startVar.a},
            {"finishColorRed", finish.r},
            {"finishColorGreen", finish.g},
            {"finishColorBlue", finish.b},
            {"finishColorAlpha", finish.a},
            {"finishColorVarianceRed", finishVar.r},
            {"finishColorVarianceGreen", finishVar.g},
            {"finishColorVarianceBlue", finishVar.b},
            {"finishColorVarianceAlpha", finishVar.a}};
}

// The arguments are all doubles and purely positional, so swapping two compiles silently. Some
// values are derived: the radial acceleration pulls back at 0.3 of the speed (430 gives -129), and
// the finish size varies by 0.3 of itself (210 gives 63). An angle of 90 with variance 180 covers
// the full circle.
std::vector<std::pair<const char*, double>> burst(double maxParticles, double duration, double speed,
                                                  double speedVar, double gravityY, double life,
                                                  double lifeVar, double size, double sizeVar,
                                                  double finishSize, double spread) {
    return {{"maxParticles", maxParticles},
            {"duration", duration},
            {"emitterType", 0},
            {"angle", 90},
            {"angleVariance", 180},
            {"speed", speed},
            {"speedVariance", speedVar},
            {"gravityx", 0},
            {"gravityy", gravityY},
            {"radialAcceleration", -speed * 0.3},
            {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 20},
            {"maxRadius", 0},
            {"maxRadiusVariance", 0},
            {"minRadius", 0},
            {"minRadiusVariance", 0},
            {"rotatePerSecond", 0},
            {"rotatePerSecondVariance", 0},
            {"particleLifespan", life},
            {"particleLifespanVariance", lifeVar},
            {"startParticleSize", size},
            {"startParticleSizeVariance", sizeVar},
            {"finishParticleSize", finishSize},
            {"finishParticleSizeVariance", finishSize * 0.3},
            {"rotationStart", 0},
            {"rotationStartVariance", 180},
            {"rotationEnd", 0},
            {"rotationEndVariance", 180},
            {"sourcePositionx", 0},
            {"sourcePositiony", 0},
            {"sourcePositionVariancex", spread},
            {"sourcePositionVariancey", spread},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

std::string particlePlist(const ParticleRecipe& r) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    // Every value is written as a real, even whole numbers, and the stream's default precision
    // keeps six significant digits. Keys and names go in unescaped, so they must not contain XML
    // markup characters.
    for (const auto& [key, value] : r.values)
        o << "  <key>" << key << "</key>\n  <real>" << value << "</real>\n";
    o << "  <key>textureFileName</key>\n  <string>" << r.texture << "</string>\n</dict>\n</plist>\n";
    return o.str();
}

ParticleRecipe smoke() {
    // Few, slow and large: 36 particles that grow from about 90 to 210 while their alpha falls
    // from 0.45 to 0. The small positive gravity, 25, is opposite in sign to that of the two spark
    // systems.
    ParticleRecipe r{"Smoke.plist", "Smoke.png", burst(36, 0.25, 70, 40, 25, 1.3, 0.4, 90, 30, 210, 18)};
    for (auto& kv : colours(Rgba{0.5, 0.4, 0.32, 0.45}, Rgba{0.08, 0.06, 0.05, 0.1},
                            Rgba{0.15, 0.12, 0.12, 0}, Rgba{0, 0, 0, 0}))
        r.values.push_back(kv);
    return r;
}

ParticleRecipe sparks() {
    // Many fast particles released within 0.12 and shrinking from 20 to 4, while the colour moves
    // from pale yellow to a transparent orange-red.
    ParticleRecipe r{"SmallParticle.plist", "SmallParticle.png",
                     burst(90, 0.12, 430, 170, -320, 0.75, 0.3, 20, 8, 4, 6)};
    for (auto& kv :
         colours(Rgba{1, 0.86, 0.45, 1}, Rgba{0, 0.1, 0.1, 0}, Rgba{1, 0.3, 0.05, 0}, Rgba{0, 0.1, 0, 0}))
        r.values.push_back(kv);
    return r;
}

ParticleRecipe embers() {
    // Compared with sparks: fewer, slower and larger, with a stronger downward pull (-520 against
    // -320) and a longer life.
    ParticleRecipe r{"SmallParticle2.plist", "SmallParticle2.png",
                     burst(40, 0.2, 230, 110, -520, 1.0, 0.35, 28, 10, 10, 10)};
    for (auto& kv :
         colours(Rgba{1, 0.96, 0.8, 1}, Rgba{0, 0.05, 0.1, 0}, Rgba{1, 0.5, 0.2, 0}, Rgba{0, 0.1, 0.1, 0}))
        r.values.push_back(kv);
    return r;
}

// A soft round puff with a ragged edge.
Image smokeTexture() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < 64; ++x) {
            // The 0.5 measures from pixel centres. Dividing by 31 instead of 32 brings r to 1 just
            // inside the border, so the puff has nearly faded when it meets the picture's edge.
            double dx = (x + 0.5 - 32) / 31, dy = (y + 0.5 - 32) / 31, r = std::sqrt(dx * dx + dy * dy);
            double n = fbm2(x / 10.0, y / 10.0, 3, 17u);
            // Noise pushes the rim in and out, and the squaring below thins the faint parts: at r
            // = 0.5 with n = 0, a is 0.5 and the alpha 0.25; with n = 0.5 they are 0.65 and about
            // 0.42.
            double a = std::clamp(1 - r + 0.3 * n, 0.0, 1.0);
            row[x] = packPremultiplied(1, 1, 1, a * a);
        }
    }
    // The pixels were written directly into the surface memory, so Cairo has to be told before it
    // uses the surface again.
    img.markDirty();
    return img;
}

// hardness is the fraction of the radius at which alpha is still 0.8, so it must lie between 0 and
// 1. For size 32 and hardness 0.3 that point is 4.8 pixels from the centre.
Image glowDot(int size, double hardness) {
    Image img(size, size);
    Canvas c(img);
    double r = size / 2.0;
    circlePath(c, r, r, r);
    fillRadial(c, r, r, 0, r, r, r,
               {{0, Rgba{1, 1, 1, 1}}, {hardness, Rgba{1, 1, 1, 0.8}}, {1, Rgba{1, 1, 1, 0}}});
    return img;
}

Image starTexture() {
    Image img(32, 32);
    Canvas c(img);
    circlePath(c, 16, 16, 16);
    fillRadial(c, 16, 16, 0, 16, 16, 16,
               {{0, Rgba{1, 1, 1, 0.9}}, {0.4, Rgba{1, 1, 1, 0.25}}, {1, Rgba{1, 1, 1, 0}}});
    // Drops any path left from the halo, so the fill below covers the star alone. The star comes
    // second because it has to lie over the halo.
    cairo_new_path(c);
    starPath(c, 16, 16, 4, 15.5, 3, 0);
    setColor(c, Rgba{1, 1, 1, 0.95});
    cairo_fill(c);
    return img;
}

// The path-hint sparkle: a bright point with four rays and a soft halo.
Image sparkle() {
    Image img(32, 32);
    Canvas c(img);
    circlePath(c, 16, 16, 16);
    fillRadial(c, 16, 16, 0, 16, 16, 16,
               {{0, Rgba{1, 1, 1, 1}}, {0.25, Rgba{1, 1, 0.95, 0.6}}, {1, Rgba{1, 1, 0.9, 0}}});
    cairo_new_path(c);
    // Layered like starTexture, but with a slimmer star (2.2 against 3) over a brighter, slightly
    // yellow halo.
    starPath(c, 16, 16, 4, 16, 2.2, 0);
    setColor(c, Rgba{1, 1, 1, 0.85});
    cairo_fill(c);
    return img;
}

// The trail texture: bright along its middle column, fading to both sides (the trail
// maps it across its width); also the explosion's flash.
Image lightTexture() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < 64; ++x) {
            double u = (x + 0.5 - 32) / 32;
            // Alpha depends on the column only. The bell curve alone would end at about 0.011, so
            // the second factor ramps the outer quarter on each side down to zero; at u = 0.5 it
            // is clamped to 1 and alpha is about 0.32.
            double a = std::exp(-u * u * 4.5) * std::clamp((1 - std::abs(u)) * 4, 0.0, 1.0);
            row[x] = packPremultiplied(1, 1, 1, a);
        }
    }
    img.markDirty();
    return img;
}

// Sixteen 64 x 64 frames, left to right and top to bottom: a flash, a boiling
// fireball, then smoke that thins out.
Image explosionSheet() {
    Image img(256, 256);
    for (int frame = 0; frame < 16; ++frame) {
        double t = frame / 15.0;
        // Frame 6, for example, starts at column 128, row 64.
        int ox = (frame % 4) * 64, oy = (frame / 4) * 64;
        // Grows from 9 to 30 pixels, fastest at the start: frame 3 is already at about 17.
        double radius = 9 + 21 * (1 - std::pow(1 - t, 2.2));
        for (int y = 0; y < 64; ++y) {
            std::uint32_t* row = img.row(oy + y);
            for (int x = 0; x < 64; ++x) {
                double dx = x + 0.5 - 32, dy = y + 0.5 - 32, r = std::sqrt(dx * dx + dy * dy);
                // Time is the third noise coordinate and the seed stays fixed, so the shape
                // changes gradually between frames instead of jumping.
                double n = fbm3(dx / 9, dy / 9, t * 3, 4, 23u);
                double edge = radius * (1 + 0.28 * n);
                double inside = std::clamp((edge - r) / 3.0, 0.0, 1.0);
                // Skipped pixels keep the image's initial contents. Beyond this point edge is
                // greater than r, which is at least 0.7, so the division by edge below is by a
                // positive number.
                if (inside <= 0)
                    continue;
                // Heat falls with time and towards the rim. With n = 0, the first frame runs from
                // 1 at the centre to 0.7 at the rim; the last has about 0.15 at the centre and 0
                // at the rim.
                double heat = std::clamp(1.5 - t * 1.35 - 0.8 * r / edge + 0.35 * n, 0.0, 1.0);
                // Red saturates first, then green, then blue, so falling heat runs from near white
                // through orange to dark red: heat 0.5 gives about (1, 0.47, 0.16).
                double cr = std::clamp(0.35 + heat * 1.3, 0.0, 1.0),
                       cg = std::clamp(0.08 + 1.1 * std::pow(heat, 1.5), 0.0, 1.0),
                       cb = std::clamp(std::pow(heat, 3.0) * 0.9 + 0.05, 0.0, 1.0);
                // Cooling smoke greys out.
                double grey = 0.28 + 0.1 * n;
                // Greying cannot start before t = 0.35, and hot spots resist it; at t = 1 with no
                // heat the colour is fully grey.
                double cool = std::clamp((t - 0.35) * 1.6 - heat, 0.0, 1.0);
                cr = cr * (1 - cool) + grey * cool, cg = cg * (1 - cool) + grey * cool,
                cb = cb * (1 - cool) + grey * cool;
                // With n = 0 the body stays opaque until t = 0.4 and then thins to 0.1 in the last
                // frame.
                double alpha = inside * std::clamp(1.6 - t * 1.5 + 0.2 * n, 0.0, 1.0);
                row[ox + x] = packPremultiplied(cr, cg, cb, alpha);
            }
        }
    }
    img.markDirty();
    return img;
}

} // namespace

void addParticles(Catalog& c) {
    struct Texture {
        // Plain function pointers, which the lambdas in the table convert to because they capture
        // nothing.
        ParticleRecipe (*recipe)();
        Image (*texture)();
    };
    static const Texture kSystems[] = {
        {smoke, smokeTexture},
        {sparks, [] { return glowDot(32, 0.3); }},
        {embers, starTexture},
    };
    for (const Texture& t : kSystems) {
        ParticleRecipe r = t.recipe();
        std::string plist = r.plist, texture = r.texture;
        // Captured by value, so the callable does not depend on this loop's local strings. The
        // texture name used for the PNG is the same one particlePlist writes into the plist, which
        // keeps the two linked.
        c.file({plist, texture}, 1, [t, plist, texture] {
            return std::vector<OutFile>{OutFile{plist, particlePlist(t.recipe()), Image()},
                                        pngFile(texture, t.texture())};
        });
    }
    c.file({"1.png"}, 1, [] { return std::vector<OutFile>{pngFile("1.png", sparkle())}; });
    c.file({"Light.png"}, 1, [] { return std::vector<OutFile>{pngFile("Light.png", lightTexture())}; });
    c.file({"ExplosionFrame.png"}, 2,
           [] { return std::vector<OutFile>{pngFile("ExplosionFrame.png", explosionSheet())}; });
}

} // namespace content
