// Chain motion on real levels: the fast roll-in, the normal motion with its feeding and
// pause, pushes through touching balls, the danger warning, the roll-out and the cache.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "screens/OnboardingHints.h"
#include "track/CurvePoint.h"
#include "track/IdleRoll.h"

namespace {

using gametest::GameFixture;
using gametest::kTick;

class ChainMotion : public GameFixture {};

int count(const DLinkList* chain) {
    return static_cast<int>(chain->curvePoints->size());
}

TEST_F(ChainMotion, LevelOneRollsInFastWithADecayingSpeed) {
    LevelManager* lm = holdLevel(1);
    ASSERT_EQ(lm->fastBallCount, 20);
    LevelManager::decelerationClock = 5; // as left behind by a level quit during its roll-in
    lm->ballRollingIn();
    lm->unscheduleAllSelectors();
    Ball* leader = chain()->leadingBall();
    float clock = 0;
    int ticks = 0;
    while (lm->fastBallCount > 0 && ticks < 200) {
        int before = leader->curveIndex();
        lm->moveBallFastUpdate(kTick);
        clock += kTick;
        ++ticks;
        int expected = std::max(1, static_cast<int>(std::floor(14 - 7 * clock)));
        ASSERT_EQ(leader->curveIndex() - before, expected) << "tick " << ticks;
    }
    EXPECT_GE(ticks, 50);
    EXPECT_LE(ticks, 60);
    EXPECT_EQ(lm->remainingBalls, 60);
    EXPECT_EQ(chain()->GetLength(), 21); // the starting ball and the 20 fed
    // The next tick hands over to the normal motion.
    lm->moveBallFastUpdate(kTick);
    EXPECT_FALSE(lm->isScheduled(&LevelManager::moveBallFastUpdate));
    EXPECT_TRUE(lm->isScheduled(&LevelManager::moveBallNormalUpdate));
    EXPECT_EQ(LevelManager::decelerationClock, 0);
    // Fed balls touch: 28 indices apart.
    std::vector<int> at = indices(chain());
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], 28);
}

TEST_F(ChainMotion, ThirtyFiveFastBallsStartAtASteadyFourteen) {
    for (int level : {31, 36, 40}) {
        LevelManager* lm = holdLevel(level);
        ASSERT_EQ(lm->fastBallCount, 35) << level;
        Ball* leader = chain()->leadingBall();
        int fed = 0;
        while (lm->fastBallCount > 20) {
            int before = leader->curveIndex();
            int remaining = lm->remainingBalls;
            lm->moveBallFastUpdate(kTick);
            ASSERT_EQ(leader->curveIndex() - before, 14) << level;
            fed += remaining - lm->remainingBalls;
        }
        EXPECT_EQ(fed, 15) << level;
        EXPECT_EQ(LevelManager::decelerationClock, 0.0f) << level;
        engine::Director::purge();
    }
}

TEST_F(ChainMotion, FastRollInRestartsAChainThatShotsCleared) {
    LevelManager* lm = holdLevel(1);
    layChain(chain(), {});
    int remaining = lm->remainingBalls;
    lm->moveBallFastUpdate(kTick);
    ASSERT_EQ(chain()->GetLength(), 1);
    EXPECT_EQ(lm->remainingBalls, remaining - 1);
    EXPECT_GT(chain()->rearmostBall()->curveIndex(), 0);
}

TEST_F(ChainMotion, ABallPushedBelowTheEntranceGoesBackToTheFeed) {
    LevelManager* lm = holdLevel(1);
    layChain(chain(), {3, 31, 59});
    Ball* rear = chain()->rearmostBall();
    engine::RefPtr<Ball> keep(rear);
    int remaining = lm->remainingBalls;
    lm->pushBallFrom(chain(), rear, -4);
    EXPECT_EQ(lm->remainingBalls, remaining + 1);
    EXPECT_EQ(indices(chain()), (std::vector<int>{27, 55}));
    EXPECT_EQ(rear->getParent(), nullptr);
    EXPECT_EQ(chain()->indexOfObject(rear), -1);
}

