// The renderer on an offscreen software target: pixels read back after tinted, blended,
// textured and clipped draws land where the fit (y up) puts them, in the expected colour.
#include "engine/Renderer.h"
#include "engine/AutoreleasePool.h"
#include "engine/backend/SdlPixels.h"
#include "engine/backend/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace {

using namespace engine;

constexpr int kSize = 64;

// Plain ints, so that differences can be negative and failures print as numbers, not characters.
struct Rgb {
    int r, g, b;
};

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SdlRenderer::createSoftware(target);
        ASSERT_NE(renderer, nullptr);
        // Scale 1 from the origin makes one design unit one pixel, with only y reversed: design y
        // from 0 to 1 is pixel row 63.
        renderer->setFit(RenderFit::forVisibleArea({0, 0}, 1, Size(kSize, kSize)));

        // A 4 × 4 texture: white left half, transparent right half.
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 0, 0));
        SDL_Rect left{0, 0, 2, 4};
        SDL_FillRect(pixels, &left, SDL_MapRGBA(pixels->format, 255, 255, 255, 255));
        texture = Texture2D::createWithPixels(*pixelsOfSurface(pixels));
        SDL_FreeSurface(pixels);
    }
    void TearDown() override {
        texture = nullptr;
        renderer.reset();
        AutoreleasePool::instance().drain(); // the texture was created autoreleased
        // Freed last, since the software renderer draws into it.
        SDL_FreeSurface(target);
    }

    // Pixel (x, y) counted from the target's top left.
    Rgb pixel(int x, int y) const {
        // The pitch is the length of a row in bytes and may include padding, so rows are stepped
        // in bytes before the cast to 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], target->format, &r, &g, &b);
        return {r, g, b};
    }

    // Corner order is bottom left, bottom right, top left, top right with y up: row by row, not
    // around the edge.
    static void corners(Vec2 out[4], float x0, float y0, float x1, float y1) {
        out[0] = {x0, y0}, out[1] = {x1, y0}, out[2] = {x0, y1}, out[3] = {x1, y1};
    }

    SDL_Surface* target = nullptr;
    std::unique_ptr<Renderer> renderer;
    RefPtr<Texture2D> texture;
};

