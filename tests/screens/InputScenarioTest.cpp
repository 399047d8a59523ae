// Playing without a finger: scenario scripts that drive the real game with the keyboard
// alone and with a pad alone (title to level 1 and a shot into the chain), the menu focus
// in the level grid and in the pause dialog, and a finger's tap that fires like a click.
#include <functional>

#include "ScreenFixture.h"
#include "chain/DLinkList.h"
#include "engine/Menu.h"
#include "screens/GameLayer.h"
#include "screens/KeyAim.h"
#include "screens/LayerHelp.h"
#include "screens/LevelSelectLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"
#include "screens/SkipLayer.h"
#include "shooter/Shooter.h"

namespace {

using screentest::ScreenFixture;

class InputScenario : public ScreenFixture {
  protected:
    // The last input kind outlives a test; each one starts as a mouse player would.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::noteInputKind(engine::InputKind::Mouse);
    }

    engine::MenuItem* focused() const {
        return engine::Director::getInstance()->getInputDispatcher()->focus().focused();
    }

    Shooter* shooter() const { return screen<GameLayer>() ? screen<GameLayer>()->getShooter() : nullptr; }

    // Steps until the chains have rolled in and the shooter may fire.
    void waitUntilShooterReady() {
        for (int i = 0; i < 1200 && !(shooter() != nullptr && shooter()->canShoot()); ++i)
            backend->step();
        ASSERT_TRUE(shooter() != nullptr && shooter()->canShoot());
    }

    // Degrees the shooter still has to turn clockwise to point at the chain's leading ball.
    float turnToChain() const {
        const Ball* target = LevelManager::sharedLevelManager()->chains[0]->leadingBall();
        const float wanted = Shooter::rotationToward(shooter()->getPosition(), target->getPosition());
        float turn = std::fmod(wanted - shooter()->getRotation(), 360.0f);
        if (turn > 180)
            turn -= 360;
        if (turn < -180)
            turn += 360;
        return turn;
    }

    // Turns toward the moving chain as a player would: long turns held, the last degrees
    // tapped. `hold` gives the script of a held turn of about `degrees`, `tap` of a tap.
    void aimAtChain(const std::function<std::string(bool left, float degrees)>& hold,
                    const std::function<std::string(bool left)>& tap) {
        for (int tries = 0; tries < 100 && std::fabs(turnToChain()) > 1; ++tries) {
            const float turn = turnToChain();
            run(std::fabs(turn) > 34 ? hold(turn < 0, std::fabs(turn) - 4) : tap(turn < 0));
        }
        EXPECT_LE(std::fabs(turnToChain()), 2.0f);
    }

    // Fires with `fire` and checks that the ball went into the chain (or cleared in it).
    void fireIntoChain(const std::string& fire) {
        const int fedBefore = LevelManager::sharedLevelManager()->chains[0]->GetLength();
        engine::RefPtr<Ball> shot(shooter()->currentBall());
        run(fire + "\nstep 45");
        DLinkList* chain = LevelManager::sharedLevelManager()->chains[0];
        const bool inChain = chain->indexOfObject(shot) >= 0;
        const bool cleared = screen<GameLayer>()->getLevelScore() > 0;
        EXPECT_TRUE(inChain || cleared) << "chain of " << fedBefore << " balls, now " << chain->GetLength();
        EXPECT_TRUE(LevelManager::sharedLevelManager()->flyingBalls.empty());
    }
};

TEST_F(InputScenario, TheKeyboardAloneGoesFromTheTitleIntoLevelOneAndShootsIntoTheChain) {
    launchToTitle();
    // Play, the first theme, the first level: three presses of Return.
    run("key Return\nstep 40\nkey Return\nstep 70\nkey Return\nstep 70");
    ASSERT_NE(screen<GameLayer>(), nullptr);
    EXPECT_EQ(helper()->getCurrentLevel(), 1);
    EXPECT_EQ(engine::lastInputKind(), engine::InputKind::Keyboard);
    waitUntilShooterReady();

    aimAtChain(
        [](bool left, float degrees) {
            const std::string key = left ? "Left" : "Right";
            // The turn starts once the key has been held for the delay, and speeds up.
            int steps = 0;
            for (float turned = 0; turned < degrees; ++steps)
                turned += keyaim::turnSpeed(steps / 60.0f) / 60;
            return "keydown " + key + "\nstep " + std::to_string(steps + 12) + "\nkeyup " + key;
        },
        [](bool left) { return left ? "key Left" : "key Right"; });
    // A tap on Tab swaps the two queue balls; Space fires the one at the muzzle.
    Ball* next = shooter()->nextBall();
    run("key Tab\nstep 15");
    EXPECT_EQ(shooter()->currentBall(), next);
    fireIntoChain("key Space");
}

