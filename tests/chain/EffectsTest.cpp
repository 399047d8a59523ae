// What the function balls do, on real tracks with the level's timers held: pause, backward
// with its gaps and the chain-count rule, match-all across a gap, dye along its path, same
// colour on both tracks, lightning under covers, the arrow, the slow-down's shared clock,
// and that no effect scores or touches the combo counter.
#include <cmath>
#include <set>
#include <string>

#include "PowerUpFixture.h"
#include "shooter/Shooter.h"

namespace {

using namespace gametest;

constexpr float kPi = 3.1415926f;

// Level 1 by default; a fixture for another level overrides level().
class Effects : public PowerUpFixture {
  protected:
    virtual int level() const { return 1; }
    void SetUp() override {
        PowerUpFixture::SetUp();
        holdLevel(level());
    }
    engine::Vec2 shooterAt() { return Shooter::current()->getPosition(); }
    float angleTo(engine::Vec2 target) {
        const engine::Vec2 d = target - shooterAt();
        return std::atan2(d.y, d.x) * 180 / kPi;
    }
    // The normal motion's tick, run `n` times.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            manager()->moveBallNormalUpdate(kTick);
    }
    static bool closed(const std::vector<int>& at) {
        for (std::size_t i = 1; i < at.size(); ++i)
            if (at[i] - at[i - 1] > LevelManager::kBallSpacing)
                return false;
        return true;
    }
};

TEST_F(Effects, PauseBallsClearedTwiceAddSevenSecondsEachAndHoldTheChains) {
    lay(chain(), {1000, 1028, 1056, 1100, 1128, 1156}, {R, R, R, B, B, B},
        {0, BallTypePause, 0, 0, BallTypePause, 0});
    clearRunAt(chain(), 1028);
    clearRunAt(chain(), 1128);
    EXPECT_FLOAT_EQ(manager()->pauseTime, 14);
    EXPECT_TRUE(played("sound/fbpause.mp3"));
    EXPECT_EQ(spritesShowing("explodewave.png"), 2);

    // The normal motion only counts the pause down: nothing moves, nothing is fed.
    lay(chain(), {1000, 1028}, {R, B});
    const int remaining = manager()->remainingBalls;
    tick(60);
    EXPECT_EQ(indices(chain()), (std::vector<int>{1000, 1028}));
    EXPECT_EQ(manager()->remainingBalls, remaining);
    EXPECT_NEAR(manager()->pauseTime, 13, 1e-3);
}

TEST_F(Effects, BackwardClosesEveryGapThenRollsBack448) {
    manager()->remainingBalls = 0;
    manager()->pauseTime = 5;
    // A same-colour gap (B … B), an other-colour gap (G … R), and the backward ball cleared
    // at the front in a run of yellows.
    lay(chain(), {1000, 1028, 1100, 1128, 1250, 1278, 1306, 1334, 1362}, {R, B, B, G, R, G, Y, Y, Y},
        {0, 0, 0, 0, 0, 0, 0, BallTypeBackward, 0});
    clearRunAt(chain(), 1334);
    EXPECT_TRUE(played("sound/fbback.mp3"));
    EXPECT_EQ(manager()->pauseTime, 0);
    EXPECT_TRUE(manager()->backwardPending);
    EXPECT_EQ(manager()->backwardDistance, 0);

    stepUntil([&] { return !manager()->backwardPending; });
    EXPECT_TRUE(closed(indices(chain()))) << ::testing::PrintToString(indices(chain()));
    EXPECT_EQ(manager()->backwardDistance, 448);
    EXPECT_EQ(chain()->GetLength(), 6); // B B met without a run of three

    const int rear = chain()->rearmostBall()->curveIndex();
    tick(111);
    EXPECT_EQ(manager()->backwardDistance, 4);
    tick();
    EXPECT_EQ(manager()->backwardDistance, 0);
    EXPECT_EQ(chain()->rearmostBall()->curveIndex(), rear - 448);
    tick(); // and forward again
    EXPECT_EQ(chain()->rearmostBall()->curveIndex(), rear - 447);
}

