// The level's life: the path hint into the roll-in, pausing during the hint and the sweep,
// the sweep's bonus, the unlocks after a win (with the wrap after the last level) and the
// replay that rebuilds the level as a clean attempt.
#include "GameFixture.h"
#include "engine/ParticleSystem.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;
using gametest::kTick;

// Shared ground for the level tests: shortcuts to the saved progress and the current level, and a
// way into the win sweep without playing a level through.
class Flow : public GameFixture {
  protected:
    oxakit::OxaUserDefaultManager* store() {
        return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    }
    oxakit::OxaIAPHelper* helper() { return oxakit::OxaIAPHelper::sharedOxaIAPHelper(); }

    // Empties the chain with nothing left to feed and a tail marker at `markerAt`, then lets
    // the normal motion see the win: the sweep starts.
    void startSweep(int markerAt) {
        LevelManager* lm = holdLevel(1);
        layChain(chain(), {});
        lm->remainingBalls = 0;
        lm->attachTailMarker(chain());
        // The sweep sets out from the marker's index, so markerAt decides how much track is left
        // to sweep. The marker has to be attached first, since tailMarker() is read back here.
        chain()->tailMarker()->setCurrentPositionInCurve(markerAt);
        lm->moveBallNormalUpdate(kTick);
        // A failed ASSERT leaves only this helper, not the test that called it; the test would
        // then run on without a sweep.
        ASSERT_TRUE(lm->levelCleared);
    }
};

// The emitter's tag holds the curve index it has reached. It advances 15 indices a step, so ten
// steps bring it to 150, and its position has to be that curve point.
TEST_F(Flow, ThePathHintRunsAlongTheTrackThenTheChainsRollIn) {
    startLevel(1);
    LevelManager* lm = manager();
    ASSERT_NE(lm->firstEmitter, nullptr);
    EXPECT_EQ(lm->secondEmitter, nullptr);
    EXPECT_FALSE(Shooter::current()->canShoot());
    backend->step(10);
    EXPECT_EQ(lm->firstEmitter->getTag(), 150);
    EXPECT_EQ(lm->firstEmitter->getPosition(), lm->curvePoints[150].position);
    // One step for each whole 15 indices up to the last index, plus the step that finds the track
    // used up. With 3000 points the last index is 2999: 199 steps reach 2985, and the 200th would
    // pass the end, so it finishes the hint.
    const int frames = static_cast<int>(lm->curvePoints.size() - 1) / 15 + 1;
    backend->step(frames - 10);
    EXPECT_FALSE(lm->firstEmitter->isActive());
    EXPECT_EQ(lm->firstEmitter->getTag(), 0);
    EXPECT_TRUE(lm->isScheduled(&LevelManager::moveBallFastUpdate));
    EXPECT_TRUE(lm->isScheduled(&LevelManager::checkFlyingBallUpdate));
    // The roll-in, the collision check for flying balls and the shooter's unlock all come with the
    // end of the hint; until then the shooter is locked.
    EXPECT_TRUE(Shooter::current()->canShoot());
}

// Level 7 has two tracks, and the second emitter keeps its own index in its tag: four steps of 15
// make 60, looked up in secondCurvePoints rather than in the first track's points.
TEST_F(Flow, TwoTrackLevelsHintAlongBothTracks) {
    startLevel(7);
    LevelManager* lm = manager();
    ASSERT_EQ(lm->chains.size(), 2u);
    ASSERT_NE(lm->secondEmitter, nullptr);
    backend->step(4);
    EXPECT_EQ(lm->secondEmitter->getTag(), 60);
    EXPECT_EQ(lm->secondEmitter->getPosition(), lm->secondCurvePoints[60].position);
    ASSERT_NE(lm->chains[1]->caveSprite, nullptr);
    // The second chain's cave stands on the last point of its own track.
    EXPECT_EQ(lm->chains[1]->caveSprite->getPosition(), lm->secondCurvePoints.back().position);
}