TEST_F(RendererTest, PixelsOfTintedBlendedAndClippedDraws) {
    // Lower left half of the target, y up.
    const auto blueTriangle = [](Renderer& r, Texture2D*) {
        // The colour comes from the vertices, as there is no texture. The slanted side is x + y =
        // 64: pixel (8, 56) is about (8, 7) in the design and lies inside, while (56, 8) is about
        // (56, 55) and lies outside.
        const Vertex t[3] = {{{0, 0}, {0, 0}, {0, 0, 255, 255}},
                             {{64, 0}, {0, 0}, {0, 0, 255, 255}},
                             {{0, 64}, {0, 0}, {0, 0, 255, 255}}};
        r.drawTriangles(nullptr, t, 3);
    };
    struct Case {
        const char* name;
        Color4B clear;
        std::function<void(Renderer&, Texture2D*)> draw;
        // The draw counts y upwards but the probe counts it downwards: row 60 is design y 3 to 4.
        int x, y; // probe pixel, from the top left
        Rgb expected;
    } cases[] = {
        {"solid quad in the bottom left (y up)",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 16, 16);
             r.drawSolidQuad(q, {10, 200, 30, 255});
         },
         4,
         60,
         {10, 200, 30}},
        {"nothing above it",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 16, 16);
             // Row 30 is design y 33 to 34, well above the quad's top at 16. With y down, the quad
             // would cover neither this row nor the one probed before.
             r.drawSolidQuad(q, {10, 200, 30, 255});
         },
         4,
         30,
         {0, 0, 0}},
        {"half opacity over blue",
         {0, 0, 255, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // Alpha 128 gives 255 × 128 / 255 = 128 red and leaves 127 of the 255 blue.
             r.drawSolidQuad(q, {255, 0, 0, 128});
         },
         32,
         32,
         {128, 0, 127}},
        {"additive adds",
         {0, 80, 0, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // Source and target are summed per channel: green is 80 + 100 = 180, and red starts
             // from 0.
             r.drawSolidQuad(q, {100, 100, 0, 255}, BlendMode::Additive);
         },
         32,
         32,
         {100, 180, 0}},
        {"tinted texture, opaque texel",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D* t) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // The texture's 4 texels stretch over 64 pixels, 16 each, so x = 8 falls in the white
             // first column and shows the pure tint.
             r.drawTexturedQuad(t, Rect(0, 0, 4, 4), q, {255, 128, 0, 255});
         },
         8,
         32,
         {255, 128, 0}},
        {"tinted texture, transparent texel",
         {0, 0, 90, 255},
         [](Renderer& r, Texture2D* t) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // x = 56 falls in the last, transparent column, so the blue background must come
             // through unchanged.
             r.drawTexturedQuad(t, Rect(0, 0, 4, 4), q, {255, 128, 0, 255});
         },
         56,
         32,
         {0, 0, 90}},
        {"additive texture at half opacity",
         {40, 40, 40, 255},
         [](Renderer& r, Texture2D* t) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // The source rectangle takes only the two white columns, so the texture is opaque
             // across the quad. Half opacity scales the tint before it is added: 40 + 200 × 128 /
             // 255 is about 140, and green reaches 90.
             r.drawTexturedQuad(t, Rect(0, 0, 2, 4), q, {200, 100, 0, 128}, BlendMode::Additive);
         },
         32,
         32,
         {140, 90, 40}},
        {"opaque copies texels without blending, even a transparent one",
         {0, 0, 90, 255},
         [](Renderer& r, Texture2D* t) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // The probe hits a transparent texel whose colour is black. Blending would keep the
             // blue 90; copying replaces it with 0.
             r.drawTexturedQuad(t, Rect(0, 0, 4, 4), q, {255, 255, 255, 255}, BlendMode::Opaque);
         },
         56,
         32,
         {0, 0, 0}},
        {"opaque drawn see-through blends after all",
         {0, 0, 255, 255},
         [](Renderer& r, Texture2D* t) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // The texels are opaque but the tint's alpha is not, so a straight copy would lose
             // the fade and give full red.
             r.drawTexturedQuad(t, Rect(0, 0, 2, 4), q, {255, 0, 0, 128}, BlendMode::Opaque);
         },
         32,
         32,
         {128, 0, 127}},
        {"plain triangle list fills its triangle", {0, 0, 0, 255}, blueTriangle, 8, 56, {0, 0, 255}},
        {"and nothing beside it", {0, 0, 0, 255}, blueTriangle, 56, 8, {0, 0, 0}},
        {"textured triangles take their uv",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D* tex) {
             // The quad's right half of the design shows the texture's left (white) half.
             const Vertex t[6] = {{{32, 0}, {0, 1}, {}},    {{64, 0}, {0.5f, 1}, {}},
                                  {{32, 64}, {0, 0}, {}},   {{32, 64}, {0, 0}, {}},
                                  {{64, 0}, {0.5f, 1}, {}}, {{64, 64}, {0.5f, 0}, {}}};
             // v runs downwards: it is 1 at the design's bottom edge and 0 at the top. The
             // vertices leave their colour at its default, which must be white for the texels to
             // show unchanged.
             r.drawTriangles(tex, t, 6, BlendMode::Normal);
         },
         48,
         32,
         {255, 255, 255}},
        {"clip keeps the left half",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             // Pushes and pops have to balance, because all the cases share one renderer and a
             // clip left behind would cut the following draws.
             r.pushClipRect(Rect(0, 0, 32, 64));
             r.drawSolidQuad(q, {255, 255, 255, 255});
             r.popClipRect();
         },
         48,
         32,
         {0, 0, 0}},
        {"nested clips intersect to nothing",
         {0, 0, 0, 255},
         [](Renderer& r, Texture2D*) {
             Vec2 q[4];
             corners(q, 0, 0, 64, 64);
             r.pushClipRect(Rect(0, 0, 20, 64));
             // The first clip covers x 0 to 20 and this one 40 to 60, so nothing is left. The
             // probe at 10 would turn white if an empty intersection were taken for no clip.
             r.pushClipRect(Rect(40, 0, 20, 64));
             r.drawSolidQuad(q, {255, 255, 255, 255});
             r.popClipRect();
             r.popClipRect();
         },
         10,
         32,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(c.clear);
        c.draw(*renderer, texture.get());
        renderer->endFrame();
        // Read only after endFrame(), when the queued draws have reached the surface. The checks
        // allow 2 either way for rounding in the blends.
        const Rgb got = pixel(c.x, c.y);
        EXPECT_LE(std::abs(got.r - c.expected.r), 2) << got.r;
        EXPECT_LE(std::abs(got.g - c.expected.g), 2) << got.g;
        EXPECT_LE(std::abs(got.b - c.expected.b), 2) << got.b;
    }
}

TEST_F(RendererTest, SameStateDrawsShareOneBatch) {
    renderer->beginFrame();
    Vec2 q[4];
    corners(q, 0, 0, 8, 8);
    for (int i = 0; i < 10; ++i)
        renderer->drawTexturedQuad(texture.get(), Rect(0, 0, 4, 4), q, {});
    renderer->drawTexturedQuad(texture.get(), Rect(0, 0, 4, 4), q, {}, BlendMode::Additive);
    renderer->drawSolidQuad(q, {});
    renderer->endFrame();
    // The ten equal quads make one batch; the change of blend mode starts a second and the draw
    // without a texture a third. Twelve quads of two triangles each give 24.
    EXPECT_EQ(renderer->frameStats().batches, 3);
    EXPECT_EQ(renderer->frameStats().triangles, 24);
}

TEST_F(RendererTest, FitScalesAndShiftsTheDesignArea) {
    // Design x from 16 on is visible, two pixels per design unit: design (20, 4) -> pixel (8, 56).
    renderer->setFit(RenderFit::forVisibleArea({16, 0}, 2, Size(kSize, kSize)));
    renderer->beginFrame();
    Vec2 q[4];
    // Horizontally, 20 to 21 becomes (20 - 16) × 2 = 8 up to 10, so columns 8 and 9. Vertically, 4
    // to 5 is 8 to 10 pixels from the bottom, so rows 54 and 55. Column 10 and row 56 are the
    // first ones outside and must stay black.
    corners(q, 20, 4, 21, 5);
    renderer->drawSolidQuad(q, {255, 255, 255, 255});
    renderer->endFrame();
    EXPECT_EQ(pixel(8, 54).r, 255);
    EXPECT_EQ(pixel(9, 55).r, 255);
    EXPECT_EQ(pixel(10, 55).r, 0);
    EXPECT_EQ(pixel(8, 56).r, 0);
}

} // namespace