TEST_F(Effects, BackwardOnATwoBallChainEndsAtOnce) {
    manager()->remainingBalls = 0;
    lay(chain(), {1000, 1028, 1056, 1084, 1112}, {R, B, Y, Y, Y}, {0, 0, 0, BallTypeBackward, 0});
    clearRunAt(chain(), 1084);
    EXPECT_FALSE(manager()->backwardPending); // no gap to wait for
    EXPECT_EQ(manager()->backwardDistance, 448);
    tick();
    EXPECT_EQ(manager()->backwardDistance, 0);
    EXPECT_EQ(indices(chain()), (std::vector<int>{1001, 1029}));
}

TEST_F(Effects, BackwardThatEmptiesItsChainLeavesNoRollWaiting) {
    lay(chain(), {1000, 1028, 1056}, {Y, Y, Y}, {0, BallTypeBackward, 0});
    clearRunAt(chain(), 1028);
    ASSERT_TRUE(chain()->isEmpty());
    // Nothing is left to close, so a later pull elsewhere cannot start a roll.
    EXPECT_FALSE(manager()->backwardPending);
}

TEST_F(Effects, ASameColourSeamCancelsAPendingBackwardRoll) {
    manager()->remainingBalls = 0;
    lay(chain(), {1000, 1028, 1056, 1084, 1112, 1140, 1168, 1300, 1328, 1356, 1384},
        {G, R, B, B, B, R, G, G, Y, Y, Y}, {0, 0, 0, 0, 0, 0, 0, 0, 0, BallTypeBackward, 0});
    clearRunAt(chain(), 1356); // the roll waits for the gap before 1300 to close
    ASSERT_TRUE(manager()->backwardPending);
    clearRunAt(chain(), 1084); // leaves R … R at the seam
    EXPECT_FALSE(manager()->backwardPending);
    stepUntil([&] { return manager()->attractedBalls.empty(); });
    EXPECT_EQ(manager()->backwardDistance, 0);
    EXPECT_TRUE(closed(indices(chain())));
}

TEST_F(Effects, MatchAllTakesThreeNeighboursEachSideAndAGapUsesOneUp) {
    // Behind: four touching balls; ahead: one touching, then a wide gap, then two more.
    lay(chain(), {916, 944, 972, 1000, 1028, 1056, 1206, 1234, 1262}, {G, B, R, Y, B, R, G, Y, B},
        {0, 0, 0, 0, BallTypeMatchAll, 0, 0, 0, 0});
    Ball* matchAll = ballAt(chain(), 1028);
    ASSERT_GT(ballAt(chain(), 1206)->getPosition().distance(matchAll->getPosition()), 173);
    // The two balls after the one beyond the gap stand right beside the match-all ball on
    // screen: the third neighbour ahead goes, the fourth is past the count and stays.
    ballAt(chain(), 1234)->setPosition(matchAll->getPosition() + engine::Vec2(0, 60));
    ballAt(chain(), 1262)->setPosition(matchAll->getPosition() + engine::Vec2(0, -60));
    engine::RefPtr<Ball> hit(matchAll);
    manager()->onFunctionBall(firedBall(G, matchAll->getPosition()), matchAll);
    EXPECT_TRUE(played("sound/fbmatchall.mp3"));
    EXPECT_EQ(indices(chain()), (std::vector<int>{916, 1206, 1262}));
    EXPECT_FALSE(hit->alive());
    EXPECT_EQ(layer->getLevelScore(), 0);
}