// The pause stops the emitter at index 75, after five steps. The hint does not pick up from there:
// the first step after the resume starts the roll-in instead.
TEST_F(Flow, PausingDuringThePathHintEndsItOnResume) {
    startLevel(1);
    LevelManager* lm = manager();
    backend->step(5);
    lm->pauseGame();
    EXPECT_EQ(lm->levelState, LevelState::Paused);
    EXPECT_FALSE(lm->firstEmitter->isActive());
    backend->step(30);
    EXPECT_EQ(lm->firstEmitter->getTag(), 75); // nothing moves while paused
    EXPECT_FALSE(lm->isScheduled(&LevelManager::moveBallFastUpdate));
    lm->pauseGame(); // pausing again changes nothing
    lm->resumeGame();
    EXPECT_EQ(lm->levelState, LevelState::Playing);
    // The shooter is unlocked by the resume itself, one step before the roll-in is scheduled.
    EXPECT_TRUE(Shooter::current()->canShoot());
    backend->step(1);
    EXPECT_TRUE(lm->isScheduled(&LevelManager::moveBallFastUpdate));
    auto music = audio().callsOf(engine::AudioOp::PauseMusic);
    // Two calls to pauseGame but a single PauseMusic: the second call returns without touching the
    // music.
    EXPECT_EQ(music.size(), 1u);
}

// The marker moves 10 indices a step and each sixth step pays 100. Seven steps from 2000 therefore
// give index 2070, a step count of 7 and one bonus.
TEST_F(Flow, TheSweepPaysItsBonusAndPausesWithTheGame) {
    startSweep(2000);
    LevelManager* lm = manager();
    Ball* marker = chain()->tailMarker();
    const int count = static_cast<int>(lm->curvePoints.size());
    const int scoreBefore = layer->getLevelScore();
    backend->step(7);
    EXPECT_EQ(marker->curveIndex(), 2070);
    EXPECT_EQ(LevelManager::sweepSteps[0], 7);
    EXPECT_EQ(layer->getLevelScore() - scoreBefore, 100);

    lm->pauseGame();
    backend->step(20);
    EXPECT_EQ(marker->curveIndex(), 2070);
    lm->resumeGame();
    // A single step after the resume moves the marker from 2070 to 2080, so the twenty paused
    // steps are neither swept nor caught up later.
    backend->step(1);
    EXPECT_TRUE(lm->firstEmitter->isActive());
    EXPECT_EQ(marker->curveIndex(), 2080);

    // If the last index were 2499, this would be 489 / 10 + 1 = 49 steps, ending at 2490; a 50th
    // would reach 2500, off the track.
    const int steps = (count - 1 - 2000 - 10) / 10 + 1; // steps while index + 10 stays on the track
    // Eight steps are already done, seven before the pause and one after it. In the example of 49
    // steps that leaves 41 and the closing frame, 42 in all.
    backend->step(steps + 1 - 8);                       // the rest of the sweep, then the frame that ends it
    EXPECT_EQ(lm->levelState, LevelState::Won);
    // -1 is the counter's idle value, restored once the sweep is over.
    EXPECT_EQ(LevelManager::sweepSteps[0], -1);
    // Integer division drops an unfinished group of six: 49 steps pay 8 bonuses, 800 points.
    EXPECT_EQ(layer->getLevelScore() - scoreBefore, 100 * (steps / 6));
}

// Where a level stands when it is paused and resumed, and whether the shooter may fire then.
struct ResumeCase {
    const char* what;
    // A plain function pointer, so it takes reachTheCave as well as lambdas, provided they capture
    // nothing. It runs in the middle of play, just before the pause.
    void (*reach)(LevelManager*, DLinkList*);
    bool canShoot;
};

class ResumeCases : public Flow, public ::testing::WithParamInterface<ResumeCase> {};

