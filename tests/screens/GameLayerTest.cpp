// The game screen: its HUD and buttons by level, the display services, keys, and the
// per-frame poll of the level state.
#include <limits>

#include "../chain/GameFixture.h"
#include "app/GameApplication.h"
#include "engine/AutoreleasePool.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "framework/OxaNumber.h"
#include "framework/StateDump.h"
#include "screens/HintBubble.h"
#include "screens/PauseLayer.h"
#include "screens/PowerUpCountdown.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;

// Plays levels on a stepped backend and checks the game screen against the level manager, the
// HUD's nodes, the stored values and the log of audio calls. A test starts a level, acts through
// keys, touches or direct calls, and steps whole frames, because the poll of the level state and
// the ordinary writes of score and gold wait for a step. The log keeps growing, so several tests
// clear it just before the act they measure. Loops over several levels purge the director after
// each round.
class GameScreen : public GameFixture {
  protected:
    int playCount(const std::string& file, engine::AudioOp op = engine::AudioOp::PlayEffect) {
        int n = 0;
        for (const engine::AudioCall& call : audio().callsOf(op))
            n += call.file == file;
        return n;
    }
    oxakit::OxaNumber* hudNumber(int tag) {
        return layer->getHudBar()->getChildByTag<oxakit::OxaNumber>(tag);
    }
};

TEST_F(GameScreen, ItsRoundButtonsTakeTouchesOnlyOnTheirPictures) {
    startLevel(1);
    backend->step(400);
    auto touch = [&](engine::Node* item, engine::Vec2 local) {
        const engine::Vec2 at = item->convertToWorldSpace(local);
        run("touch " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nstep 1");
    };
    // Walks a copy of the list, so a press that changed the menu's children could not upset the
    // loop.
    for (engine::Node* item : std::vector<engine::Node*>(layer->getButtonMenu()->getChildren())) {
        const engine::Size size = item->getContentSize();
        // A corner of the picture's box lies outside its round face: a shot, not a press.
        touch(item, {3, 3});
        EXPECT_EQ(manager()->levelState, LevelState::Playing);
        touch(item, {size.width / 2, size.height / 2});
        EXPECT_EQ(manager()->levelState, LevelState::Paused);
        // Closes what the button opened and puts the level back to Playing, the state the next
        // button's corner touch has to leave unchanged.
        layer->keyBackClicked();
        backend->step(1);
    }
}

TEST_F(GameScreen, ButtonsArePlacedByLevel) {
    // The x is taken in a view 1280 wide: 1280 - 130 = 1150 sets the menu in from the right edge,
    // 130 sets it in from the left, and 1280 puts it on the right edge itself. With allShown
    // false, just the first of the three buttons shows.
    struct Case {
        int level;
        float x; // from the visible origin
        bool allShown;
    } cases[] = {
        {1, 1280 - 130, true}, {6, 130, false}, {71, 130, false}, {45, 1280, false}, {44, 1280 - 130, true}};
    for (const Case& c : cases) {
        startLevel(c.level);
        engine::Menu* menu = layer->getButtonMenu();
        EXPECT_EQ(menu->getPosition(), engine::Vec2(c.x, 720 - 50)) << c.level;
        EXPECT_EQ(menu->getZOrder(), GameLayer::kPopupZ);
        const auto& items = menu->getChildren();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[0]->isVisible());
        EXPECT_EQ(items[1]->isVisible(), c.allShown) << c.level;
        EXPECT_EQ(items[2]->isVisible(), c.allShown) << c.level;
        engine::Director::purge();
    }
}

TEST_F(GameScreen, TheHudsFiguresFitBetweenTheirNeighboursUpToTheLargestValue) {
    // Stored before the level starts, so the bar is built with the largest int, 2147483647, whose
    // ten digits are the most it can meet.
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentGold(
        std::numeric_limits<int>::max());
    startLevel(1);
    layer->addScore(std::numeric_limits<int>::max());
    backend->step(2);
    auto rightEdge = [](const oxakit::OxaNumber* number) {
        const auto& digit = number->getDigitSprites().back();
        return digit->convertToWorldSpace({digit->pictureWidth(), 0}).x;
    };
    auto leftEdge = [](const engine::Node* node) { return node->convertToWorldSpace({0, 0}).x; };
    const oxakit::OxaNumber* gold = hudNumber(GameLayer::kGoldTag);
    ASSERT_EQ(gold->getDigitCount(), 10);
    // The level's word is the bar's first picture right of the gold.
    const engine::Node* levelWord = nullptr;
    for (const engine::Node* child : layer->getHudBar()->getChildren())
        if (dynamic_cast<const engine::Sprite*>(child) != nullptr &&
            child->getPositionX() > gold->getPositionX() &&
            (levelWord == nullptr || child->getPositionX() < levelWord->getPositionX()))
            levelWord = child;
    ASSERT_NE(levelWord, nullptr);
    // A clear gap, not touching pictures.
    constexpr float kGap = 8;
    EXPECT_LE(rightEdge(gold) + kGap, leftEdge(levelWord));
    const oxakit::OxaNumber* score = hudNumber(GameLayer::kScoreTag);
    layer->getHudBar()
        ->getChildByTag<oxakit::OxaNumber>(GameLayer::kScoreTag)
        ->setNumber(std::numeric_limits<int>::max());
    EXPECT_LE(rightEdge(score) + kGap, leftEdge(layer->getButtonMenu()->getChildren().front()));
}