TEST_F(ChainMotion, APushNeverCarriesABallPastTheOneAheadOfIt) {
    LevelManager* lm = holdLevel(1);
    layChain(chain(), {770, 800});
    lm->pushBallFrom(chain(), chain()->rearmostBall(), 32);
    EXPECT_EQ(indices(chain()), (std::vector<int>{802, 830}));
}

TEST_F(ChainMotion, ABackwardRollInTheLastPhaseKeepsTheTailMarkerLast) {
    LevelManager* lm = holdLevel(1);
    lm->functionBallTimer = 100;
    lm->remainingBalls = 0;
    layChain(chain(), {40, 68, 96});
    lm->attachTailMarker(chain());
    lm->moveBallNormalUpdate(kTick);
    ASSERT_GE(chain()->tailMarker()->curveIndex(), 0);
    lm->backwardDistance = LevelManager::kBackwardRoll;
    for (int tick = 0; tick < 400; ++tick) {
        lm->moveBallNormalUpdate(kTick);
        const Ball* marker = chain()->tailMarker();
        if (marker != nullptr && marker->curveIndex() >= 0) {
            ASSERT_LT(marker->curveIndex(), chain()->rearmostBall()->curveIndex()) << "tick " << tick;
        }
    }
    // Fed again behind the others, the chain is whole with its marker and the rule is back.
    EXPECT_EQ(lm->remainingBalls, 0);
    EXPECT_EQ(chain()->GetLength(), 3);
    ASSERT_NE(chain()->tailMarker(), nullptr);
    EXPECT_GE(chain()->tailMarker()->curveIndex(), 0);
    EXPECT_TRUE(lm->colorRule.on);
}

TEST_F(ChainMotion, AFedBallIsDrawnAtTheEntranceAtOnce) {
    LevelManager* lm = holdLevel(1);
    lm->functionBallTimer = 100;
    layChain(chain(), {40});
    lm->moveBallNormalUpdate(kTick);
    ASSERT_EQ(chain()->GetLength(), 2);
    EXPECT_EQ(chain()->rearmostBall()->getPosition(), curvePointAt(lm->curvePoints, 0).position);
}

TEST_F(ChainMotion, TheFrontPartOfABrokenChainWaitsForTheRear) {
    LevelManager* lm = holdLevel(1);
    lm->remainingBalls = 0; // no feeding, so only the chain moves
    lm->functionBallTimer = 100;
    layChain(chain(), {100, 128, 200, 228});
    for (int tick = 0; tick < 44; ++tick)
        lm->moveBallNormalUpdate(kTick);
    EXPECT_EQ(indices(chain()), (std::vector<int>{144, 172, 200, 228}));
    lm->moveBallNormalUpdate(kTick); // contact: the push shows at the next push
    lm->moveBallNormalUpdate(kTick);
    EXPECT_EQ(indices(chain()), (std::vector<int>{146, 174, 202, 230}));
}

TEST_F(ChainMotion, PauseTimeHoldsMotionFeedingAndProgress) {
    LevelManager* lm = holdLevel(1);
    lm->functionBallTimer = 100;
    layChain(chain(), {300, 328});
    lm->pauseTime = 7;
    int remaining = lm->remainingBalls;
    int ticks = 0;
    while (lm->pauseTime > 0) {
        lm->moveBallNormalUpdate(kTick);
        ++ticks;
    }
    EXPECT_EQ(ticks, 420);
    EXPECT_EQ(indices(chain()), (std::vector<int>{300, 328}));
    EXPECT_EQ(lm->remainingBalls, remaining);
    EXPECT_EQ(lm->functionBallTimer, 100);
    lm->moveBallNormalUpdate(kTick);
    EXPECT_EQ(indices(chain()).back(), 329);
}

