// Sprite-digit numbers: digit sprites follow the value, and the count-up ticks.
#include "HeadlessSceneFixture.h"

#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/backend/SdlPixels.h"
#include "framework/OxaNumber.h"

#include <SDL.h>

using oxakit::OxaNumber;

namespace {

// Checks a number display made of digit sprites, both when a value is set directly and while it
// counts up. The fixture puts ten digit frames into the shared frame cache, under names that fit
// the pattern make() hands to the number. Counting moves on as the test steps the headless
// backend, so each tick can be checked by itself. The last test splits values into digits and
// needs neither scene nor frames.
class DigitNumbers : public HeadlessSceneTest {
  protected:
    void SetUp() override {
        HeadlessSceneTest::SetUp();
        // Ten 16 x 24 digit frames in one small texture, as an atlas would give them.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(*engine::pixelsOfSurface(surface));
        SDL_FreeSurface(surface);
        // Digit d is the column starting at x = 16 * d, so digit 2 covers 32 to 48. Nothing is
        // drawn on the surface: the tests tell pictures apart by their frame, not by colour.
        for (int d = 0; d < 10; ++d) {
            engine::SpriteFrameCache::getInstance().addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(16.0f * d, 0, 16, 24)),
                "digit/" + std::to_string(d) + ".png");
        }
    }
    void TearDown() override {
        // The cache is shared between tests, so the frames are taken out here, before the base
        // class purges the director and drops the backend.
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        HeadlessSceneTest::TearDown();
    }
    OxaNumber* make(int value) {
        OxaNumber* number = OxaNumber::create(value, 16, "digit/%d.png", true);
        // The number has to be in the running scene for backend->step() to reach it.
        scene->addChild(number);
        return number;
    }
    // Reads the value each digit sprite holds, leftmost first; the picture it shows is checked
    // separately.
    static std::vector<int> shownDigits(const OxaNumber* number) {
        std::vector<int> digits;
        for (const auto& single : number->getDigitSprites())
            digits.push_back(single->getNumber());
        return digits;
    }
};

} // namespace

TEST_F(DigitNumbers, DigitSpritesAreAddedAndRemovedWithTheValue) {
    OxaNumber* number = make(1095);
    EXPECT_EQ(shownDigits(number), (std::vector<int>{1, 0, 9, 5}));
    number->setNumber(7);
    EXPECT_EQ(number->getDigitCount(), 1);
    // Counts the child nodes as well as the digits, so that a dropped digit can't stay behind in
    // the scene.
    EXPECT_EQ(number->getChildrenCount(), 1u);
    EXPECT_EQ(shownDigits(number), std::vector<int>{7});

    number->setNumber(1200);
    EXPECT_EQ(shownDigits(number), (std::vector<int>{1, 2, 0, 0}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(number->getDigitSprites()[i]->getPosition(), engine::Vec2(16.0f * i, 0));
    // Index 1 is the 2 of 1200, and the digit's picture is its first child. This checks that the
    // frame shown follows the value too.
    auto* picture = dynamic_cast<engine::Sprite*>(number->getDigitSprites()[1]->getChildren().at(0));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(
        picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName("digit/2.png")));

    // A negative value shows no digits at all, unlike 0, which shows a single one.
    number->setNumber(-3);
    EXPECT_EQ(number->getDigitCount(), 0);
    EXPECT_EQ(number->getChildrenCount(), 0u);
    number->setNumber(0);
    EXPECT_EQ(shownDigits(number), std::vector<int>{0});
}

TEST_F(DigitNumbers, CountingUpShowsOneStepPerTickThenStops) {
    OxaNumber* number = make(10);
    number->setNumberWithAnimation(13);
    // The current number is the target from the start, while the last number is the value shown so
    // far: 11, 12, 13, and still 13 on the fourth tick.
    EXPECT_EQ(number->getCurrentNumber(), 13);
    std::vector<int> seen;
    for (int tick = 0; tick < 4; ++tick) {
        backend->step();
        seen.push_back(number->getLastNumber());
    }
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 13, 13}));
    EXPECT_EQ(shownDigits(number), (std::vector<int>{1, 3}));
    EXPECT_FALSE(number->isCounting());
}

TEST_F(DigitNumbers, CountingDownOrOvershootingShowsTheTargetAtOnce) {
    OxaNumber* number = make(13);
    number->setNumberWithAnimation(5);
    backend->step();
    EXPECT_EQ(number->getLastNumber(), 5);
    EXPECT_EQ(shownDigits(number), std::vector<int>{5});

    // The interval is the amount added per tick, not a time.
    number->setNumberUpdateInterval(4);
    number->setNumberWithAnimation(11); // 5 -> 9 -> 13 overshoots -> 11
    backend->step();
    EXPECT_EQ(number->getLastNumber(), 9);
    // The first of these ticks lands on the target, and the second checks that the value stays
    // there.
    backend->step();
    backend->step();
    EXPECT_EQ(number->getLastNumber(), 11);
    EXPECT_EQ(shownDigits(number), (std::vector<int>{1, 1}));
}

// Covers the edges: 0 still has one digit, a negative value has none, and the largest 32-bit int
// gives all ten in reading order.
TEST(DigitArray, DigitsOfAValue) {
    EXPECT_EQ(OxaNumber::getIntArray(0), std::vector<int>{0});
    EXPECT_EQ(OxaNumber::getIntArray(-1), std::vector<int>{});
    EXPECT_EQ(OxaNumber::getIntArray(2147483647), (std::vector<int>{2, 1, 4, 7, 4, 8, 3, 6, 4, 7}));
}