// The lock is read twice, right at the resume and ten steps later, because a reload timer still
// running from an earlier shot could open the shooter after the first reading.
TEST_P(ResumeCases, UnlockTheShooterOnlyInPlay) {
    const ResumeCase& c = GetParam();
    startLevel(1);
    backend->step(400); // path hint, roll-in, some normal motion
    c.reach(manager(), chain());
    manager()->pauseGame();
    backend->step(10);
    manager()->resumeGame();
    EXPECT_EQ(Shooter::current()->canShoot(), c.canShoot) << c.what;
    backend->step(10); // a shot's 0.1 s reload does not unlock it either
    EXPECT_EQ(Shooter::current()->canShoot(), c.canShoot) << c.what;
}

// The chain's leading ball pushed to the lose trigger.
void reachTheCave(LevelManager* m, DLinkList* c) {
    // Checked first, so that the push below is what sets off the roll-out and not the 400 steps
    // played before.
    ASSERT_FALSE(m->isScheduled(&LevelManager::ballRollingOut));
    const int count = static_cast<int>(c->curvePoints->size());
    // The distance is chosen to land the leader on index count - 14 wherever it stands now. With
    // 2500 points and the leader at 1500 the push is 986, which ends at 2486.
    m->pushBallFrom(c, c->leadingBall(), count - 14 - c->leadingBall()->curveIndex());
    ASSERT_TRUE(m->isScheduled(&LevelManager::ballRollingOut));
}

INSTANTIATE_TEST_SUITE_P(
    States, ResumeCases,
    ::testing::Values(ResumeCase{"Playing", [](LevelManager*, DLinkList*) {}, true},
                      ResumeCase{"ShotJustFired",
                                 [](LevelManager*, DLinkList*) {
                                     Shooter::current()->handleTouch({100, 700});
                                 },
                                 true},
                      ResumeCase{"LoseTrigger", reachTheCave, false},
                      ResumeCase{"RollOut",
                                 [](LevelManager* m, DLinkList* c) {
                                     reachTheCave(m, c);
                                     // Called by hand once, so the pause falls after the roll-out
                                     // has begun moving rather than when it is merely scheduled.
                                     m->ballRollingOut(kTick);
                                 },
                                 false},
                      ResumeCase{"WinSweep",
                                 [](LevelManager* m, DLinkList*) {
                                     // Sets up by hand what a seen win leaves behind: a locked
                                     // shooter, the cleared flag and the running update that
                                     // drives the sweep.
                                     m->shooter->setCanShoot(false);
                                     m->levelCleared = true;
                                     m->scheduleUpdate();
                                 },
                                 false},
                      ResumeCase{"ShotJustBeforeTheWin",
                                 [](LevelManager* m, DLinkList*) {
                                     Shooter::current()->handleTouch({100, 700});
                                     // Unlike the sweep case, nothing locks the shooter explicitly
                                     // here. The shot's reload is still pending when the flag goes
                                     // up, and neither it nor the resume may unlock the shooter.
                                     m->levelCleared = true;
                                 },
                                 false},
                      ResumeCase{"Lost", [](LevelManager* m, DLinkList*) { m->gameOver(0); }, false}),
    [](const auto& info) { return std::string(info.param.what); });

// With pauseTime still running the chain would normally be held, yet one tick of the normal motion
// must see the empty chain with nothing left to feed, and lock the shooter in the same tick.
TEST_F(Flow, APauseEffectDoesNotHoldUpTheWinSweep) {
    LevelManager* lm = holdLevel(1);
    layChain(chain(), {});
    lm->remainingBalls = 0;
    lm->pauseTime = 7; // the last clear held a pause ball
    lm->moveBallNormalUpdate(kTick);
    EXPECT_TRUE(lm->levelCleared);
    EXPECT_FALSE(Shooter::current()->canShoot());
}

