// The way through the screens by taps and keys: loading to the title, title to a level and
// back through the pause dialog, the result back to the title, the help screen pushed and
// popped, and the back key of every screen, each change with its transition and duration.
#include "ScreenFixture.h"

#include <algorithm>

#include "app/FirstScene.h"
#include "app/GameSceneRouter.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionProgressOutIn.h"
#include "screens/GameLayer.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ThemeItem.h"

namespace {

using screentest::ScreenFixture;

// Turns the durations of the screens into numbers of backend steps, so the tests measure time by
// counting and not by a clock.
constexpr int kStepsPerSecond = 60;

// The tests follow one pattern: give an input, then let expectHop step the game through the
// transition and check the screen it ends on. The next input is given after the hop, when the new
// screen stands alone.
class SceneFlow : public ScreenFixture {
  protected:
    enum class Kind { Fade, ProgressOutIn };

    // After an input: the next step starts a transition of `kind` lasting `seconds`, and
    // `arrived` holds once it has run its time.
    void expectHop(Kind kind, float seconds, const std::function<bool()>& arrived, const char* what) {
        // Adds the name of the hop to failures inside this helper, which would otherwise all point
        // at the same lines.
        SCOPED_TRACE(what);
        // The change asked for by the input is not in place yet; this step puts the transition on
        // the stage.
        backend->step();
        // Both branches are cast to the common base because the conditional needs one type. When
        // the assertion below fails it leaves this helper, but the calling test goes on.
        engine::TransitionScene* running =
            kind == Kind::Fade
                ? static_cast<engine::TransitionScene*>(transition<engine::TransitionFade>())
                : static_cast<engine::TransitionScene*>(transition<engine::TransitionProgressOutIn>());
        ASSERT_NE(running, nullptr);
        EXPECT_FLOAT_EQ(running->getDuration(), seconds);
        int steps = 0;
        // The limit turns a transition that does not end into a failed check instead of a hang.
        while (engine::Director::getInstance()->isInTransition() && steps < 1000) {
            backend->step();
            ++steps;
        }
        // Two steps of play allow for rounding and for the step already made above: a fade of 0.3
        // seconds may take 16 to 20 steps, one of a second 58 to 62.
        EXPECT_NEAR(steps, seconds * kStepsPerSecond, 2);
        EXPECT_TRUE(arrived());
    }
    // Needs the game layer to be the current screen, since its children are walked without a
    // check. Null means that no dialog is open.
    PauseLayer* pauseDialog() const {
        for (engine::Node* child : screen<GameLayer>()->getChildren())
            if (auto* dialog = dynamic_cast<PauseLayer*>(child))
                return dialog;
        return nullptr;
    }
    // Gives back a question, not an answer: the screen is looked up when the function is called,
    // after the hop, and not when the argument is passed.
    template <class T> std::function<bool()> on() {
        return [this] { return screen<T>() != nullptr; };
    }
};

TEST_F(SceneFlow, LoadingShowsTheLogoOnWhiteFirstLoadsEverythingDuringTheHoldAndFadesToTheTitle) {
    // A first launch: no records yet, nothing loaded by the fixture counted.
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    // The settings manager and the level records are reset along with the store, so that the
    // records checked below must have been written by this launch.
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    LevelSelectLayer::levelInfo = {};
    // Forgets the sounds of the fixture's own loading, so the preload list below belongs to this
    // launch.
    engine::HeadlessAudio::current()->clearCalls();
    engine::Director::getInstance()->runWithScene(LayerLoading::scene());
    const auto& layers = engine::Director::getInstance()->getRunningScene()->getChildren();
    ASSERT_EQ(layers.size(), 2u);
    // The order counts: white comes first and the loading layer with the logo second.
    auto* white = dynamic_cast<engine::LayerColor*>(layers[0]);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getDisplayedColor4B(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_NE(dynamic_cast<LayerLoading*>(layers[1]), nullptr);

    // The logo comes first; the rest loads half-way through the hold.
    EXPECT_TRUE(engine::HeadlessAudio::current()->callsOf(engine::AudioOp::PreloadMusic).empty());
    // Keeps counting into the loop further down, so that the hand-over is measured from the start
    // of the screen and not from the end of loading.
    int steps = 0;
    for (; steps < LayerLoading::kLoadDelay * kStepsPerSecond + 1; ++steps)
        backend->step();
    // Finding a frame of a sprite sheet shows that the pictures are in, one step after the load
    // delay has passed.
    EXPECT_NE(engine::SpriteFrameCache::getInstance().spriteFrameByName("buttonpausebottom.png"), nullptr);
    std::vector<std::string> music;
    for (const engine::AudioCall& call :
         engine::HeadlessAudio::current()->callsOf(engine::AudioOp::PreloadMusic))
        music.push_back(call.file);
    EXPECT_EQ(music, (std::vector<std::string>{"sound/bg_gameplay.mp3", "sound/bg_welcome.mp3"}));
    EXPECT_EQ(settings()->getStringForKey("level_84"), "84-0-0") << "a first launch writes the records";
    // Records are stored from index 0, so level 84 is at 83.
    EXPECT_EQ(LevelSelectLayer::levelInfo[83].level, 84);

    // Stops at 200 steps in all if no transition starts; the check of the step count then reports
    // it.
    while (!engine::Director::getInstance()->isInTransition() && steps < 200) {
        backend->step();
        ++steps;
    }
    EXPECT_NEAR(steps, LayerLoading::kHandOverDelay * kStepsPerSecond, 1);
    expectHop(Kind::Fade, GameSceneRouter::kFade, on<WelcomeLayer>(), "to the title");
    // The fade asked for no second hop.
    EXPECT_EQ(callsOf(engine::AudioOp::PlayMusic, "sound/bg_welcome.mp3"), 1);
    EXPECT_TRUE(engine::HeadlessAudio::current()->isBackgroundMusicPlaying());
}

TEST_F(SceneFlow, WithoutTheLogoTheLaunchGoesStraightToTheTitle) {
    // Both steps are needed: with the search path alone changed, a logo still in the texture cache
    // could be found.
    engine::FileUtils::getInstance().setSearchPaths({"no-such-folder"});
    engine::TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(LayerLoading::create(), nullptr);
    EXPECT_EQ(LayerLoading::scene(), nullptr);
    // With no loading scene to be had, the launch builds the title at once. The records of a first
    // launch have to be written on this path too, which the last check covers.
    engine::Scene* scene = createFirstScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<WelcomeLayer*>(scene->getChildren().front()), nullptr);
    EXPECT_EQ(settings()->getStringForKey("level_1"), "1-0-0");
}

TEST_F(SceneFlow, TitleToALevelAndThroughThePauseMenuBackToTheThemes) {
    // The walk uses nothing but taps on buttons, found by the name of their picture, so it also
    // proves that every button on the way is there and can be reached.
    launchToTitle();
    ASSERT_TRUE(tapButton("buttonadventure.png"));
    expectHop(Kind::Fade, GameSceneRouter::kTitleToThemes, on<LayerThemeSelect>(), "play");
    ASSERT_TRUE(tapButton("t1.png"));
    expectHop(Kind::Fade, GameSceneRouter::kFade, on<LevelSelectLayer>(), "theme card");
    // On a fresh install the first level is the one card with a star picture, so the name is
    // enough to find it.
    ASSERT_TRUE(tapButton("lvlstar0.png"));
    expectHop(Kind::Fade, GameSceneRouter::kFade, on<GameLayer>(), "level card");
    EXPECT_EQ(helper()->getCurrentLevel(), 1);

    ASSERT_TRUE(tapButton("buttonpause.png"));
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused);
    // The pause takes effect at once, but the board still has to drop into place. Seventy steps
    // are enough for that, and the menu button can then be tapped where it comes to rest.
    backend->step(70);
    ASSERT_NE(pauseDialog(), nullptr);
    ASSERT_TRUE(tapButton("buttonmenu.png"));
    expectHop(Kind::Fade, GameSceneRouter::kFade, on<LayerThemeSelect>(), "pause menu");
}

