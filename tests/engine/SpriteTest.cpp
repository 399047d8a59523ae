// Sprites: what they show after creation and frame switching, the safe empty sprite for a
// missing picture or frame, and the pixels they draw (trim offset, flips, tint, cascaded
// opacity, additive blending).
#include "engine/Sprite.h"
#include "engine/backend/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "ResourceFixture.h"
#include "engine/Renderer.h"

namespace {

using namespace engine;

// Gives each test a two-coloured page and a plist that cuts four named frames from it, then checks
// sprites built from them. The fixture loads the plist into the shared frame cache, and the tests
// fetch their frames from there by name. The first three tests look at state alone: texture,
// rectangle, size and which frame counts as displayed. The last one draws a parent and a sprite
// with a software renderer into a surface in memory and reads two pixels back for each row of a
// table.
class SpriteTest : public enginetest::ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // page.png: red left half, green right half, 64 × 32.
        writePicture("pics/page.png", 64, 32,
                     {{{0, 0, 32, 32}, {255, 0, 0, 255}}, {{32, 0, 32, 32}, {0, 255, 0, 255}}});
        // The last frame stands for a trimmed picture: a 32 × 32 cut whose original was 64 × 32,
        // with its centre 16 to the right of the original's centre. It therefore covers x from 32
        // + 16 - 16 = 32 to 64 of the original, and the left half stays empty.
        writeText("pics/atlas.plist",
                  atlasPlist(frameXml("both.png", "{{0,0},{64,32}}") +
                                 frameXml("red.png", "{{0,0},{32,32}}") +
                                 frameXml("green.png", "{{32,0},{32,32}}") +
                                 frameXml("redTrimmed.png", "{{0,0},{32,32}}", "{16,0}", "{64,32}"),
                             "page.png"));
        // A fatal failure here keeps the test body from running, so the tests can use the pointers
        // from frame() without checking them.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist"));
    }
    static SpriteFrame* frame(const char* name) {
        return SpriteFrameCache::getInstance().spriteFrameByName(name);
    }
};

TEST_F(SpriteTest, CreationShowsTheWholePictureOrTheFrame) {
    Sprite* fromFile = Sprite::create("page.png");
    EXPECT_EQ(fromFile->getContentSize(), Size(64, 32));
    EXPECT_EQ(fromFile->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(fromFile->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Sprite* fromName = Sprite::createWithSpriteFrameName("green.png");
    // Compares pointers: the picture loaded by file name and the atlas page must be one shared
    // texture object.
    EXPECT_EQ(fromName->getTexture(), fromFile->getTexture());
    EXPECT_EQ(fromName->getTextureRect(), Rect(32, 0, 32, 32));
    EXPECT_TRUE(fromName->isFrameDisplayed(frame("green.png")));

    Sprite* trimmed = Sprite::createWithSpriteFrame(frame("redTrimmed.png"));
    // The size is that of the untrimmed original, while the texture rectangle covers just the 32 ×
    // 32 that was kept.
    EXPECT_EQ(trimmed->getContentSize(), Size(64, 32));
    EXPECT_EQ(trimmed->getTextureRect(), Rect(0, 0, 32, 32));
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesAnEmptySpriteAndOneLine) {
    const std::function<Sprite*()> makers[] = {
        [] { return Sprite::create("nothing.png"); },
        [] { return Sprite::createWithSpriteFrameName("nothing.png"); },
    };
    for (const auto& make : makers) {
        Sprite* sprite = nullptr;
        // The sprite is made inside the lambda so that its messages are counted, and handed out
        // through the captured pointer for the checks below.
        EXPECT_EQ(stderrLines([&] { sprite = make(); }), 1);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        sprite->setPosition(10, 10); // still a usable node
    }
}

TEST_F(SpriteTest, DisplayFrameSwitching) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    SpriteFrame* red = frame("red.png");
    SpriteFrame* green = frame("green.png");
    // Compares pointers, so the cached frame object itself must come back, not an equal copy.
    EXPECT_EQ(sprite->displayFrame(), red);

    sprite->setDisplayFrame(green);
    EXPECT_TRUE(sprite->isFrameDisplayed(green));
    EXPECT_FALSE(sprite->isFrameDisplayed(red));
    EXPECT_EQ(sprite->displayFrame(), green);
    EXPECT_EQ(sprite->getTextureRect(), Rect(32, 0, 32, 32));

    sprite->setDisplayFrame(nullptr); // ignored
    EXPECT_TRUE(sprite->isFrameDisplayed(green));

    // A frame switch after a rectangle change: the new display frame describes the rectangle.
    sprite->setTextureRect(Rect(0, 0, 16, 16));
    EXPECT_FALSE(sprite->isFrameDisplayed(green));
    // No atlas frame has this 16 × 16 rectangle, so the sprite has to supply a frame that
    // describes its present state.
    SpriteFrame* current = sprite->displayFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getRect(), Rect(0, 0, 16, 16));
    EXPECT_TRUE(sprite->isFrameDisplayed(current));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));

    // Switching back restores frame size and offset.
    sprite->setDisplayFrame(frame("redTrimmed.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("redTrimmed.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(red)); // same rectangle, other offset and size
}