TEST_F(Effects, DyeRecoloursAlongItsPathAndHandsTheColourToTheShooter) {
    lay(chain(), {1000, 1028, 1056, 1084, 1112, 1140}, {B, B, B, R, B, B},
        {0, 0, 0, BallTypeDye, BallTypePause, 0});
    Ball* dye = ballAt(chain(), 1084);
    // A ball far from the dye ball's whole path keeps its colour.
    const engine::Vec2 from = shooterAt();
    const engine::Vec2 heading = (dye->getPosition() - from) / dye->getPosition().distance(from);
    int far = -1;
    for (int i = 200; i < 900 && far < 0; i += 10) {
        const engine::Vec2 d = trackPoint(i) - from;
        const float along = d.x * heading.x + d.y * heading.y;
        const float off = std::abs(d.x * heading.y - d.y * heading.x);
        if ((along < 0 ? d.length() : off) > 400)
            far = i;
    }
    ASSERT_GE(far, 0);
    lay(chain(), {far, 1000, 1028, 1056, 1084, 1112, 1140}, {Y, B, B, B, R, B, B},
        {0, 0, 0, 0, BallTypeDye, BallTypePause, 0});
    dye = ballAt(chain(), 1084);

    manager()->onFunctionBall(firedBall(G, dye->getPosition(), angleTo(dye->getPosition())), dye);
    EXPECT_TRUE(played("sound/fbdye.mp3"));
    // The dye ball itself takes the shot's colour and stays.
    EXPECT_EQ(dye->functionType(), 0);
    EXPECT_EQ(dye->ballType(), G);
    EXPECT_EQ(chain()->GetLength(), 7);
    ASSERT_TRUE(manager()->dyeBall);
    EXPECT_EQ(manager()->dyeBall->getOpacity(), 0);
    EXPECT_EQ(spritesShowing("sandcloud.png"), 1);

    stepUntil([&] { return !manager()->dyeBall; });
    for (int near : {1028, 1056, 1140})
        EXPECT_EQ(ballAt(chain(), near)->ballType(), G) << near;
    EXPECT_EQ(ballAt(chain(), far)->ballType(), Y);
    // A function ball keeps its colour and its kind.
    EXPECT_EQ(ballAt(chain(), 1112)->ballType(), B);
    EXPECT_EQ(ballAt(chain(), 1112)->functionType(), BallTypePause);
    EXPECT_EQ(Shooter::current()->currentBall()->ballType(), G);
    EXPECT_FALSE(manager()->isScheduled(&LevelManager::dyeBallUpdate));
}

TEST_F(Effects, LightningFansOutThreeBoltsAndStrikesUnderCovers) {
    ASSERT_FALSE(manager()->crossSections().empty());
    const CrossSectionRange covered = manager()->crossSections().front();
    const int under = (covered.first + covered.last) / 2;
    lay(chain(), {under - 28, under, under + 28}, {R, B, G});
    ASSERT_TRUE(manager()->isUnderCrossSection(ballAt(chain(), under)));
    const float a = angleTo(trackPoint(under));

    manager()->lightningStrikeBall(a);
    EXPECT_EQ(spritesShowing("light1.png"), 3);
    std::vector<float> rotations;
    for (engine::Node* child : layer->getChildren())
        if (child->getZOrder() == Shooter::kLightningZ && dynamic_cast<engine::Sprite*>(child) != nullptr &&
            dynamic_cast<engine::Sprite*>(child)->isFrameDisplayed(
                engine::SpriteFrameCache::getInstance().spriteFrameByName("light1.png")))
            rotations.push_back(child->getRotation());
    std::sort(rotations.begin(), rotations.end());
    ASSERT_EQ(rotations.size(), 3u);
    EXPECT_FLOAT_EQ(rotations[0], -a - 30);
    EXPECT_FLOAT_EQ(rotations[1], -a);
    EXPECT_FLOAT_EQ(rotations[2], 30 - a);
    EXPECT_EQ(manager()->lightningBalls[1]->flyAngle(), a + 30);

    stepUntil([&] { return !manager()->isScheduled(&LevelManager::lightningBallUpdate); });
    EXPECT_EQ(ballAt(chain(), under), nullptr);
    for (const auto& slot : manager()->lightningBalls)
        EXPECT_FALSE(slot);
}

TEST_F(Effects, AnArrowPiercesAFunctionBallWithoutItsEffect) {
    lay(chain(), {1000, 1028, 1056}, {R, B, G}, {0, BallTypePause, 0});
    Ball* pause = ballAt(chain(), 1028);
    manager()->onFunctionBall(firedBall(BallTypeArrow, pause->getPosition()), pause);
    EXPECT_EQ(indices(chain()), (std::vector<int>{1000, 1056}));
    EXPECT_EQ(manager()->pauseTime, 0);
    EXPECT_FALSE(played("sound/fbpause.mp3"));
}

class TwoTrackEffects : public Effects {
  protected:
    int level() const override { return 7; }
};

