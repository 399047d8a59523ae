// The first-play hints of level 1: shown once on a fresh game, each gone when done, in the
// words of the input in use.
#include "../chain/GameFixture.h"
#include "engine/InputKind.h"
#include "screens/HintBubble.h"
#include "screens/OnboardingHints.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;
using Step = OnboardingHints::Step;

class Onboarding : public GameFixture {
  protected:
    void TearDown() override {
        engine::noteInputKind(engine::InputKind::Mouse);
        GameFixture::TearDown();
    }
    OnboardingHints* hints() const {
        return layer->getChildByTag<OnboardingHints>(OnboardingHints::kHintTag);
    }
    // Steps until the chains roll in and a shot can be fired.
    void stepUntilPlayable() {
        for (int i = 0; i < 600 && !layer->getShooter()->canShoot; ++i)
            backend->step(1);
        ASSERT_TRUE(layer->getShooter()->canShoot);
        backend->step(1);
    }
};

TEST_F(Onboarding, ShowsOnTheFirstPlayOfLevelOneAndNeverAgain) {
    startLevel(2);
    EXPECT_EQ(hints(), nullptr);
    engine::Director::purge();

    startLevel(1);
    ASSERT_NE(hints(), nullptr);
    EXPECT_EQ(hints()->currentStep(), Step::Done); // nothing before the roll-in
    stepUntilPlayable();
    EXPECT_EQ(hints()->currentStep(), Step::Aim);
    ASSERT_NE(hints()->bubble(), nullptr);
    EXPECT_TRUE(hints()->bubble()->isVisible());
    engine::Director::purge(); // the player leaves the level
    LevelManager::purgeLevelManager();

    startLevel(1);
    EXPECT_EQ(hints(), nullptr);
}

TEST_F(Onboarding, EachHintGoesOnceThePlayerDoesIt) {
    engine::noteInputKind(engine::InputKind::Keyboard); // aiming and firing are two presses
    startLevel(1);
    stepUntilPlayable();
    Shooter* shooter = layer->getShooter();
    EXPECT_EQ(hints()->currentStep(), Step::Aim);
    EXPECT_NE(hints()->bubble()->getText().find("arrows"), std::string::npos);

    shooter->setRotation(shooter->getRotation() + 10);
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::Fire);
    EXPECT_NE(hints()->bubble()->getText().find("Space"), std::string::npos);

    shooter->shoot();
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::Match);
    backend->step(30); // let the shot land and the next ball load
    shooter->swapBall();
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::Match); // swapped early: counted, the match still waits

    engine::noteInputKind(engine::InputKind::Touch); // the words follow a change of input
    backend->step(1);
    EXPECT_EQ(hints()->bubble()->getText(), OnboardingHints::hintText(Step::Match, engine::InputKind::Touch));

    layer->addScore(30);
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::Done);
    EXPECT_EQ(hints()->bubble(), nullptr);

    // The first power-up brings its own hint, which leaves when ignored too long.
    manager()->generateFunctionBall(Ball::getRandomFunctionBallType());
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::PowerUp);
    backend->step(static_cast<int>(OnboardingHints::kPowerUpSeconds * 60) + 2);
    EXPECT_EQ(hints()->currentStep(), Step::Done);
}

TEST(OnboardingWords, NameTheInputInUse) {
    using engine::InputKind;
    struct Case {
        Step step;
        InputKind input;
        const char* word;
    } cases[] = {
        {Step::Aim, InputKind::Mouse, "Click"},
        {Step::Aim, InputKind::Touch, "Tap"},
        {Step::Aim, InputKind::Keyboard, "arrows"},
        {Step::Aim, InputKind::Pad, "stick"},
        {Step::Fire, InputKind::Keyboard, "Space"},
        {Step::Fire, InputKind::Pad, "Press A"},
        {Step::Swap, InputKind::Mouse, "Click the shooter"},
        {Step::Swap, InputKind::Touch, "Tap the shooter"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(OnboardingHints::hintText(c.step, c.input).find(c.word), std::string::npos)
            << OnboardingHints::hintText(c.step, c.input);
    }
}

} // namespace
