// The launch: its order, the cover fit on three screens, the graphics restore of a second
// renderer initialisation and the background/foreground hooks.
#include "../framework/SoundFiles.h"
#include "../framework/StoreFixture.h"

#include "app/GameApplication.h"
#include "app/RendererEntry.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/HeadlessAudio.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/BuildSettings.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBaseLayer.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"

#include <cstdlib>

using engine::Director;

namespace {

// Launches the real application on a headless backend and checks the process-wide state it leaves
// in the director, the bridge, the inventory and the audio manager. Those singletons outlive a
// test, so resetGame() clears them before and after each one. A test then makes a backend of the
// wanted screen size before it constructs GameApplication, or lets RendererEntry do the whole
// launch.
class Launch : public FreshStoreTest {
  protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        resetGame();
    }
    // Undoes SetUp in reverse: the game goes first, while the store fixture is still in place.
    void TearDown() override {
        resetGame();
        FreshStoreTest::TearDown();
    }
    // Lets go of the scenes and pooled objects before the managers, and destroys the backend last.
    // Also called in the middle of a test that launches more than once.
    void resetGame() {
        Director::purge();
        engine::NotificationCenter::purge();
        engine::AutoreleasePool::instance().drain();
        oxakit::OxaBridge::reset();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
        oxakit::OxaAudioManager::purgeOxaAudioManager();
        oxakit::OxaBaseLayer::initKeyPart(0, 0, 0, 0);
        backend.reset();
    }
    void makeBackend(float width, float height) {
        backend = engine::HeadlessBackend::create(engine::BackendOptions{{width, height}});
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(backend);
    }
    std::unique_ptr<engine::HeadlessBackend> backend;
};

} // namespace

TEST_F(Launch, RunsItsStepsInOrderEachOnWhatTheEarlierOnesSetUp) {
    makeBackend(1280, 720);
    manager()->setLevelUnlocked(9);
    // Dropping the manager object after the write makes the launch read level 9 back from the
    // store, which the "inventory" step below checks.
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();

    GameApplication app(GameApplication::Options{1234, std::nullopt});
    std::vector<std::string> steps;
    app.setLaunchObserver([&](std::string_view step) {
        steps.emplace_back(step);
        if (step == "random seed") {
            // The two draws match only if the generator stood at the very start of the sequence
            // for 1234. Seeding again and drawing once more leaves it just where the first draw
            // did.
            long drawn = lrand48();
            srand48(1234);
            EXPECT_EQ(drawn, lrand48()) << "seeded with --seed";
            EXPECT_EQ(oxakit::OxaUtility::randomSeed(), 1234) << "kept for the levels' own generators";
        }
        if (step == "bridge") {
            EXPECT_EQ(oxakit::OxaBaseLayer::getKeyParts(), oxakit::textureKeyParts());
            EXPECT_TRUE(oxakit::OxaBridge::isInitialized());
        }
        if (step == "inventory") {
            EXPECT_EQ(oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel(), 9);
        }
        // Holds at every step: no scene may run before "first scene", and one must be running once
        // that step is reported.
        EXPECT_EQ(Director::getInstance()->getRunningScene() != nullptr, step == "first scene") << step;
    });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    // Compares the whole list, so adding, dropping or moving a launch step means changing it here
    // too.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"fit", "search path", "content scale", "statistics off",
                                        "frame interval", "random seed", "texture key", "bridge",
                                        "settings store", "inventory", "scene router", "first scene"}));
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"note2"});
    EXPECT_FLOAT_EQ(Director::getInstance()->getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    EXPECT_EQ(oxakit::OxaBridge::getID(65558), "fenmarrow");
    EXPECT_FALSE(app.startedInLevel());
}

TEST_F(Launch, TheFitShowsTheWholeDesignAreaWithEvenBars) {
    struct Case {
        float width, height;
        float scale;
        float visibleWidth, visibleHeight;
        float barPixelsEachSide; // above and below
    };
    // The smaller of width / 1280 and height / 720 is the scale. For 2560x1600 that is 2 (against
    // 2.22), so 1600 / 2 = 800 units are visible in height; the 80 beyond 720 split into 40 above
    // and below, which is 80 pixels each.
    const Case cases[] = {
        {1920, 1080, 1.5f, 1280, 720, 0},
        {2560, 1600, 2, 1280, 800, 80},
        {1024, 768, 0.8f, 1280, 960, 96},
    };
    for (const Case& c : cases) {
        resetGame();
        makeBackend(c.width, c.height);
        GameApplication(GameApplication::Options{1, std::nullopt}).applicationDidFinishLaunching();
        Director* director = Director::getInstance();
        EXPECT_NEAR(director->getFitScale(), c.scale, 1e-4) << c.width;
        EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 0.01) << c.width;
        EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 0.01) << c.width;
        // The visible origin lies below the design area's, so its y is negative when there are
        // bars: for 1024x768 it is -120 units, and 120 * 0.8 gives 96 pixels.
        EXPECT_NEAR(-director->getVisibleOrigin().y * c.scale, c.barPixelsEachSide, 0.01) << c.width;
        EXPECT_NEAR(director->getVisibleOrigin().x, 0, 0.01) << c.width;

        // Screens lay out against the design area, all of it on screen.
        oxakit::OxaBaseLayer* layer = oxakit::OxaBaseLayer::create();
        EXPECT_EQ(layer->getVisibleSize(), engine::Size(1280, 720));
        EXPECT_EQ(layer->getVisibleOrigin(), engine::Vec2(0, 0));
        EXPECT_EQ(layer->getVisibleCenter(), engine::Vec2(640, 360));
    }
}

TEST_F(Launch, ASecondRendererInitialisationOnlyRestoresGraphics) {
    int restored = 0;
    // Registered before the first launch, so the count also shows that launching itself does not
    // post the event.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::Ref*) { ++restored; }, "event_come_to_foreground");

    RendererEntry entry;
    EXPECT_EQ(entry.initRenderer(1920, 1080, {7, std::nullopt}), RendererEntry::Result::Launched);
    GameApplication* app = entry.application();
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(1920, 1080));
    // A mark held in the helper: still reading 30 after the second call shows that the launch
    // steps did not run again over it.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(30);
    EXPECT_EQ(restored, 0);

    EXPECT_EQ(entry.initRenderer(1920, 1080), RendererEntry::Result::GraphicsRestored);
    EXPECT_EQ(entry.application(), app);
    EXPECT_EQ(engine::Application::getInstance(), app) << "no second application";
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel(), 30) << "game state untouched";
    EXPECT_EQ(restored, 1);
    // The observer captures the local counter by reference, so it must be gone before the test
    // returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(Launch, BackgroundStopsTheLoopAndPausesMusicUnlessMuted) {
    makeBackend(1280, 720);
    provideSoundFiles();
    GameApplication app(GameApplication::Options{1, std::nullopt});
    app.applicationDidFinishLaunching();
    engine::HeadlessAudio& player = *engine::HeadlessAudio::current();
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    audio->playBGSound("sound/bg_welcome.mp3", true);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());

    audio->disableBGSound();
    // Forgets the calls made so far, so the check below sees only what the two hooks ask of the
    // player.
    player.clearCalls();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(player.calls().empty()) << "muted music is left alone";
    EXPECT_TRUE(audio->isBGSoundMuted());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}