TEST_F(TwoTrackEffects, SameColourClearsItsColourOnBothTracksWithoutFiringThem) {
    ASSERT_EQ(manager()->chains.size(), 2u);
    lay(chain(0), {1000, 1028, 1056, 1084, 1112, 1140}, {R, R, R, B, R, G},
        {0, BallTypeSameColor, 0, 0, BallTypeBomb, 0});
    lay(chain(1), {500, 528, 556}, {R, B, R}, {BallTypePause, 0, 0});
    clearRunAt(chain(0), 1028);
    EXPECT_EQ(types(chain(0)), (std::vector<int>{B, G}));
    EXPECT_EQ(types(chain(1)), (std::vector<int>{B}));
    // The red bomb and pause balls went without their effects.
    EXPECT_FALSE(played("sound/explosion.wav"));
    EXPECT_EQ(manager()->pauseTime, 0);
    EXPECT_EQ(layer->getLevelScore(), 30); // only the run itself scores
}

// When the colour rule is refreshed on a two-track level, and that it serves both tracks.
enum class ColourRefresh { ClearOnOneTrack, Effect, LastFeed };

class ColourRuleRefresh : public TwoTrackEffects, public ::testing::WithParamInterface<ColourRefresh> {};

TEST_P(ColourRuleRefresh, LoadsOnlyColoursLeftOnEitherTrack) {
    ASSERT_EQ(manager()->chains.size(), 2u);
    Shooter* s = Shooter::current();
    std::set<int> left;
    switch (GetParam()) {
    case ColourRefresh::ClearOnOneTrack:
        manager()->remainingBalls = 0;
        lay(chain(0), {1000, 1028, 1056, 1084}, {R, R, R, B});
        lay(chain(1), {1000}, {G});
        s->currentBall()->resetBallType(R);
        clearRunAt(chain(0), 1028);
        left = {B, G};
        break;
    case ColourRefresh::Effect:
        manager()->remainingBalls = 0;
        lay(chain(0), {1000, 1028, 1056}, {B, R, R}, {0, BallTypeSameColor, 0});
        lay(chain(1), {1000, 1028}, {R, G});
        manager()->checkColor(); // red is still there
        s->currentBall()->resetBallType(R);
        manager()->onFunctionBall(nullptr, ballAt(chain(0), 1028));
        left = {B, G};
        break;
    case ColourRefresh::LastFeed:
        manager()->remainingBalls = 1;
        manager()->functionBallTimer = 1000;
        lay(chain(0), {1000}, {B});
        lay(chain(1), {1000}, {G});
        s->currentBall()->resetBallType(Y);
        tick();
        ASSERT_EQ(manager()->remainingBalls, 0);
        left = {B, G, chain(0)->rearmostBall()->ballType()};
        break;
    }
    EXPECT_TRUE(manager()->colorRule.on);
    for (int colour = BallTypeColor1; colour < BallTypeColor1 + Ball::kColorCount; ++colour)
        EXPECT_EQ(manager()->colorRule.present[colour - BallTypeColor1], left.count(colour) == 1) << colour;
    for (Ball* b : {s->reserveBall(), s->nextBall(), s->currentBall()})
        EXPECT_EQ(left.count(b->ballType()), 1u) << b->ballType();
}

