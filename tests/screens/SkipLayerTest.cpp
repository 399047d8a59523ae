// The skip dialog: the charge on the newest and on an earlier level, the win through the
// sweep, the hand-over to the shop when gold is short, and cancel resuming the level.
#include "DialogFixture.h"
#include "chain/LevelScoring.h"

#include "engine/Menu.h"
#include "screens/NextLevelLayer.h"
#include "screens/SkipLayer.h"
#include "shooter/Shooter.h"

namespace {

using dialogtest::DialogFixture;

class Skip : public DialogFixture {
  protected:
    // Level `level` in normal motion with every ball fed, so the chain has its tail marker
    // and the sweep has a way to run; then the skip dialog over it.
    SkipLayer* skipOnLevel(int level) {
        startLevel(level);
        backend->step(400);
        manager()->remainingBalls = 0;
        backend->step(2);
        EXPECT_NE(chain()->tailMarker(), nullptr);
        layer->onSkipPressed(nullptr);
        return childOf<SkipLayer>(layer);
    }
    engine::MenuItem* cancelButton(SkipLayer* skip) {
        return static_cast<engine::MenuItem*>(skip->getMenu()->getChildren()[0]);
    }
    engine::MenuItem* okButton(SkipLayer* skip) {
        return static_cast<engine::MenuItem*>(skip->getMenu()->getChildren()[1]);
    }
    // Steps until the level is won; the game layer's score then is what the stars count.
    int stepToTheWin() {
        for (int frame = 0; frame < 2000 && manager()->levelState != LevelState::Won; ++frame)
            backend->step(1);
        EXPECT_EQ(manager()->levelState, LevelState::Won);
        return layer->getLevelScore();
    }
    std::string touchScript(const engine::Node* node) {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        return "touch " + std::to_string(at.x) + " " + std::to_string(at.y);
    }
    NextLevelLayer* resultScreen() {
        backend->step(60);
        return childOf<NextLevelLayer>(engine::Director::getInstance()->getRunningScene());
    }
};

TEST_F(Skip, OnTheNewestLevelItCostsAHundredAndWinsThroughTheSweep) {
    setGold(100);
    SkipLayer* skip = skipOnLevel(1);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    EXPECT_FALSE(skip->showsBuyCoinText());
    const std::vector<int> balls = indices(chain());
    const int scoreBefore = layer->getLevelScore();

    tap(okButton(skip));
    EXPECT_EQ(gold(), 100) << "charged with the result, in one commit with the unlock";
    EXPECT_EQ(skip->charge(), 100);
    EXPECT_TRUE(manager()->levelCleared);
    const int totalBalls = manager()->totalBalls();
    const int score = stepToTheWin();
    // The chain stood still while the sweep ran to the cave, paying its bonus.
    EXPECT_EQ(indices(chain()), balls);
    EXPECT_GT(score, scoreBefore);

    NextLevelLayer* result = resultScreen();
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(store()->getLevelUnlocked(false), 2);
    EXPECT_EQ(stock()->getCurrentLevel(), 2);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->won);
    EXPECT_EQ(result->stars, scoring::starsForScore(score, totalBalls));
    EXPECT_GT(result->stars, scoring::starsForScore(scoreBefore, totalBalls));
    EXPECT_EQ(store()->getLevelUnlocked(false), 2); // unlocked once
}

TEST_F(Skip, OnAnEarlierLevelItKeepsTheGold) {
    store()->setLevelUnlocked(5);
    setGold(100);
    SkipLayer* skip = skipOnLevel(2);
    ASSERT_NE(skip, nullptr);
    tap(okButton(skip));
    EXPECT_EQ(gold(), 100);
    stepToTheWin();
    EXPECT_EQ(store()->getLevelUnlocked(false), 5);
    // A second press during the sweep does nothing more.
    tap(okButton(skip));
    EXPECT_EQ(gold(), 100);
}

TEST_F(Skip, DuringAWinAlreadyUnderWayItChargesNothing) {
    setGold(100);
    startLevel(1);
    backend->step(400);
    manager()->remainingBalls = 0;
    backend->step(2);
    manager()->levelCleared = true; // as the clear of the last ball does
    backend->step(2);
    ASSERT_EQ(manager()->levelState, LevelState::Playing) << "the sweep runs";
    layer->onSkipPressed(nullptr);
    SkipLayer* skip = childOf<SkipLayer>(layer);
    ASSERT_NE(skip, nullptr);
    tap(okButton(skip));
    EXPECT_EQ(skip->charge(), 0);
    stepToTheWin();
    resultScreen();
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(store()->getLevelUnlocked(false), 2);
}