TEST_F(Flow, AWinWithoutATailMarkerEndsOnTheFirstSweepFrame) {
    LevelManager* lm = holdLevel(1);
    layChain(chain(), {});
    lm->remainingBalls = 0;
    lm->firstEmitter->stopSystem(); // as the path hint left it
    // The flag is set directly, with no marker attached. The update then has nothing to sweep and
    // must finish the level at once instead of waiting for a marker to reach the cave.
    lm->levelCleared = true;
    lm->update(kTick);
    EXPECT_EQ(lm->levelState, LevelState::Won);
}

// The unlocks after a win, by level.
struct Unlock {
    int level;
    int unlocked;    // highest unlocked level afterwards
    int theme;       // highest unlocked theme afterwards
    int nextCurrent; // the current level afterwards
};

class WinUnlocks : public Flow, public ::testing::WithParamInterface<Unlock> {};

TEST_P(WinUnlocks, RaiseProgressAndMoveOn) {
    const Unlock& c = GetParam();
    LevelManager* lm = holdLevel(c.level);
    // Makes the level being won the highest one unlocked, so that the win has something to raise.
    store()->setLevelUnlocked(c.level);
    lm->levelFinished();
    EXPECT_EQ(lm->levelState, LevelState::Won);
    backend->step(1); // the game screen takes the result at its next frame
    EXPECT_EQ(store()->getLevelUnlocked(true), c.unlocked);
    EXPECT_EQ(store()->getThemeUnlocked(true), c.theme);
    EXPECT_EQ(helper()->getCurrentLevel(), c.nextCurrent);
}

// Winning 11 opens level 12 in the same theme, while winning 12 opens level 13 and theme 2 with
// it. After 72 there is nothing more to unlock, so progress stays and the current level wraps to
// 1.
INSTANTIATE_TEST_SUITE_P(Levels, WinUnlocks,
                         ::testing::Values(Unlock{1, 2, 1, 2}, Unlock{11, 12, 1, 12}, Unlock{12, 13, 2, 13},
                                           Unlock{72, 72, 6, 1}));

// Level 3 is won with 30 levels open: the unlocks keep their higher values, but the current level
// follows the level just won, to 4.
TEST_F(Flow, WinningAnOldLevelNeverLowersProgress) {
    LevelManager* lm = holdLevel(3);
    store()->setLevelUnlocked(30);
    store()->setThemeUnlocked(3);
    lm->levelFinished();
    backend->step(1);
    EXPECT_EQ(store()->getLevelUnlocked(true), 30);
    EXPECT_EQ(store()->getThemeUnlocked(true), 3);
    EXPECT_EQ(helper()->getCurrentLevel(), 4);
}

TEST_F(Flow, AReplayRebuildsTheLevelInPlace) {
    startLevel(1);
    LevelManager* lm = manager();
    backend->step(400); // path hint, roll-in, some normal motion
    Shooter* shooter = Shooter::current();
    // Pulls and pushes of the old chains do not survive the replay.
    Ball* old = chain()->leadingBall();
    // Only the presence of an entry matters here, so one ball serves for the pull and for both
    // sides of the push.
    lm->attractedBalls.emplace_back(old);
    lm->pushPairs.push_back({old, old});
    lm->pauseGame();
    // Drops the music calls of the first start; otherwise they would satisfy the check for the
    // replay's music.
    audio().clearCalls();
    lm->replayLevel();
    EXPECT_TRUE(lm->attractedBalls.empty());
    EXPECT_TRUE(lm->pushPairs.empty());

    EXPECT_EQ(Shooter::current(), shooter);
    EXPECT_EQ(lm->levelState, LevelState::Playing);
    // The rebuilt chain already holds one ball, yet the count of balls to feed is back at the full
    // total.
    EXPECT_EQ(lm->remainingBalls, lm->totalBalls());
    EXPECT_EQ(lm->fastBallCount, 20);
    EXPECT_EQ(chain()->GetLength(), 1);
    EXPECT_FALSE(shooter->canShoot()); // until the new roll-in
    auto music = audio().callsOf(engine::AudioOp::PlayMusic);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().file, "sound/bg_gameplay.mp3");
    backend->step(3); // the path hint runs again
    EXPECT_EQ(lm->firstEmitter->getTag(), 45);
}