std::string refreshName(const ::testing::TestParamInfo<ColourRefresh>& info) {
    switch (info.param) {
    case ColourRefresh::ClearOnOneTrack:
        return "ClearOnOneTrack";
    case ColourRefresh::Effect:
        return "Effect";
    case ColourRefresh::LastFeed:
        return "LastFeed";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Moments, ColourRuleRefresh,
                         ::testing::Values(ColourRefresh::ClearOnOneTrack, ColourRefresh::Effect,
                                           ColourRefresh::LastFeed),
                         refreshName);

// ---- every kind fired: no score, the combo counter untouched ---------------------------------

struct FiredCase {
    int kind;
    bool destroys;
};

class FiredEffect : public Effects, public ::testing::WithParamInterface<FiredCase> {};

TEST_P(FiredEffect, ScoresNothingAndLeavesTheComboCounter) {
    const FiredCase& c = GetParam();
    manager()->remainingBalls = 0;
    std::vector<int> at, colours;
    for (int i = 0; i < 15; ++i) {
        at.push_back(900 + 28 * i);
        colours.push_back(std::vector<int>{R, B, G}[i % 3]);
    }
    lay(chain(), at, colours);
    manager()->comboCount = 2;
    Ball* struck = ballAt(chain(), 1096);
    manager()->onFunctionBall(firedBall(c.kind, struck->getPosition(), angleTo(struck->getPosition())),
                              struck);
    backend->step(120); // sweeps, pulls and contacts run their course
    EXPECT_EQ(layer->getLevelScore(), 0);
    EXPECT_EQ(manager()->comboCount, 2);
    EXPECT_EQ(chain()->GetLength() < 15, c.destroys);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FiredEffect,
                         ::testing::Values(FiredCase{BallTypeBomb, true}, FiredCase{BallTypeMatchAll, true},
                                           FiredCase{BallTypeSameColor, true}, FiredCase{BallTypeArrow, true},
                                           FiredCase{BallTypeLightning, true},
                                           FiredCase{BallTypePause, false},
                                           FiredCase{BallTypeBackward, false},
                                           FiredCase{BallTypeSlowDown, false}, FiredCase{BallTypeAim, false},
                                           FiredCase{BallTypeDye, false}));

// ---- cleared kinds that load the shooter ---------------------------------------------------

struct ClearedCase {
    int kind;
    int muzzleKind; // 0: the muzzle ball stays as it was
    float arrows;
    float aim;
};

class ClearedEffect : public Effects, public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(ClearedEffect, ArmsTheShooter) {
    const ClearedCase& c = GetParam();
    Shooter* shooter = Shooter::current();
    const int before = shooter->currentBall()->functionType();
    lay(chain(), {1000, 1028, 1056}, {R, R, R}, {0, c.kind, 0});
    clearRunAt(chain(), 1028);
    EXPECT_EQ(shooter->currentBall()->functionType(), c.muzzleKind != 0 ? c.muzzleKind : before);
    if (c.muzzleKind != 0) {
        EXPECT_EQ(shooter->currentBall()->ballType(), BallTypeNone);
        EXPECT_FALSE(shooter->currentBall()->canRevert());
        EXPECT_EQ(spritesShowing("haloblue.png"), 1);
    }
    EXPECT_EQ(shooter->arrowTimes(), c.arrows);
    EXPECT_FLOAT_EQ(shooter->aimTime(), c.aim);
    EXPECT_EQ(layer->getChildByTag(Shooter::kAimLineTag) != nullptr, c.aim > 0);
}

// The lightning and arrow balls take over the muzzle ball; the arrow also arms five more
// shots, so six arrows come in a row.
INSTANTIATE_TEST_SUITE_P(LoadingKinds, ClearedEffect,
                         ::testing::Values(ClearedCase{BallTypeLightning, BallTypeLightning, 0, 0},
                                           ClearedCase{BallTypeArrow, BallTypeArrow, 5, 0},
                                           ClearedCase{BallTypeAim, 0, 0, 14}));

TEST_F(Effects, AShooterBallStillLoadingIsSettledBeforeItTurns) {
    Shooter* shooter = Shooter::current();
    shooter->setCanShoot(true);
    shooter->shoot();
    ASSERT_TRUE(shooter->currentBall()->movingToMuzzle());
    manager()->turnShooterBallInto(BallTypeLightning);
    EXPECT_TRUE(shooter->currentBall()->atMuzzle());
    EXPECT_EQ(shooter->currentBall()->functionType(), BallTypeLightning);
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(shooter));
}

// ---- slow-down ---------------------------------------------------------------------------

TEST_F(Effects, SlowDownHalvesTheNormalMotionForSevenSecondsOnOneClock) {
    manager()->remainingBalls = 0;
    manager()->functionBallTimer = 1000;
    LevelManager::slowDownClock = 5; // as left behind by a level quit during a slow-down
    lay(chain(), {100, 128, 156}, {R, B, G});
    Ball* lead = chain()->leadingBall();
    manager()->schedule(&LevelManager::moveBallNormalUpdate, kTick);

    manager()->halfSpeedRolling();
    int start = lead->curveIndex();
    backend->step(60);
    EXPECT_NEAR(lead->curveIndex() - start, 30, 1);
    backend->step(120);
    manager()->halfSpeedRolling(); // a second one changes nothing
    const int steps =
        180 + stepUntil([&] { return !manager()->isScheduled(&LevelManager::restoreRollingSpeed); });
    EXPECT_NEAR(steps, 420, 2);
    EXPECT_EQ(LevelManager::slowDownClock, 0);
    start = lead->curveIndex();
    backend->step(60);
    EXPECT_NEAR(lead->curveIndex() - start, 60, 1);
}