TEST_F(Skip, ASecondOkChargesNothingMore) {
    setGold(300);
    SkipLayer* skip = skipOnLevel(1);
    tap(okButton(skip));
    tap(okButton(skip));
    EXPECT_EQ(skip->charge(), 100);
    EXPECT_NE(dump().find("\"skipping\": true"), std::string::npos);
    stepToTheWin();
    resultScreen();
    EXPECT_EQ(gold(), 200);
}

// The back and menu keys in the step after the win found the won level paused, and the
// sweep ran on to a second win.
TEST_F(Skip, ASkipWinsOnceWhateverKeyComesInTheStepAfterTheWin) {
    // Each key on the newest level, one further each time.
    int level = 1;
    for (const char* key : {"key Escape", "key F2", "pad b", "pad start"}) {
        setGold(100);
        SkipLayer* skip = skipOnLevel(level);
        ASSERT_NE(skip, nullptr);
        run(touchScript(okButton(skip)));
        stepToTheWin();
        run(std::string(key) + "\nstep 3");
        ++level;
        EXPECT_EQ(store()->getLevelUnlocked(false), level) << key;
        EXPECT_EQ(stock()->getCurrentLevel(), level) << key;
        EXPECT_EQ(gold(), 0) << key;
        EXPECT_NE(resultScreen(), nullptr) << key;
        engine::Director::purge();
    }
}

TEST_F(Skip, TheSkipButtonDoesNothingOnceTheChainRollsOutToTheLoss) {
    setGold(100);
    startLevel(1);
    backend->step(400);
    const int count = static_cast<int>(chain()->curvePoints->size());
    manager()->pushBallFrom(chain(), chain()->leadingBall(),
                            count - 14 - chain()->leadingBall()->curveIndex());
    ASSERT_TRUE(manager()->isScheduled(&LevelManager::ballRollingOut));
    run(touchScript(layer->getButtonMenu()->getChildren()[2]) + "\nstep 1");
    EXPECT_EQ(childOf<SkipLayer>(layer), nullptr);
    for (int frame = 0; frame < 600 && manager()->levelState != LevelState::Lost; ++frame)
        backend->step(1);
    EXPECT_EQ(manager()->levelState, LevelState::Lost);
    EXPECT_EQ(store()->getLevelUnlocked(false), 1);
    EXPECT_EQ(gold(), 100);
}

TEST_F(Skip, ShortOfGoldItSaysHowGoldIsEarnedAndOpensNoShop) {
    struct Case {
        int gold;
        bool buyCoinText;
    } cases[] = {{0, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        setGold(c.gold);
        startLevel(1);
        backend->step(2);
        layer->onSkipPressed(nullptr);
        SkipLayer* skip = childOf<SkipLayer>(layer);
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->showsBuyCoinText(), c.buyCoinText) << c.gold;
        // Ok looks and acts disabled when the gold is short.
        EXPECT_EQ(okButton(skip)->isEnabled(), !c.buyCoinText) << c.gold;
        engine::Director::purge();
    }

    setGold(99);
    startLevel(1);
    backend->step(2);
    layer->onSkipPressed(nullptr);
    tap(okButton(childOf<SkipLayer>(layer)));
    EXPECT_NE(childOf<SkipLayer>(layer), nullptr) << "the dialog stays, saying how gold is earned";
    EXPECT_EQ(childOf<ShopLayer>(layer), nullptr) << "the shop sells no gold";
    EXPECT_EQ(gold(), 99);
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
}

TEST_F(Skip, CancelResumesTheLevelWhereItPaused) {
    setGold(100);
    startLevel(1);
    backend->step(400);
    ASSERT_EQ(manager()->levelState, LevelState::Playing);
    layer->onSkipPressed(nullptr);
    SkipLayer* skip = childOf<SkipLayer>(layer);
    const std::vector<int> paused = indices(chain());
    const int fed = manager()->remainingBalls;

    // Nothing under the dialog takes a touch meanwhile, and the chain stands still.
    const float rotation = Shooter::current()->getRotation();
    tapAt({200, 600});
    backend->step(120);
    EXPECT_EQ(Shooter::current()->getRotation(), rotation);
    EXPECT_TRUE(manager()->flyingBalls.empty());
    EXPECT_EQ(indices(chain()), paused);

    const engine::Vec2 at = skip->getMenu()->convertToWorldSpace(cancelButton(skip)->getPosition());
    backend->touchBegan(at);
    backend->step(1);
    backend->touchEnded(at);
    EXPECT_EQ(childOf<SkipLayer>(layer), nullptr);
    EXPECT_EQ(indices(chain()), paused);
    EXPECT_EQ(manager()->levelState, LevelState::Playing);
    EXPECT_TRUE(Shooter::current()->canShoot());
    EXPECT_EQ(manager()->remainingBalls, fed);
    EXPECT_EQ(gold(), 100);
    backend->step(30);
    EXPECT_NE(indices(chain()), paused); // rolling on from there
}

} // namespace