TEST_F(SpriteTest, DrawnPixels) {
    // The renderer draws straight into this surface, so the surface has to outlive it. The 32-bit
    // format is what lets pixel() read Uint32 values.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    auto renderer = SdlRenderer::createSoftware(target);
    renderer->setFit(RenderFit::forVisibleArea({0, 0}, 1, Size(64, 32)));
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b;
        // The pitch is in bytes, so dividing by 4 gives the row length in pixels. With a pitch of
        // 256, pixel (8, 16) is at index 16 * 64 + 8 = 1032.
        SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x], target->format, &r,
                   &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    struct Case {
        const char* name;
        const char* frameName;
        std::function<void(Node* parent, Sprite*)> setUp;
        // There is one sample in each half of the picture. The trimmed frame covers x 32 to 64, so
        // the left sample shows the background; flipping mirrors the offset as well and moves the
        // red to x 0 to 32.
        std::array<int, 3> left, right; // pixels (8, 16) and (56, 16)
    } cases[] = {
        {"as it is", "both.png", [](Node*, Sprite*) {}, {255, 0, 0}, {0, 255, 0}},
        {"flipped in x", "both.png", [](Node*, Sprite* s) { s->setFlipX(true); }, {0, 255, 0}, {255, 0, 0}},
        {"trim offset", "redTrimmed.png", [](Node*, Sprite*) {}, {0, 0, 40}, {255, 0, 0}},
        {"trim offset flipped",
         "redTrimmed.png",
         [](Node*, Sprite* s) { s->setFlipX(true); },
         {255, 0, 0},
         {0, 0, 40}},
        {"tinted",
         "both.png",
         [](Node*, Sprite* s) {
             // A tint multiplies each channel: red becomes 255 * 128 / 255 = 128, while green
             // keeps 255.
             s->setColor({128, 255, 255});
         },
         {128, 0, 0},
         {0, 255, 0}},
        {"cascaded opacity",
         "both.png",
         [](Node* p, Sprite*) {
             // The opacity is set on the parent, so the sprite fades only through the cascade.
             // Half covered, red gives 128 and the background blue of 40 drops to about 40 * 127 /
             // 255 = 20.
             p->setCascadeOpacityEnabled(true);
             p->setOpacity(128);
         },
         {128, 0, 20},
         {0, 128, 20}},
        {"additive",
         "both.png",
         [](Node*, Sprite* s) { s->setBlendMode(BlendMode::Additive); },
         {255, 0, 40},
         {0, 255, 40}},
        {"rotated half a turn",
         "both.png",
         [](Node*, Sprite* s) { s->setRotation(180); },
         {0, 255, 0},
         {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both nodes are new for each case, so a flip, tint or blend mode can't carry over to the
        // next one.
        Node* parent = Node::create();
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frameName);
        sprite->setPosition(32, 16);
        parent->addChild(sprite);
        c.setUp(parent, sprite);
        // The blue of 40 in the background tells the blend modes apart: additive red over it gives
        // (255, 0, 40), where normal blending would give (255, 0, 0).
        renderer->beginFrame({0, 0, 40, 255});
        parent->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        const auto left = pixel(8, 16), right = pixel(56, 16);
        for (int i = 0; i < 3; ++i) {
            // Allows a difference of 2 per channel, because blending may round either way, such as
            // 19.9 to 19 or 20.
            EXPECT_LE(std::abs(left[i] - c.left[i]), 2) << "left channel " << i << " = " << left[i];
            EXPECT_LE(std::abs(right[i] - c.right[i]), 2) << "right channel " << i << " = " << right[i];
        }
    }
    // The renderer goes first because it still refers to the surface that is freed next.
    renderer.reset();
    SDL_FreeSurface(target);
}

} // namespace