TEST_F(SceneFlow, AWonLevelShowsTheResultWhoseBackKeyLeadsToTheTitle) {
    helper()->setCurrentLevel(1);
    runScreen(GameLayer::scene());
    LevelManager::sharedLevelManager()->levelFinished();
    expectHop(Kind::Fade, 0.3f, on<NextLevelLayer>(), "won");
    // Cleared here so that the count at the end covers the way from the result to the title and
    // nothing before it.
    engine::HeadlessAudio::current()->clearCalls();
    EXPECT_TRUE(backend->pressKey(engine::KeypadKey::Back));
    expectHop(Kind::Fade, 1.0f, on<WelcomeLayer>(), "result back key");
    EXPECT_EQ(callsOf(engine::AudioOp::PlayMusic, "sound/bg_welcome.mp3"), 1);
}

TEST_F(SceneFlow, HelpIsPushedOverTheTitleAndPoppedLeavingItAsItWas) {
    // Each way of closing the help starts from a new game, so the second round does not inherit
    // the first one's music switch.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        start({1280, 720});
        launchToTitle();
        // Changes the title before leaving it. If the title were rebuilt on the way back, or its
        // switch reset, the muted picture would be gone.
        ASSERT_TRUE(tapButton("musicon.png"));
        WelcomeLayer* title = screen<WelcomeLayer>();
        ASSERT_TRUE(tapButton("buttonhelp2.png"));
        expectHop(Kind::Fade, GameSceneRouter::kTitleToHelp, on<LayerHelp>(), "help");
        // Help lies on top of the title, which stays on the stack below. That is why the pointer
        // taken above can be compared after the return.
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);

        engine::HeadlessAudio::current()->clearCalls();
        const int clicksBefore = clicks();
        if (byKey) {
            backend->pressKey(engine::KeypadKey::Back);
            // The pop waits for the next step, so the second press still meets the help screen. It
            // has to be ignored: one click in all, one scene left and the game not ended.
            backend->pressKey(engine::KeypadKey::Back); // before the pop is applied
        } else {
            ASSERT_TRUE(tapButton("buttonback.png"));
        }
        EXPECT_EQ(clicks(), clicksBefore + 1);
        // A single step is enough, as the way back has no transition.
        backend->step();
        EXPECT_EQ(screen<WelcomeLayer>(), title) << "the same title, not rebuilt";
        EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
        EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
        EXPECT_NE(button("musicoff.png"), nullptr) << "switches as they were left";
        // The title's music must not be started anew by the return; the calls were cleared while
        // help was on top.
        EXPECT_EQ(engine::HeadlessAudio::current()->callsOf(engine::AudioOp::PlayMusic).size(), 0u);
    }
}