// Nothing of a level outlives its purge: the class-wide clocks and sweep counters start
// afresh and the balls no longer reach the old level.
TEST_F(Flow, APurgeResetsTheClassWideStateAndTheBallsHooks) {
    startLevel(1);
    // Each value differs from its reset value, and the hook is checked to be set, so a purge that
    // did nothing would fail.
    LevelManager::sweepSteps = {5, 7};
    LevelManager::decelerationClock = 2;
    LevelManager::slowDownClock = 3;
    ASSERT_TRUE(Ball::levelHooks.burst);
    LevelManager::purgeLevelManager();
    EXPECT_EQ(LevelManager::sweepSteps, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(LevelManager::decelerationClock, 0);
    EXPECT_EQ(LevelManager::slowDownClock, 0);
    // One combined check: it holds only if all three hooks are empty.
    EXPECT_FALSE(Ball::levelHooks.leftPlay || Ball::levelHooks.burst || Ball::levelHooks.uniformDraw);
    EXPECT_EQ(LevelManager::existingLevelManager(), nullptr);
}

// The level draws from its own generator: the game's seed and the level number fix every
// ball, whatever the process drew before the level started.
TEST_F(Flow, ALevelDrawsTheSameBallsForTheSameSeedWhateverCameBefore) {
    // Uses up the given number of draws from the process-wide generator, plays level 2 for 600
    // steps, then lists the ball types from rear to front, followed by the shooter's current and
    // next balls.
    auto play = [this](int earlierDraws) {
        for (int i = 0; i < earlierDraws; ++i)
            lrand48();
        startLevel(2);
        backend->step(600);
        std::vector<int> types;
        for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
            types.push_back(n->ball->ballType());
        types.push_back(Shooter::current()->currentBall()->ballType());
        types.push_back(Shooter::current()->nextBall()->ballType());
        return types;
    };
    const std::vector<int> first = play(0);
    // Guards against a comparison of nearly empty lists; two of the entries are the shooter's
    // balls.
    ASSERT_GT(first.size(), 10u);
    // The framework sets a fixture up once per test, so each further run in this test rebuilds the
    // game by hand.
    TearDown();
    SetUp();
    EXPECT_EQ(play(1000), first);
    TearDown();
    SetUp();
    // Has to come after SetUp and before play, so that this is the seed in force when the level
    // starts.
    oxakit::OxaUtility::seedRandom(8);
    EXPECT_NE(play(0), first);
}

// What an attempt has earned or left running, and what a replay makes of it.
engine::RefPtr<Ball> firedBall;

struct ReplayReset {
    const char* what;
    void (*earn)(LevelManager*, GameLayer*);
    // Must be false after earn and true after the replay. It runs both times, so any side effect
    // it has must bear repeating.
    bool (*isClean)(LevelManager*, GameLayer*);
};

class ReplayResets : public Flow, public ::testing::WithParamInterface<ReplayReset> {
  protected:
    void TearDown() override {
        // firedBall is a global reference, so it would keep the ball alive beyond this test. It is
        // let go before the game is torn down.
        firedBall = nullptr;
        Flow::TearDown();
    }
};

TEST_P(ReplayResets, StartACleanAttempt) {
    const ReplayReset& c = GetParam();
    startLevel(1);
    backend->step(400); // path hint, roll-in, some normal motion
    c.earn(manager(), layer);
    // Proves that earn really left something behind; without it, a case that changed nothing would
    // pass.
    ASSERT_FALSE(c.isClean(manager(), layer)) << c.what;
    manager()->pauseGame();
    manager()->replayLevel();
    backend->step(1);
    EXPECT_TRUE(c.isClean(manager(), layer)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Attempt, ReplayResets,
    ::testing::Values(
        ReplayReset{"ScoreButNotGold",
                    [](LevelManager*, GameLayer* g) {
                        g->addScore(250);
                        g->addGold(5);
                    },
                    [](LevelManager*, GameLayer* g) {
                        // Runs in both checks. The stored gold must still be 5 after the second,
                        // so gold already stored is not added again, while the 250 points are gone
                        // from the screen and the store.
                        g->storeEarnings();
                        auto* store = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
                        return g->getLevelScore() == 0 && store->getCurrentScore(true) == 0 &&
                               g->getShownGold() == 5 && store->getCurrentGold(true) == 5;
                    }},
        ReplayReset{"Combos", [](LevelManager* m, GameLayer*) { m->comboCount = 2, m->maxCombo = 4; },
                    [](LevelManager* m, GameLayer*) { return m->comboCount == 0 && m->maxCombo == 0; }},
        ReplayReset{"SweepSteps",
                    [](LevelManager*, GameLayer*) {
                        LevelManager::sweepSteps = {7, 3};
                    },
                    [](LevelManager*, GameLayer*) {
                        return LevelManager::sweepSteps == std::array<int, 2>{-1, -1};
                    }},
        ReplayReset{"ArrowShots", [](LevelManager*, GameLayer*) { Shooter::current()->addArrowTimes(5); },
                    [](LevelManager*, GameLayer*) { return Shooter::current()->arrowTimes() == 0; }},
        ReplayReset{"AimLine", [](LevelManager*, GameLayer*) { Shooter::current()->enableAim(14); },
                    [](LevelManager*, GameLayer* g) {
                        // The line itself must be gone from the layer too, not just its time run
                        // down.
                        return Shooter::current()->aimTime() == 0 &&
                               g->getChildByTag(Shooter::kAimLineTag) == nullptr;
                    }},
        ReplayReset{"BallInFlight",
                    [](LevelManager* m, GameLayer*) {
                        Shooter::current()->handleTouch({100, 700});
                        ASSERT_EQ(m->flyingBalls.size(), 1u);
                        // Holds a reference, so the ball can still be inspected once the replay
                        // has emptied flyingBalls.
                        firedBall = m->flyingBalls.front();
                    },
                    [](LevelManager* m, GameLayer*) {
                        // The ball must be off the layer and have lost its link to a chain, not
                        // merely be missing from the list.
                        return m->flyingBalls.empty() && firedBall->getParent() == nullptr &&
                               firedBall->getUserObject() == nullptr;
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Flow, AReplayLeavesOneSetOfCavesAndSparklesOnTheLayer) {
    startLevel(7);
    auto sparkles = [this] {
        int n = 0;
        // Adds 1 for each particle system at z-order 600; the cast keeps other nodes at that depth
        // out of the count.
        for (engine::Node* child : layer->getChildren())
            n += child->getZOrder() == 600 && dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return n;
    };
    backend->step(5);
    manager()->pauseGame();
    manager()->replayLevel();
    // The second replay shows whether leftovers pile up: level 7 needs one set for each of its two
    // tracks, so every count must stay at 2.
    manager()->pauseGame();
    manager()->replayLevel();
    EXPECT_EQ(spritesShowing("cavebase.png"), 2);
    EXPECT_EQ(spritesShowing("cavemask.png"), 2);
    EXPECT_EQ(sparkles(), 2);
    EXPECT_EQ(manager()->chains[1]->caveMaskSprite->getParent(), layer);
}

TEST_F(Flow, PlacingTheShooterAgainKeepsOneBaseButton) {
    LevelManager* lm = holdLevel(5); // a second-spot level
    lm->initShooter();
    int buttons = 0;
    for (engine::Node* child : layer->getChildren())
        buttons += child->getTag() == Shooter::kBaseMenuTag;
    EXPECT_EQ(buttons, 1);
}

} // namespace