TEST_F(GameScreen, HudItemsCarryTheirTags) {
    startLevel(1);
    engine::Node* bar = layer->getHudBar();
    EXPECT_EQ(bar->getPosition(), engine::Vec2(640, 680));
    EXPECT_EQ(bar->getZOrder(), GameLayer::kHudZ);
    EXPECT_EQ(hudNumber(GameLayer::kScoreTag)->getCurrentNumber(), 0);
    EXPECT_EQ(bar->getChildByTag(GameLayer::kCoinTag)->getScale(), 0.7f);
    ASSERT_NE(bar->getChildByTag(GameLayer::kProgressTag), nullptr);
    EXPECT_EQ(playCount("sound/bg_gameplay.mp3", engine::AudioOp::PlayMusic), 1);
}

TEST_F(GameScreen, ProgressFillFollowsTheFraction) {
    startLevel(1);
    engine::Node* fill = layer->getHudBar()->getChildByTag(GameLayer::kProgressTag);
    // 120 steps are two seconds; one more lets the fill come to rest at 0.01, a sliver and not
    // zero.
    backend->step(121); // past the opening shrink
    EXPECT_NEAR(fill->getScaleX(), 0.01f, 1e-6);
    layer->updateProgressInfo(0.25f);
    EXPECT_EQ(fill->getScaleX(), 0.25f);
    EXPECT_EQ(fill->getScaleY(), 1.0f);
    // The chain motion reports the share of the level's balls fed so far.
    LevelManager* lm = manager();
    // With half of the balls still to come the share is 0.5. The exact comparison needs an even
    // total: of 80 balls 40 remain and 40 / 80 is 0.5, while 81 would leave 40 and give 41 / 81.
    lm->remainingBalls = lm->totalBalls() / 2;
    lm->updateProgress();
    EXPECT_EQ(fill->getScaleX(), 0.5f);
}

TEST_F(GameScreen, ACombosBonusIsCreditedAsTheLevelReportsIt) {
    startLevel(1);
    for (int combo : {2, 9}) {
        const int before = layer->getLevelScore();
        // The points are the whole bonus and are not multiplied by the count: a combo of 2 and one
        // of 9 add 100 each, 200 in all, and the 30 scored later make 230.
        layer->combo(combo, 100);
        EXPECT_EQ(layer->getLevelScore(), before + 100) << combo;
    }
    EXPECT_EQ(hudNumber(GameLayer::kScoreTag)->getCurrentNumber(), 200);
    backend->step(3 * 60); // the sign goes away by itself
    layer->addScore(30);
    EXPECT_EQ(layer->getLevelScore(), 230);
}

TEST_F(GameScreen, TheComboSignSaysWhichComboAndNeverCoversTheShooter) {
    for (int level : {1, 2, 9, 30, 60}) {
        startLevel(level);
        layer->displayCombos(3);
        engine::Node* sign = nullptr;
        engine::SpriteFrame* picture =
            engine::SpriteFrameCache::getInstance().spriteFrameByName("combobonus.png");
        for (engine::Node* child : layer->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite != nullptr && sprite->isFrameDisplayed(picture))
                sign = child;
        ASSERT_NE(sign, nullptr);
        bool counted = false;
        for (engine::Node* child : sign->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child))
                counted = counted || label->getString() == "x3";
        EXPECT_TRUE(counted) << level;
        const engine::Vec2 shooter = layer->getShooter()->getPosition();
        for (int frame = 0; frame < 140 && sign->getParent() != nullptr; ++frame) {
            const engine::Vec2 low = sign->convertToWorldSpace({0, -75});
            const engine::Vec2 high =
                sign->convertToWorldSpace({sign->getContentSize().width, sign->getContentSize().height});
            // Two boxes overlap when each starts before the other ends on both axes; the shooter
            // counts as a square of 150 units around its position.
            const bool overlaps = low.x < shooter.x + 75 && high.x > shooter.x - 75 &&
                                  low.y < shooter.y + 75 && high.y > shooter.y - 75;
            // Passing over the shooter is allowed once the sign has faded to an opacity of 40 or
            // less.
            ASSERT_FALSE(overlaps && sign->getOpacity() > 40) << "level " << level << " frame " << frame;
            backend->step();
        }
        engine::Director::purge();
    }
}