TEST_F(Effects, SlowDownDuringTheRollInLeavesTheNormalMotionUnstarted) {
    manager()->schedule(&LevelManager::moveBallFastUpdate, kTick);
    manager()->halfSpeedRolling();
    EXPECT_FALSE(manager()->isScheduled(&LevelManager::moveBallNormalUpdate));
    EXPECT_TRUE(manager()->isScheduled(&LevelManager::restoreRollingSpeed));
}

// Under a dialog only the player is away: every timer of the level waits for the resume.
TEST_F(Effects, NothingOfTheLevelAgesUnderADialog) {
    lay(chain(), {1000, 1028, 1056}, {R, B, Y}, {0, BallTypeBomb, 0});
    Ball* functionBall = ballAt(chain(), 1028);
    manager()->dropFunctionBall(BallTypeDye, {700, 420});
    Shooter::current()->enableAim(14);
    backend->step(60); // the function ball's 16 s have begun, the box has landed
    const float aim = Shooter::current()->aimTime();
    const float lived = functionBall->functionTime();

    manager()->pauseGame();
    backend->step(20 * 60);
    EXPECT_EQ(functionBall->functionType(), BallTypeBomb);
    EXPECT_FLOAT_EQ(functionBall->functionTime(), lived);
    engine::Node* box = layer->getChildByTag(LevelManager::kGiftBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_FLOAT_EQ(Shooter::current()->aimTime(), aim);

    manager()->resumeGame();
    backend->step(16 * 60);
    EXPECT_EQ(functionBall->functionType(), 0);
    EXPECT_EQ(layer->getChildByTag(LevelManager::kGiftBoxTag), nullptr);
    EXPECT_FLOAT_EQ(Shooter::current()->aimTime(), 0);
}

// What flies when the game is paused: it stands with the game and, resumed, does what it
// was fired to do on the chain in its path.
enum class Flying { Shot, Lightning, Dye };

class PausedFlight : public Effects, public ::testing::WithParamInterface<Flying> {};

TEST_P(PausedFlight, StandsWithTheGameAndStrikesAfterResume) {
    lay(chain(), {1000, 1028, 1056}, {R, B, Y});
    Ball* target = ballAt(chain(), 1028);
    const float angle = angleTo(target->getPosition());
    switch (GetParam()) {
    case Flying::Shot:
        manager()->schedule(&LevelManager::checkFlyingBallUpdate, kTick);
        Shooter::current()->setCanShoot(true);
        Shooter::current()->handleTouch(target->getPosition());
        break;
    case Flying::Lightning:
        manager()->lightningStrikeBall(angle);
        break;
    case Flying::Dye:
        manager()->dyeBallWithType(angle, G);
        break;
    }
    const std::vector<Ball*> flying = manager()->ballsInFlight();
    ASSERT_FALSE(flying.empty());
    manager()->pauseGame();
    std::vector<engine::Vec2> at;
    for (Ball* ball : flying)
        at.push_back(ball->getPosition());
    backend->step(60);
    for (std::size_t i = 0; i < flying.size(); ++i)
        EXPECT_EQ(flying[i]->getPosition(), at[i]);

    manager()->resumeGame();
    stepUntil([&] { return manager()->ballsInFlight().empty() && manager()->pushPairs.empty(); }, 120);
    backend->step(15); // a shot's slide into the chain
    switch (GetParam()) {
    case Flying::Shot:
        EXPECT_EQ(chain()->GetLength(), 4);
        break;
    case Flying::Lightning:
        EXPECT_EQ(ballAt(chain(), 1028), nullptr);
        break;
    case Flying::Dye:
        EXPECT_EQ(target->ballType(), G);
        break;
    }
}

std::string flyingName(const ::testing::TestParamInfo<Flying>& info) {
    switch (info.param) {
    case Flying::Shot:
        return "Shot";
    case Flying::Lightning:
        return "Lightning";
    case Flying::Dye:
        return "Dye";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PausedFlight, ::testing::Values(Flying::Shot, Flying::Lightning, Flying::Dye),
                         flyingName);

} // namespace