TEST_F(ChainMotion, TheDangerWarningComesAt420AndGoesAt560WithTheMusic) {
    LevelManager* lm = holdLevel(1);
    const int n = count(chain());
    layChain(chain(), {n - 421});
    audio().clearCalls();
    lm->pushBallFrom(chain(), chain()->rearmostBall(), 0);
    EXPECT_EQ(chain()->warningSprite, nullptr);
    lm->pushBallFrom(chain(), chain()->rearmostBall(), 1);
    ASSERT_NE(chain()->warningSprite, nullptr);
    EXPECT_EQ(chain()->warningSprite->getParent(), layer);
    EXPECT_EQ(chain()->warningSprite->getZOrder(), LevelManager::kWarningZOrder);
    auto music = audio().callsOf(engine::AudioOp::PlayMusic);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().file, "sound/bgurgent.mp3");
    EXPECT_TRUE(music.back().loop);

    // Falling back a little keeps it; only 560 from the end takes it down.
    lm->pushBallFrom(chain(), chain()->rearmostBall(), -(n - 420 - (n - 559)));
    EXPECT_NE(chain()->warningSprite, nullptr);
    engine::Node* warning = chain()->warningSprite;
    engine::RefPtr<engine::Node> keep(warning);
    lm->pushBallFrom(chain(), chain()->rearmostBall(), -1);
    EXPECT_EQ(chain()->warningSprite, nullptr);
    EXPECT_EQ(audio().callsOf(engine::AudioOp::PlayMusic).back().file, "sound/bg_gameplay.mp3");
    backend->step(61); // the take-down fades out in a second, then removes the sprite
    EXPECT_EQ(warning->getParent(), nullptr);
}

// Two chains coming into and out of danger, one move at a time, and the music after each.
struct DangerMove {
    int chain;
    int fromEnd;       // the chain's one ball is pushed to this many indices before its track's end
    const char* music; // the music playing afterwards
    int switches;      // music changes so far
};

class DangerMusic : public GameFixture,
                    public ::testing::WithParamInterface<std::pair<const char*, std::vector<DangerMove>>> {};

TEST_P(DangerMusic, StaysUrgentWhileAnyChainIsInDanger) {
    LevelManager* lm = holdLevel(7);
    ASSERT_EQ(lm->chains.size(), 2u);
    for (int c = 0; c < 2; ++c)
        layChain(chain(c), {1000});
    audio().clearCalls();
    for (const DangerMove& move : GetParam().second) {
        Ball* ball = chain(move.chain)->leadingBall();
        lm->pushBallFrom(chain(move.chain), ball,
                         count(chain(move.chain)) - move.fromEnd - ball->curveIndex());
        const auto music = audio().callsOf(engine::AudioOp::PlayMusic);
        ASSERT_EQ(static_cast<int>(music.size()), move.switches)
            << "chain " << move.chain << " at " << move.fromEnd;
        if (!music.empty()) {
            EXPECT_EQ(music.back().file, move.music) << "chain " << move.chain << " at " << move.fromEnd;
        }
    }
}

constexpr const char* kUrgent = "sound/bgurgent.mp3";
constexpr const char* kCalm = "sound/bg_gameplay.mp3";