TEST_F(GameScreen, AShakingScreenShowsNoBlackEdges) {
    startLevel(1);
    layer->shakeScreen(10);
    for (int frame = 0; frame < 12; ++frame) {
        backend->step();
        backend->renderFrame();
        for (const auto& [x, y] :
             {std::pair{0, 360}, std::pair{1279, 360}, std::pair{640, 0}, std::pair{640, 719}}) {
            const engine::Color4B pixel = backend->pixelAt(x, y);
            // A black gap would sum to 0; the limit also catches near black, as 10 + 10 + 10 still
            // fails.
            EXPECT_GT(pixel.r + pixel.g + pixel.b, 30) << x << "," << y << " at frame " << frame;
        }
    }
}

TEST_F(GameScreen, GoldShowsWhenTheCoinsArrive) {
    startLevel(1);
    layer->addGold(2);
    layer->addGold(3);
    EXPECT_EQ(layer->getShownGold(), 5);
    backend->step(40);
    // One sound for each call, not for each coin: 2 + 3 coins sound twice.
    EXPECT_EQ(playCount("sound/getcoin.mp3"), 2);
    EXPECT_EQ(hudNumber(GameLayer::kGoldTag)->getCurrentNumber(), 5);
    // A change of gold elsewhere reaches the display through the notification.
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->addCurrentGold(10);
    // The steps above have stored the 5, so the 10 added elsewhere make 15.
    engine::NotificationCenter::getInstance()->postNotification("NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    EXPECT_EQ(layer->getShownGold(), 15);
}

// Score and gold earned within one step reach the store in one write each at the next
// step; the end of the play, leaving the screen and the background never leave any behind.
class EarningsStored : public GameScreen {
  protected:
    static oxakit::OxaUserDefaultManager* store() {
        return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    }
    static int storedScore() { return store()->getCurrentScore(true); }
    static int storedGold() { return store()->getCurrentGold(true); }
    // Earnings of a big clear, all in one step.
    void bigClear() {
        // No step comes between these calls, so they pile up unstored: 120 + 100 + 40 = 260 points
        // and 2 + 3 = 5 gold.
        layer->addScore(120);
        layer->addGold(2);
        layer->combo(2, 100);
        layer->addGold(3);
        layer->addScore(40);
    }
};

TEST_F(EarningsStored, AtTheNextStepInOneWriteEach) {
    // Gold that is there already shows that the 5 earned are added to the store and do not replace
    // it: 7 + 5 = 12.
    store()->setCurrentGold(7);
    startLevel(1);
    bigClear();
    EXPECT_EQ(storedScore(), 0);
    EXPECT_EQ(storedGold(), 7);
    EXPECT_EQ(layer->getShownGold(), 12);
    // A change elsewhere before the step shows with what is not stored yet.
    engine::NotificationCenter::getInstance()->postNotification("NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    // The store still holds 7 here, so a refresh that read it alone would drop the 5 waiting and
    // show 7.
    EXPECT_EQ(layer->getShownGold(), 12);
    backend->step(1);
    EXPECT_EQ(storedScore(), 260);
    EXPECT_EQ(storedGold(), 12);
}

// Whatever ends the play or may end the process finds nothing left unstored.
struct PlayEnd {
    // Ends up in the test's name, so it must be unique among the rows and made of letters, digits
    // or underscores.
    const char* name;
    // A plain function pointer: the lambdas in the table cannot capture, so they reach the level
    // through shared objects and not through the fixture.
    void (*end)(engine::HeadlessBackend&);
};

class EarningsStoredAtTheEnd : public EarningsStored, public ::testing::WithParamInterface<PlayEnd> {};

TEST_P(EarningsStoredAtTheEnd, HoldsTheLastScoreAndGold) {
    startLevel(1);
    bigClear();
    GetParam().end(*backend);
    // Read from the store and not from the layer, which one of the endings tears down with the
    // director.
    EXPECT_EQ(storedScore(), 260);
    EXPECT_EQ(storedGold(), 5);
}

// Winning is given one step to store its earnings. The other three endings run none, so score and
// gold must be stored inside the call itself.
INSTANTIATE_TEST_SUITE_P(
    Ends, EarningsStoredAtTheEnd,
    ::testing::Values(
        // The next step's poll finds the level over and builds the result screen, which
        // shows the stored score.
        PlayEnd{"Won",
                [](engine::HeadlessBackend& b) {
                    LevelManager::sharedLevelManager()->levelFinished();
                    b.step(1);
                }},
        PlayEnd{"ShopOpened",
                [](engine::HeadlessBackend&) {
                    dynamic_cast<GameLayer*>(LevelManager::sharedLevelManager()->gameLayer)
                        ->onShopPressed(nullptr);
                }},
        PlayEnd{"Background",
                [](engine::HeadlessBackend&) { GameApplication().applicationDidEnterBackground(); }},
        PlayEnd{"ScreenLeft", [](engine::HeadlessBackend&) { engine::Director::purge(); }}),
    [](const ::testing::TestParamInfo<PlayEnd>& info) { return std::string(info.param.name); });

TEST_F(GameScreen, BackKeyTogglesThePauseWithoutAClick) {
    startLevel(1);
    audio().clearCalls();
    EXPECT_TRUE(backend->pressKey(engine::KeypadKey::Back));
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    EXPECT_EQ(playCount("sound/click.mp3"), 0);
    layer->onPausePressed(nullptr); // pressing pause while paused only clicks
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    EXPECT_EQ(playCount("sound/click.mp3"), 1);
    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(manager()->levelState, LevelState::Playing);
    // Menu pauses as Back does but with a click: the count goes from 1 to 2, while the first Back
    // left it at 0.
    backend->pressKey(engine::KeypadKey::Menu);
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    EXPECT_EQ(playCount("sound/click.mp3"), 2);
}

// ---- music while paused, and the window's focus ----

class PausedMusic : public GameScreen {
  protected:
    PauseLayer* pauseDialog() {
        for (engine::Node* child : layer->getChildren())
            if (auto* dialog = dynamic_cast<PauseLayer*>(child))
                return dialog;
        return nullptr;
    }
    // Both ways to bring music on are counted, played from the start or resumed, so 0 means that
    // neither happened.
    int musicStarts() {
        return static_cast<int>(audio().callsOf(engine::AudioOp::PlayMusic).size() +
                                audio().callsOf(engine::AudioOp::ResumeMusic).size());
    }
};

TEST_F(PausedMusic, MusicSwitchedOnOrFocusRegainedWhilePausedWaitsForTheResume) {
    // Switched off before the level starts, so its music has not played yet and is expected to
    // begin with PlayMusic on the resume, not ResumeMusic.
    oxakit::OxaAudioManager::sharedOxaAudioManager()->disableBGSound();
    startLevel(1);
    backend->pressKey(engine::KeypadKey::Back);
    ASSERT_NE(pauseDialog(), nullptr);
    audio().clearCalls();
    pauseDialog()->menuBGSoundCallBack(nullptr);
    EXPECT_FALSE(oxakit::OxaAudioManager::sharedOxaAudioManager()->isBGSoundMuted());
    GameApplication app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(musicStarts(), 0) << "nothing plays while the level is paused";
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(manager()->levelState, LevelState::Playing);
    EXPECT_EQ(playCount("sound/bg_gameplay.mp3", engine::AudioOp::PlayMusic), 1);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(PausedMusic, LosingFocusMidLevelOpensThePauseDialog) {
    startLevel(1);
    audio().clearCalls();
    GameApplication app;
    app.applicationDidEnterBackground();
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    EXPECT_NE(pauseDialog(), nullptr);
    EXPECT_EQ(playCount("sound/click.mp3"), 0);
    app.applicationWillEnterForeground();
    EXPECT_EQ(manager()->levelState, LevelState::Paused) << "the player resumes on purpose";
    EXPECT_EQ(musicStarts(), 0);
}

TEST_F(PausedMusic, LeavingThroughThePauseMenuBringsBackTheTitleMusic) {
    startLevel(1);
    backend->pressKey(engine::KeypadKey::Back);
    audio().clearCalls();
    pauseDialog()->menuMenuCallback(nullptr);
    backend->step(90); // the fade to the themes
    const auto plays = audio().callsOf(engine::AudioOp::PlayMusic);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().file, "sound/bg_welcome.mp3");
    EXPECT_EQ(audio().callsOf(engine::AudioOp::ResumeMusic).size(), 0u) << "the level's music stays stopped";
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(GameScreen, TheLostStateEndsThePoll) {
    startLevel(1);
    backend->step(1);
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(layer));
    manager()->gameOver(0);
    // Cleared after the loss and before the step, so the explosion and the stop of the music are
    // known to come from the poll, which takes itself off the schedule in that same step.
    audio().clearCalls();
    backend->step(1);
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(layer));
    EXPECT_EQ(playCount("sound/explosion.wav"), 1);
    EXPECT_EQ(audio().callsOf(engine::AudioOp::StopMusic).size(), 1u);
}

TEST_F(GameScreen, TheDumpShowsTheChainsAndTheLevelsFigures) {
    startLevel(1);
    // Stops the level's motion, so the two balls laid next stay at 40 and 68 for the dump.
    manager()->unscheduleAllSelectors();
    layChain(chain(), {40, 68});
    // The leading ball is the one at 68, so the bomb shows as the 3 in second place of [0, 3]; the
    // plain ball at 40 gives the 0.
    chain()->leadingBall()->resetBallType(BallTypeBomb);
    const std::string dump =
        oxakit::writeStateDump(engine::Director::getInstance()->getRunningScene(), 0, false);
    for (const char* part : {"\"game\": {", "\"levelState\": 1", "\"remainingBalls\": 80",
                             "\"indices\": [40, 68]", "\"functions\": [0, 3]", "\"tailMarker\": null"}) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
    }
}