TEST_F(SceneFlow, BackKeysAndButtonsGoWhereTheFlowSays) {
    struct Case {
        const char* what;
        std::function<engine::Scene*()> build;
        const char* backButton; // nullptr: the back key
        Kind kind;
        float seconds;
        std::function<bool()> arrived;
    };
    // The theme screen treats its two ways back differently: the key uses the other transition at
    // half a second, the button a fade of one second. The grid uses the same fade for both.
    const Case cases[] = {
        {"themes key", LayerThemeSelect::scene, nullptr, Kind::ProgressOutIn, 0.5f, on<WelcomeLayer>()},
        {"themes button", LayerThemeSelect::scene, "buttonback.png", Kind::Fade, 1.0f, on<WelcomeLayer>()},
        {"grid key", LevelSelectLayer::scene, nullptr, Kind::Fade, 1.0f, on<LayerThemeSelect>()},
        {"grid button", LevelSelectLayer::scene, "buttonback.png", Kind::Fade, 1.0f, on<LayerThemeSelect>()},
    };
    for (const Case& c : cases) {
        start({1280, 720});
        runScreen(c.build());
        const int clicksBefore = clicks();
        // The assertion macros are built to stand in an if and else without braces, so the else
        // belongs to this if.
        if (c.backButton)
            ASSERT_TRUE(tapButton(c.backButton)) << c.what;
        else
            EXPECT_TRUE(backend->pressKey(engine::KeypadKey::Back)) << c.what;
        EXPECT_EQ(clicks(), clicksBefore + 1) << c.what;
        expectHop(c.kind, c.seconds, c.arrived, c.what);
    }
}

TEST_F(SceneFlow, TheTitlesBackKeyClosesTheTopmostDialogAndAsksBeforeQuitting) {
    runScreen(WelcomeLayer::scene());
    // A function and not a number, so that it counts the host's recorded calls anew each time it
    // is asked.
    auto exits = [this] { return std::count(host->calls.begin(), host->calls.end(), "CPP_exit (I)V 0"); };
    ASSERT_TRUE(tapButton("buttonstore.png"));
    // With a dialog open the key closes it and does nothing else; the question about quitting
    // comes with the next press, when nothing is left to close.
    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(button("shop/buttonclose.png"), nullptr) << "the shop closed";
    EXPECT_EQ(exits(), 0);

    backend->pressKey(engine::KeypadKey::Back);
    ASSERT_NE(button("shop/buttonok.png"), nullptr) << "the question";
    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(button("shop/buttonok.png"), nullptr) << "the key again closes it";
    EXPECT_EQ(exits(), 0);
    EXPECT_NE(screen<WelcomeLayer>(), nullptr);

    // Opens the question again, since cancel and ok are tried one after the other. Cancel must
    // leave the count of exits at 0, so that the 1 at the end belongs to ok.
    backend->pressKey(engine::KeypadKey::Back);
    ASSERT_TRUE(tapButton("shop/buttoncancel.png"));
    EXPECT_EQ(button("shop/buttonok.png"), nullptr);
    backend->pressKey(engine::KeypadKey::Back);
    ASSERT_TRUE(tapButton("shop/buttonok.png"));
    EXPECT_EQ(exits(), 1) << "ok ends the game through the host";
}

} // namespace