INSTANTIATE_TEST_SUITE_P(
    TwoChains, DangerMusic,
    ::testing::Values(std::make_pair("SecondChainJoins",
                                     std::vector<DangerMove>{{0, 400, kUrgent, 1}, {1, 400, kUrgent, 1}}),
                      std::make_pair("FirstOutSecondStillIn", std::vector<DangerMove>{{0, 400, kUrgent, 1},
                                                                                      {1, 400, kUrgent, 1},
                                                                                      {0, 600, kUrgent, 1}}),
                      std::make_pair("LastOut", std::vector<DangerMove>{{0, 400, kUrgent, 1},
                                                                        {1, 400, kUrgent, 1},
                                                                        {0, 600, kUrgent, 1},
                                                                        {1, 600, kCalm, 2}})),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(ChainMotion, ReachingTheCaveRollsTheChainOutAndLosesTheLevel) {
    LevelManager* lm = holdLevel(1);
    lm->schedule(&LevelManager::moveBallNormalUpdate, kTick);
    const int n = count(chain());
    layChain(chain(), {n - 400, n - 372, n - 15});
    lm->remainingBalls = 0;
    lm->pushBallFrom(chain(), chain()->leadingBall(), 1);
    EXPECT_FALSE(lm->isScheduled(&LevelManager::moveBallNormalUpdate));
    EXPECT_TRUE(lm->isScheduled(&LevelManager::ballRollingOut));
    int ticks = 0;
    while (lm->levelState != LevelState::Lost && ticks < 200) {
        lm->ballRollingOut(kTick);
        ++ticks;
    }
    EXPECT_EQ(lm->levelState, LevelState::Lost);
    EXPECT_TRUE(chain()->isEmpty());
    EXPECT_FALSE(lm->isScheduled(&LevelManager::ballRollingOut));
    // 372 indices to close up and roll in at 6 per tick, after the tail marker arrives.
    EXPECT_GT(ticks, 60);
    ASSERT_NE(chain()->tailMarker(), nullptr);
}

// Whatever empties the chain during its roll-out, and whenever, the level ends in a loss.
struct RollOutEnding {
    const char* what;
    void (*empty)(LevelManager*, DLinkList*);
};

// The three balls laid below roll into the cave within this many ticks.
constexpr int kRollOutTicks = 12;

class RollOutEndings : public GameFixture,
                       public ::testing::WithParamInterface<std::tuple<RollOutEnding, int>> {};

TEST_P(RollOutEndings, LoseTheLevelWhenAnEffectOrAClearEmptiesTheChain) {
    const auto& [c, at] = GetParam();
    LevelManager* lm = holdLevel(1);
    const int n = count(chain());
    layChain(chain(), {n - 71, n - 43, n - 15});
    for (MyNode* node = chain()->head->next; node != nullptr; node = node->next)
        node->ball->resetBallType(BallTypeColor1);
    lm->remainingBalls = 0;
    lm->pushBallFrom(chain(), chain()->leadingBall(), 1);
    ASSERT_TRUE(lm->isScheduled(&LevelManager::ballRollingOut));
    backend->step(at);
    if (!chain()->isEmpty())
        c.empty(lm, chain());
    if (at == 0) {
        ASSERT_TRUE(chain()->isEmpty()) << c.what; // the effect, not the cave, took them
    }
    backend->step(kRollOutTicks + 2);
    EXPECT_EQ(lm->levelState, LevelState::Lost) << c.what << " after " << at << " ticks";
    EXPECT_FALSE(lm->isScheduled(&LevelManager::ballRollingOut));
}

INSTANTIATE_TEST_SUITE_P(
    EffectTimings, RollOutEndings,
    ::testing::Combine(
        ::testing::Values(
            RollOutEnding{"SameColour",
                          [](LevelManager* m, DLinkList*) { m->exploadeBallWithType(BallTypeColor1); }},
            // The lightning's sweep destroys balls the same way as the bomb.
            RollOutEnding{"Bomb",
                          [](LevelManager* m, DLinkList* c) {
                              m->explodeBallInRange(c->leadingBall()->getPosition(), 280);
                          }},
            RollOutEnding{"MatchAll", [](LevelManager* m,
                                         DLinkList* c) { m->explodeBallIgnoreType(c->leadingBall(), 6); }},
            RollOutEnding{"Clear",
                          [](LevelManager* m, DLinkList* c) { m->clearCheck(c->head->next, true); }}),
        ::testing::Range(0, kRollOutTicks + 1)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).what) + "After" + std::to_string(std::get<1>(info.param));
    });

TEST_F(ChainMotion, TheCacheKeepsTenAndRemovesTheEleventh) {
    LevelManager* lm = holdLevel(1);
    std::vector<engine::RefPtr<Ball>> balls;
    for (int i = 0; i < 11; ++i) {
        Ball* ball = Ball::create();
        layer->addChild(ball, LevelManager::kBallZOrder);
        balls.emplace_back(ball);
        lm->addToCachedBallArray(ball);
    }
    EXPECT_EQ(lm->cachedBalls.size(), 10u);
    EXPECT_EQ(balls[9]->getParent(), layer);
    EXPECT_EQ(balls[9]->getPosition(), LevelManager::kParkPosition);
    EXPECT_EQ(balls[10]->getParent(), nullptr);
    EXPECT_FALSE(balls[10]->alive());
    // A cached ball comes back alive at index 0 with the colour asked for.
    Ball* again = lm->getBallFromCachedBallArray(BallTypeColor3);
    EXPECT_EQ(again, balls[9].get());
    EXPECT_EQ(again->ballType(), BallTypeColor3);
    EXPECT_TRUE(again->alive());
    EXPECT_EQ(again->curveIndex(), 0);
    EXPECT_EQ(lm->cachedBalls.size(), 9u);
}