TEST_F(InputScenario, APadAloneGoesFromTheTitleIntoLevelOneAndShootsIntoTheChain) {
    launchToTitle();
    run("pad a\nstep 40\npad a\nstep 70\npad a\nstep 70");
    ASSERT_NE(screen<GameLayer>(), nullptr);
    EXPECT_EQ(engine::lastInputKind(), engine::InputKind::Pad);
    waitUntilShooterReady();

    // The stick turns in proportion; the d-pad taps for the last degrees.
    aimAtChain(
        [](bool left, float degrees) {
            const int steps = static_cast<int>(degrees / (keyaim::kSteadySpeed / 60));
            return std::string("padaxis leftx ") + (left ? "-1" : "1") + "\nstep " + std::to_string(steps) +
                   "\npadaxis leftx 0";
        },
        [](bool left) { return left ? "pad dpleft" : "pad dpright"; });
    fireIntoChain("pad a");

    // Start pauses, B closes the dialog and the level goes on.
    run("pad start\nstep 2");
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused);
    run("pad b\nstep 2");
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
}

TEST_F(InputScenario, TheFocusStartsOnTheNewestLevelAndMovesAcrossTheGrid) {
    settings()->setLevelUnlocked(9);
    launchToTitle();
    run("key Return\nstep 40\nkey Return\nstep 70");
    ASSERT_NE(screen<LevelSelectLayer>(), nullptr);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->getTag(), 9); // the newest open level, the third card of the lower row
    // Within 45 degrees of the key's direction, or nowhere: no wrapping, no diagonal jumps.
    const std::pair<const char*, int> moves[] = {
        {"Up", 3}, {"Left", 2},  {"Left", 1},  {"Left", 1},  {"Down", 7},  {"Down", 10},
        {"Up", 7}, {"Right", 8}, {"Right", 9}, {"Right", 5}, {"Right", 6}, {"Right", 6},
    };
    for (auto [key, level] : moves) {
        run(std::string("key ") + key);
        ASSERT_NE(focused(), nullptr) << key;
        EXPECT_EQ(focused()->getTag(), level) << key;
    }
    run("key Left\nkey Return\nstep 70");
    EXPECT_NE(screen<GameLayer>(), nullptr);
    EXPECT_EQ(helper()->getCurrentLevel(), 5);
}

TEST_F(InputScenario, ThePauseDialogTakesTheFocusOnResumeAndItsButtonsWorkFromTheKeyboard) {
    launchToTitle();
    run("key Return\nstep 40\nkey Return\nstep 70\nkey Return\nstep 70");
    waitUntilShooterReady();
    run("key Escape\nstep 70");
    auto* pause = [&]() -> PauseLayer* {
        for (engine::Node* child : screen<GameLayer>()->getChildren())
            if (auto* dialog = dynamic_cast<PauseLayer*>(child))
                return dialog;
        return nullptr;
    }();
    ASSERT_NE(pause, nullptr);
    // The board's main column: resume, replay, menu.
    auto indexOf = [](engine::MenuItem* item) {
        const auto& items = item->getParent()->getChildren();
        return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
    };
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(indexOf(focused()), 0);
    run("key Down");
    EXPECT_EQ(indexOf(focused()), 1);
    run("key Down\nkey Up\nkey Up");
    EXPECT_EQ(indexOf(focused()), 0);
    // Only the dialog's buttons take the focus while it is up.
    run("key Up\nkey Right\nkey Left");
    for (engine::Node* node = focused(); node != nullptr; node = node->getParent())
        if (node == pause)
            break;
        else
            ASSERT_NE(node->getParent(), nullptr) << "focus left the dialog";
    run("key Down\nkey Down\nkey Up\nkey Up\nkey Return\nstep 2");
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
    EXPECT_EQ(pause->getParent(), nullptr);
}

TEST_F(InputScenario, APauseDialogShownAgainStartsItsFocusOnResume) {
    launchToTitle();
    run("key Return\nstep 40\nkey Return\nstep 70\nkey Return\nstep 70");
    waitUntilShooterReady();
    run("step 300");
    const int remaining = LevelManager::sharedLevelManager()->remainingBalls;
    // Left on replay, closed with the back key: the next showing's Return resumes.
    run("key Escape\nstep 70\nkey Down\nkey Escape\nstep 2\nkey Escape\nstep 70\nkey Return\nstep 2");
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
    EXPECT_LE(LevelManager::sharedLevelManager()->remainingBalls, remaining) << "the level was replayed";
}

