// The first-play hints of level 1: shown once on a fresh game, each gone when done, in the
// words of the input in use.

#include "../chain/GameFixture.h"
#include "ScreenFixture.h"
#include "engine/InputKind.h"
#include "screens/HintBubble.h"
#include "screens/NextLevelLayer.h"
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
        for (int i = 0; i < 600 && !layer->getShooter()->canShoot(); ++i)
            backend->step(1);
        ASSERT_TRUE(layer->getShooter()->canShoot());
        backend->step(1);
    }
};

TEST_F(Onboarding, ShowsOnLevelOneAndTheHintsNotDoneComeBackOnTheNextPlay) {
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
    layer->getShooter()->setRotation(layer->getShooter()->getRotation() + 10);
    backend->step(1);
    EXPECT_EQ(hints()->currentStep(), Step::Fire);
    engine::Director::purge(); // the player leaves the level
    LevelManager::purgeLevelManager();

    // Aiming was done; firing was not, and its hint is the first of the next play.
    startLevel(1);
    ASSERT_NE(hints(), nullptr);
    stepUntilPlayable();
    EXPECT_EQ(hints()->currentStep(), Step::Fire);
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

    // Every hint done: they never come back.
    engine::Director::purge();
    LevelManager::purgeLevelManager();
    startLevel(1);
    EXPECT_EQ(hints(), nullptr);
}

// A newcomer playing through the real screens by script.
class FirstPlay : public screentest::ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::noteInputKind(engine::InputKind::Mouse);
    }
    OnboardingHints* hints() const {
        GameLayer* game = screen<GameLayer>();
        return game ? game->getChildByTag<OnboardingHints>(OnboardingHints::kHintTag) : nullptr;
    }
    LevelManager* level() const { return LevelManager::sharedLevelManager(); }
    // From the title into level 1 by keys, stepped until a shot can be fired.
    void enterLevelOne() {
        launchToTitle();
        run("key Return\nstep 40\nkey Return\nstep 70\nkey Return\nstep 70");
        ASSERT_NE(screen<GameLayer>(), nullptr);
        for (int i = 0; i < 1200 && !screen<GameLayer>()->getShooter()->canShoot(); ++i)
            backend->step();
        run("step 2");
    }
    int leadingIndex() const { return level()->chains[0]->leadingBall()->curveIndex(); }
};

TEST_F(FirstPlay, TheChainsWaitWhileAHintWaitsForItsActionAndTheRestComeBackAfterALoss) {
    ASSERT_NO_FATAL_FAILURE(enterLevelOne());
    ASSERT_EQ(hints()->currentStep(), Step::Aim);
    // Idle for a minute (an idle level 1 reaches its cave in well under that): the roll-in
    // ends, then the chain stands.
    run("step 600");
    const int before = leadingIndex();
    run("step 3000");
    EXPECT_EQ(level()->levelState, LevelState::Playing);
    EXPECT_TRUE(level()->chainsHeld);
    EXPECT_EQ(leadingIndex(), before);

    run("keydown Left\nstep 30\nkeyup Left\nstep 2");
    EXPECT_EQ(hints()->currentStep(), Step::Fire);
    EXPECT_TRUE(level()->chainsHeld);
    run("key Space\nstep 2");
    // Matching is the level itself: the chains roll on under its hint.
    EXPECT_EQ(hints()->currentStep(), Step::Match);
    EXPECT_FALSE(level()->chainsHeld);
    const int rolling = leadingIndex();
    run("step 60");
    EXPECT_GT(leadingIndex(), rolling);

    // Lost without a match: the retry brings the match hint back, not the ones done.
    run("step 6000");
    ASSERT_GE(stepUntil<NextLevelLayer>(1200), 0);
    ASSERT_TRUE(tapButton("buttonretry.png"));
    ASSERT_GE(stepUntil<GameLayer>(600), 0);
    for (int i = 0; i < 1200 && !screen<GameLayer>()->getShooter()->canShoot(); ++i)
        backend->step();
    run("step 2");
    ASSERT_NE(hints(), nullptr);
    EXPECT_EQ(hints()->currentStep(), Step::Match);
}

TEST_F(FirstPlay, ATapOnTheHintDismissesItAndLetsTheChainsRoll) {
    ASSERT_NO_FATAL_FAILURE(enterLevelOne());
    ASSERT_EQ(hints()->currentStep(), Step::Aim);
    const engine::Vec2 bubble = centreOf(hints()->bubble());
    const float rotation = screen<GameLayer>()->getShooter()->getRotation();
    run("touch " + std::to_string(bubble.x) + " " + std::to_string(bubble.y) + "\nstep 2");
    EXPECT_EQ(hints()->currentStep(), Step::Fire); // dismissed, and the tap fired nothing
    EXPECT_TRUE(level()->flyingBalls.empty());
    EXPECT_FLOAT_EQ(screen<GameLayer>()->getShooter()->getRotation(), rotation);
    run("key Space\nstep 2");
    EXPECT_FALSE(level()->chainsHeld);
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