// Lengths of the colour runs the feeder draws, by level band.
struct RunBand {
    int level;
    bool longRuns;
    int lowest, highest;
};

class RunLengths : public GameFixture, public ::testing::WithParamInterface<RunBand> {};

TEST_P(RunLengths, FollowTheLevelBand) {
    const RunBand band = GetParam();
    LevelManager* lm = holdLevel(band.level);
    layChain(chain(), {100});
    chain()->rearmostBall()->setBallType(BallTypeNone); // no run to follow: the drawn length stays
    std::set<int> seen;
    int longOnes = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        lm->sameColorRunLength = 0;
        Ball* ball = Ball::create();
        lm->chooseFedBallColor(chain(), ball, band.longRuns);
        seen.insert(lm->sameColorRunLength);
        if (lm->sameColorRunLength >= 4)
            ++longOnes;
    }
    EXPECT_EQ(*seen.begin(), band.lowest);
    EXPECT_EQ(*seen.rbegin(), band.highest);
    if (band.longRuns) {
        // 60 % drawn long (4 to 8), the rest plain (2 to 6, of which 4 to 6 are three fifths).
        EXPECT_NEAR(static_cast<double>(longOnes) / draws, 0.6 + 0.4 * 0.6, 0.03);
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, RunLengths,
                         ::testing::Values(RunBand{1, true, 2, 8}, RunBand{3, false, 2, 6},
                                           RunBand{5, false, 2, 6}, RunBand{8, false, 2, 4},
                                           RunBand{12, false, 2, 3}, RunBand{16, false, 1, 3},
                                           RunBand{72, false, 1, 3}));

TEST_F(ChainMotion, FedBallsFollowTheRunThenChangeColour) {
    LevelManager* lm = holdLevel(20);
    layChain(chain(), {100});
    Ball* rear = chain()->rearmostBall();
    rear->setBallType(BallTypeColor2);
    lm->sameColorRunLength = 2;
    Ball* second = Ball::create();
    lm->chooseFedBallColor(chain(), second, false);
    EXPECT_EQ(second->ballType(), BallTypeColor2); // run of 1 < 2: same colour
    chain()->InsertNode(second);
    Ball* third = Ball::create();
    lm->chooseFedBallColor(chain(), third, false);
    EXPECT_NE(third->ballType(), BallTypeColor2); // run of 2 reached: another colour
    EXPECT_EQ(lm->sameColorRunLength, 0);
}

// The level tools rate a level's pace by a replay of the feed with nothing shot; the game
// itself, left alone, must reach the cave on the very same tick.
TEST_F(ChainMotion, AnIdleChainReachesTheCaveWhenTheIdleEstimateSays) {
    // 20 fast balls on one track, 15, 35, and two tracks sharing one feed. A returning
    // player's level 1: a newcomer's hints hold the chains.
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setBoolForKey(OnboardingHints::kShownKey,
                                                                                true);
    for (int level : {1, 4, 31, 20, 72}) {
        startLevel(level);
        LevelManager* lm = manager();
        int steps = 0;
        while (!lm->isScheduled(&LevelManager::moveBallFastUpdate) && steps < 1200) {
            backend->step(1);
            ++steps;
        }
        ASSERT_TRUE(lm->isScheduled(&LevelManager::moveBallFastUpdate)) << level;
        int rolled = 0;
        while (!lm->isScheduled(&LevelManager::ballRollingOut) && rolled < 60 * 120) {
            backend->step(1);
            ++rolled;
        }
        EXPECT_EQ(rolled, static_cast<int>(std::lround(idleSecondsToCave(level) * 60))) << level;
        engine::Director::purge();
        LevelManager::purgeLevelManager();
    }
}

} // namespace
