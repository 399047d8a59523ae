// Animate: which frame a sprite shows at each step across loops, and the original frame
// put back at the end.
#include "engine/Animate.h"
#include "engine/backend/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;

// Plays animations on a sprite over a 40x10 texture cut into four 10x10 frames and records, after
// each step, which frame shows. SetUp builds the texture, the frames and a running scene; each
// test adds a node, starts an Animate action and compares frame indices with a worked-out
// sequence. Steps last 1/60 s, so frame delays are written in sixtieths.
class Animating : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        texture = Texture2D::createWithPixels(*pixelsOfSurface(pixels));
        SDL_FreeSurface(pixels);
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 4; ++i)
            frames.emplace_back(SpriteFrame::create(texture, Rect(10.0f * i, 0, 10, 10)));
        scene = runScene();
    }
    // Index into `frames` of what the sprite shows, or -1.
    int shown(Sprite* sprite) const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i]))
                return static_cast<int>(i);
        return -1;
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames; // 0..2 animate, 3 is the sprite's own
    Scene* scene = nullptr;
};

TEST_F(Animating, FramesByTimeAcrossLoopsThenTheOriginalBack) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);
    Animation* animation = Animation::createWithSpriteFrames({frames[0], frames[1], frames[2]}, 2.0f / 60, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));

    // Each frame lasts two steps, and the first step already counts 1/60 s. Step 1 is still within
    // frame 0, step 2 reaches 2/60 and shows frame 1, and step 6 starts the second loop at frame
    // 0.
    std::vector<int> seen;
    for (int i = 0; i < 11; ++i)
        step(), seen.push_back(shown(sprite));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2}));
    // Step 12 completes 3 frames x 2 steps x 2 loops, so the action ends and the sprite's own
    // frame returns.
    step();
    EXPECT_EQ(shown(sprite), 3);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(Animating, WithoutRestoreTheLastFrameStays) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);
    Animation* animation = Animation::createWithSpriteFrames({frames[0], frames[1]}, 1.0f / 60);
    animation->addSpriteFrame(frames[2], 3); // three units long
    sprite->runAction(Animate::create(animation));
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
        step(), seen.push_back(shown(sprite));
    // The units are 1, 1 and 3, five steps in all: step 1 has already used up frame 0, frame 2
    // shows from step 2, and step 6 lies past the end.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2, 2, 2}));
}

TEST_F(Animating, ANodeThatIsNotASpriteIsLeftAlone) {
    Node* node = Node::create();
    scene->addChild(node);
    testing::internal::CaptureStderr();
    node->runAction(Animate::create(Animation::createWithSpriteFrames({frames[0]}, 0.1f)));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // Ten steps outlast the 0.1 s animation, so the action must be gone by then.
    step(10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

} // namespace