TEST_F(GameScreen, LeavingTheScreenPurgesTheLevel) {
    startLevel(1);
    ASSERT_FALSE(manager()->chains.empty());
    engine::Director::purge();
    EXPECT_TRUE(manager()->chains.empty());
    EXPECT_TRUE(manager()->curvePoints.empty());
}

TEST_F(GameScreen, AScreenDestroyedBeforeEnteringTakesTheLevelWithIt) {
    // Chosen first because building the scene lays out the level at once, before it has run, as
    // the chains found below show.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(1);
    {
        // Holds its own reference; the drain releases the pool's, so this pointer is the last
        // owner and the closing brace destroys the scene.
        engine::RefPtr<engine::Scene> scene = GameLayer::scene();
        engine::AutoreleasePool::instance().drain();
        ASSERT_FALSE(manager()->chains.empty());
    } // the scene and its balls go here, never having run
    // Asks without creating a manager. As the scene never ran, the cleanup has to come from its
    // destruction and not from leaving the screen.
    EXPECT_EQ(LevelManager::existingLevelManager(), nullptr);
    LevelManager::purgeLevelManager(); // harmless a second time
}

} // namespace

namespace {

TEST_F(GameScreen, PauseAndSlowDownShowTheSecondsTheyHaveLeft) {
    startLevel(2);
    LevelManager* lm = manager();
    // Waits up to 1200 frames, 20 seconds, for the normal motion to be scheduled; the assertion
    // after the loop tells success from running out of frames.
    for (int i = 0; i < 1200 && !lm->isScheduled(&LevelManager::moveBallNormalUpdate); ++i)
        backend->step(1);
    ASSERT_TRUE(lm->isScheduled(&LevelManager::moveBallNormalUpdate));
    auto* countdown = layer->getChildByTag<PowerUpCountdown>(PowerUpCountdown::kCountdownTag);
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->plate(0)->isVisible());
    EXPECT_FALSE(countdown->plate(1)->isVisible());

    // Seconds are rounded up: one step leaves 3.5 - 1/60, about 3.48, which reads as 4.
    lm->pauseTime = 3.5f;
    backend->step(1);
    EXPECT_TRUE(countdown->plate(0)->isVisible());
    EXPECT_EQ(countdown->plate(0)->getText(), "Pause 4");
    lm->halfSpeedRolling();
    backend->step(1);
    EXPECT_TRUE(countdown->plate(1)->isVisible());
    EXPECT_EQ(countdown->plate(1)->getText(), "Slow 7");
    EXPECT_LT(countdown->plate(0)->getPositionX(), countdown->plate(1)->getPositionX()); // side by side

    // 270 steps are 4.5 seconds, past the 3.5 of the pause. The slow-down runs on at the same
    // time: from about 7 it falls to about 2.5, which reads as 3. Had it waited for the pause to
    // end, it would have lost only about one second.
    backend->step(4 * 60 + 30);
    EXPECT_FALSE(countdown->plate(0)->isVisible()); // the pause is over
    EXPECT_TRUE(countdown->plate(1)->isVisible());
    EXPECT_EQ(countdown->plate(1)->getText(), "Slow 3");
}

} // namespace