TEST_F(InputScenario, ClosingTheShopGivesTheFocusBackToTheShopButton) {
    launchToTitle();
    engine::MenuItem* shopButton = button("buttonstore.png");
    ASSERT_NE(shopButton, nullptr);
    engine::Director::getInstance()->getInputDispatcher()->focus().setFocus(shopButton);
    run("key Return\nstep 30");
    ASSERT_NE(focused(), shopButton) << "the shop's own buttons take the focus";
    run("key Escape\nstep 2");
    EXPECT_EQ(focused(), shopButton);
}

TEST_F(InputScenario, KeysAndPadButtonsOpenTheShopAndTheSkipInPlayAndFromThePauseDialog) {
    launchToTitle();
    run("key Return\nstep 40\nkey Return\nstep 70\nkey Return\nstep 70");
    waitUntilShooterReady();
    auto open = [&]() -> std::string {
        for (engine::Node* child : screen<GameLayer>()->getChildren()) {
            if (dynamic_cast<ShopLayer*>(child) != nullptr)
                return "shop";
            if (dynamic_cast<SkipLayer*>(child) != nullptr)
                return "skip";
            if (dynamic_cast<PauseLayer*>(child) != nullptr)
                return "pause";
        }
        return "";
    };
    // In play, and from the pause dialog by its key or by the focus on its button (left of
    // resume for the shop, right of it for the skip); the back key then resumes the level.
    const std::pair<const char*, const char*> cases[] = {
        {"key B", "shop"},
        {"pad y", "shop"},
        {"key K", "skip"},
        {"pad rightstick", "skip"},
        {"key Escape\nstep 70\nkey B", "shop"},
        {"pad start\nstep 70\npad rightstick", "skip"},
        {"key Escape\nstep 70\nkey Left\nkey Return", "shop"},
        {"key Escape\nstep 70\nkey Right\nkey Return", "skip"},
    };
    for (auto [input, dialog] : cases) {
        run(std::string(input) + "\nstep 2");
        EXPECT_EQ(open(), dialog) << input;
        EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused) << input;
        run("key Escape\nstep 2");
        EXPECT_EQ(open(), "") << input;
        EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing) << input;
    }
}

TEST_F(InputScenario, TheHelpScreenTurnsToTheControlsAndBackFromTheKeyboard) {
    launchToTitle();
    ASSERT_TRUE(tapButton("buttonhelp2.png"));
    ASSERT_GE(stepUntil<LayerHelp>(), 0);
    // The page button has the focus: Return turns the page, and turns it back.
    run("key Return\nstep 2");
    EXPECT_EQ(screen<LayerHelp>()->getPage(), LayerHelp::kControlsPage);
    run("key Return\nstep 2");
    EXPECT_EQ(screen<LayerHelp>()->getPage(), LayerHelp::kPicturePage);
    run("key Left\nkey Return\nstep 40");
    EXPECT_NE(screen<WelcomeLayer>(), nullptr);
}

TEST_F(InputScenario, AFingerFiresLikeAClickTheMouseAimsWhileHoveringAndItsRightButtonSwaps) {
    helper()->setCurrentLevel(1);
    runScreen(GameLayer::scene());
    waitUntilShooterReady();
    const engine::Vec2 at = shooter()->getPosition() + engine::Vec2(-300, 250);
    run("hover " + std::to_string(at.x) + " " + std::to_string(at.y));
    const float aimed = shooter()->getRotation();
    EXPECT_FLOAT_EQ(aimed, Shooter::rotationToward(shooter()->getPosition(), at));
    EXPECT_TRUE(LevelManager::sharedLevelManager()->flyingBalls.empty()); // hovering never fires

    Ball* next = shooter()->nextBall();
    backend->input(engine::InputEvent::pointer(engine::InputEvent::Kind::SecondaryClick, at));
    EXPECT_EQ(shooter()->currentBall(), next);
    backend->step(15);

    // A click there and a finger there fire the same way.
    backend->tap(at, 0, engine::InputKind::Mouse);
    ASSERT_EQ(LevelManager::sharedLevelManager()->flyingBalls.size(), 1u);
    const float byClick = LevelManager::sharedLevelManager()->flyingBalls[0]->flyAngle();
    backend->step(10);
    run("touch " + std::to_string(at.x) + " " + std::to_string(at.y));
    EXPECT_EQ(engine::lastInputKind(), engine::InputKind::Touch);
    EXPECT_FLOAT_EQ(shooter()->getRotation(), aimed);
    ASSERT_FALSE(LevelManager::sharedLevelManager()->flyingBalls.empty());
    EXPECT_FLOAT_EQ(LevelManager::sharedLevelManager()->flyingBalls.back()->flyAngle(), byClick);
}

} // namespace
