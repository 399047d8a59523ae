// Buttons that change the scene act once: two presses in the same frame, on one button or
// on two, make one change, and a second game screen never builds on a level still held by
// another.
#include "ScreenFixture.h"

#include "chain/Ball.h"
#include "screens/GameLayer.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"

namespace {

using screentest::ScreenFixture;

// The tests open a screen, press twice with no step in between, then let settle run the scene
// change to its end before they look at where the game arrived.
class OnePress : public ScreenFixture {
  protected:
    // Presses the two buttons with two fingers before the next step.
    void pressTogether(const engine::Node* a, const engine::Node* b) {
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Both centres are read before the first touch, so nothing that touch sets off can move
        // the second target. With the same button given twice, both fingers land on one point.
        const engine::Vec2 at = centreOf(a);
        const engine::Vec2 bt = centreOf(b);
        backend->touchBegan(at, 0);
        backend->touchBegan(bt, 1);
        // Both fingers are down before either lifts, and their ids 0 and 1 keep the two touches
        // apart.
        backend->touchEnded(at, 0);
        backend->touchEnded(bt, 1);
    }
    // Steps until no scene change is under way; false when one was still running at `limit`.
    bool settle(int limit = 600) {
        // Steps before it checks, so even a settled game advances one frame. A change can be
        // pending without a transition running, so both must be over.
        for (int i = 0; i < limit; ++i) {
            backend->step();
            engine::Director* director = engine::Director::getInstance();
            if (!director->isInTransition() && !director->isSceneChangePending())
                return true;
        }
        return false;
    }
    void pressTogether(const std::string& first, const std::string& second) {
        // Both buttons are looked up before either is pressed, while the old screen is still up.
        pressTogether(button(first), button(second));
    }
    // Returns a check to be run later: the screen is looked up when the check is called, not when
    // the table is built.
    template <class T> std::function<bool()> on() {
        return [this] { return screen<T>() != nullptr; };
    }
    void openPauseDialog() {
        // Needs a running game screen. The 70 steps, a little over a second, pass before a test
        // presses the dialog's buttons.
        screen<GameLayer>()->keyBackClicked();
        backend->step(70);
    }
};

TEST_F(OnePress, TwoPressesInOneFrameMakeOneSceneChange) {
    // `open` and `arrived` are functions, so building the table opens no screen; each row runs its
    // own when its turn comes.
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* first;
        const char* second; // nullptr: the second card of the grid
        std::function<bool()> arrived;
    };
    const Case cases[] = {
        {"two level cards",
         [this] {
             // The second card needs an open level, or its press would prove nothing. Arriving on
             // level 1 shows that the first press decided.
             settings()->setLevelUnlocked(2);
             runScreen(LevelSelectLayer::scene());
         },
         "lvlstar0.png", nullptr,
         [this] { return screen<GameLayer>() != nullptr && helper()->getCurrentLevel() == 1; }},
        {"grid back twice", [this] { runScreen(LevelSelectLayer::scene()); }, "buttonback.png",
         "buttonback.png", on<LayerThemeSelect>()},
        {"theme card twice", [this] { runScreen(LayerThemeSelect::scene()); }, "t1.png", "t1.png",
         on<LevelSelectLayer>()},
        {"title play twice", [this] { runScreen(WelcomeLayer::scene()); }, "buttonadventure.png",
         "buttonadventure.png", on<LayerThemeSelect>()},
        {"title play and help", [this] { runScreen(WelcomeLayer::scene()); }, "buttonadventure.png",
         "buttonhelp2.png", on<LayerThemeSelect>()},
        {"result next twice", [this] { runScreen(NextLevelLayer::scene(true, 2)); }, "buttonnext.png",
         "buttonnext.png", on<GameLayer>()},
        {"result retry and menu", [this] { runScreen(NextLevelLayer::scene(false, 0)); }, "buttonretry.png",
         "buttonmenu2.png", on<GameLayer>()},
        {"pause menu twice",
         [this] {
             runScreen(GameLayer::scene());
             openPauseDialog();
         },
         "buttonmenu.png", "buttonmenu.png", on<LayerThemeSelect>()},
        {"pause menu and replay",
         [this] {
             runScreen(GameLayer::scene());
             openPauseDialog();
         },
         "buttonmenu.png", "buttonreplay.png", on<LayerThemeSelect>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({1280, 720});
        helper()->setCurrentLevel(1);
        c.open();
        // Read after `open`, so only clicks from the two presses count.
        const int clicksBefore = clicks();
        // The second card is found by its place in the grid, which exists only once `open` has
        // run.
        if (c.second != nullptr)
            pressTogether(c.first, c.second);
        else
            pressTogether(button(c.first), screen<LevelSelectLayer>()->getCards()[1].button);
        // Checked before any step, so it covers the very frame of the presses.
        EXPECT_EQ(clicks(), clicksBefore + 1) << "the second press is ignored";
        ASSERT_TRUE(settle());
        EXPECT_TRUE(c.arrived());
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
        // Applies only to rows that end in a game. Five more seconds must leave the same layer on
        // screen, so a late second change would be caught.
        if (GameLayer* game = screen<GameLayer>()) {
            EXPECT_EQ(LevelManager::sharedLevelManager()->gameLayer, game);
            backend->step(300); // the level plays on the screen that holds it
            EXPECT_EQ(screen<GameLayer>(), game);
        }
    }
}

// Replay rebuilds the level inside the same GameLayer, hence the comparison of pointers. Level 1
// has one chain, so a count of 1 shows that no second build added another.
TEST_F(OnePress, PauseReplayTwiceRebuildsTheLevelOnce) {
    helper()->setCurrentLevel(1);
    runScreen(GameLayer::scene());
    GameLayer* game = screen<GameLayer>();
    openPauseDialog();
    pressTogether("buttonreplay.png", "buttonreplay.png");
    backend->step(300);
    EXPECT_EQ(screen<GameLayer>(), game);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
    EXPECT_EQ(LevelManager::sharedLevelManager()->chains.size(), 1u);
}

TEST_F(OnePress, ASecondGameScreenTearsTheFirstLevelDownBeforeBuilding) {
    helper()->setCurrentLevel(2);
    // The reference keeps the first screen alive while the second is built, and lets the test
    // choose when to drop it.
    engine::RefPtr<engine::Scene> first(GameLayer::scene());
    ASSERT_NE(first, nullptr);
    auto* firstGame = static_cast<GameLayer*>(first->getChildren().front());
    engine::Scene* second = GameLayer::scene();
    ASSERT_NE(second, nullptr);
    auto* secondGame = static_cast<GameLayer*>(second->getChildren().front());
    // The level manager must already point at the second screen, though neither has run yet.
    EXPECT_EQ(LevelManager::sharedLevelManager()->gameLayer, secondGame);
    for (engine::Node* child : firstGame->getChildren())
        EXPECT_EQ(dynamic_cast<Ball*>(child), nullptr) << "no ball left on the first screen";
    // firstGame must not be used from here on. The checks after the 600 steps show that dropping
    // its screen left the manager's layer and the running level as they were.
    first = nullptr; // the unused screen goes and leaves the level alone
    runScreen(second);
    backend->step(600);
    EXPECT_EQ(LevelManager::sharedLevelManager()->gameLayer, secondGame);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
}

} // namespace
