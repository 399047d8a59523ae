// Flight, collision and insertion on level 1's track: which chain ball a shot strikes, the
// side it goes to, the push that clears the balls ahead, and a slide into a cleared chain.
#include <string>

#include "GameFixture.h"
#include "shooter/Shooter.h"
#include "track/CurvePoint.h"

namespace {

using gametest::GameFixture;

constexpr float kPi = 3.1415926f;

class Flight : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        holdLevel(1);
        manager()->schedule(&LevelManager::checkFlyingBallUpdate, gametest::kTick);
    }

    const CurvePoint& point(int index) { return curvePointAt(manager()->curvePoints, index); }
    // The left-hand normal of the track at `index`.
    engine::Vec2 normal(int index) {
        const float a = point(index).angle * kPi / 180;
        return {-std::sin(a), std::cos(a)};
    }

    // Colours the chain's balls, rear to front.
    void colour(const std::vector<int>& types) {
        std::size_t i = 0;
        for (MyNode* n = chain()->head->next; n != nullptr && i < types.size(); n = n->next)
            n->ball->resetBallType(types[i++]);
    }

    // A ball flying at the track from `distance` px off the point at `index`.
    Ball* fireAt(int index, float distance, int type = BallTypeColor7) {
        Ball* ball = Ball::createWithType(type);
        layer->addChild(ball, Shooter::kFlyingZ);
        const engine::Vec2 n = normal(index);
        ball->setPosition(point(index).position + n * distance);
        ball->setFlyAngle(std::atan2(-n.y, -n.x) * 180 / kPi);
        manager()->flyingBalls.emplace_back(ball);
        ball->scheduleUpdate();
        return ball;
    }

    // A ball standing at `index` + `offset` px along the normal, for the collision test alone.
    engine::RefPtr<Ball> probe(int index, float offset) {
        engine::RefPtr<Ball> ball(Ball::create());
        ball->setPosition(point(index).position + normal(index) * offset);
        return ball;
    }
};

TEST_F(Flight, AShotBetweenTouchingBallsPushesTheFrontClear) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* front = chain()->leadingBall();
    Ball* shot = fireAt(1012, 60);
    backend->step(2); // flies, strikes the rear ball on its front side, starts its slide
    ASSERT_TRUE(manager()->flyingBalls.empty());
    ASSERT_EQ(manager()->pushPairs.size(), 1u);
    EXPECT_EQ(manager()->pushPairs.front().chainBall.get(), front);
    EXPECT_EQ(shot->curveIndex(), 1028);
    backend->step(13); // 0.2 s of sliding while the front ball is kept clear
    EXPECT_TRUE(manager()->pushPairs.empty());
    ASSERT_EQ(chain()->GetLength(), 3);
    EXPECT_EQ(chain()->indexOfObject(shot), 1);
    const float clearance = point(front->curveIndex()).position.distance(shot->getPosition());
    EXPECT_GE(clearance, 56);
    // The slide comes in at an angle, so the front ends a few indices beyond contact.
    EXPECT_LE(front->curveIndex(), 1028 + 28 + 6);
    EXPECT_EQ(indices(chain())[1], 1028);
}

TEST_F(Flight, APauseDuringTheSlideHoldsTheSlideThePushAndTheMatchTogether) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor7, BallTypeColor2});
    Ball* front = chain()->leadingBall();
    Ball* shot = fireAt(1012, 60);
    backend->step(3); // strikes, and one step of the slide
    ASSERT_EQ(manager()->pushPairs.size(), 1u);
    const engine::Vec2 sliding = shot->getPosition();
    manager()->pauseGame();
    backend->step(30);
    EXPECT_EQ(shot->getPosition(), sliding);
    EXPECT_EQ(chain()->GetLength(), 2);
    EXPECT_EQ(manager()->pushPairs.size(), 1u);

    manager()->resumeGame();
    backend->step(15);
    ASSERT_EQ(chain()->GetLength(), 3);
    EXPECT_TRUE(manager()->pushPairs.empty());
    EXPECT_GE(front->curveIndex() - shot->curveIndex(), LevelManager::kBallSpacing);
}

TEST_F(Flight, TwoQuickShotsAtOneSpotNeverShareASlot) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* first = fireAt(1012, 60);
    backend->step(2); // strikes and starts its slide into 1028
    ASSERT_EQ(chain()->GetLength(), 2);
    Ball* second = fireAt(1012, 60);
    backend->step(2); // strikes the sliding shot
    EXPECT_EQ(chain()->indexOfObject(first), 1);
    backend->step(15);
    ASSERT_EQ(chain()->GetLength(), 4);
    EXPECT_NE(chain()->GetNode(second), nullptr);
    const std::vector<int> at = indices(chain());
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], LevelManager::kBallSpacing) << i;
}

TEST_F(Flight, AShotSlottedAtTheCaveLosesTheLevelWhileAPauseEffectHolds) {
    const int last = static_cast<int>(manager()->curvePoints.size()) - 1;
    layChain(chain(), {last - 60, last - 32});
    manager()->pauseTime = 7;
    Ball* shot = Ball::create();
    layer->addChild(shot, LevelManager::kBallZOrder);
    shot->setCurveIndex(last - 4); // in front of the leader, past the lose trigger
    shot->setUserObject(chain());
    manager()->flyingBallInsertFinishedCallback(shot);
    EXPECT_TRUE(manager()->isScheduled(&LevelManager::ballRollingOut));
}

TEST_F(Flight, ARearSideHitOnTheRearmostBallGoesBehindItWithoutAPush) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* shot = fireAt(990, 60);
    backend->step(2);
    EXPECT_TRUE(manager()->pushPairs.empty());
    EXPECT_EQ(shot->curveIndex(), 972);
    backend->step(13);
    EXPECT_EQ(indices(chain()), (std::vector<int>{972, 1000, 1028}));
    EXPECT_EQ(chain()->rearmostBall(), shot);
}

// A shot that strikes a moving chain slides into the slot beside the balls it hit, however
// fast the chain moves meanwhile.
struct MovingSlot {
    const char* what;
    int speed;    // indices per tick the chain moves while the shot slides in
    int aimAt;    // the shot flies at the track beside this index ...
    int order;    // ... and ends at this place in the chain, rear first
    int fromRear; // this many indices ahead of the rear ball it hit (negative: behind)
};

class MovingSlots : public Flight, public ::testing::WithParamInterface<MovingSlot> {};

TEST_P(MovingSlots, FollowTheChainDuringTheSlide) {
    const MovingSlot& c = GetParam();
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* rear = chain()->rearmostBall();
    Ball* shot = fireAt(c.aimAt, 60);
    backend->step(2); // struck: the slide begins
    ASSERT_TRUE(manager()->flyingBalls.empty()) << c.what;
    for (int tick = 0; tick < 15; ++tick) { // the 0.2 s slide and its end
        manager()->pushBallFrom(chain(), chain()->rearmostBall(), c.speed);
        backend->step(1);
    }
    ASSERT_EQ(chain()->GetLength(), 3) << c.what;
    EXPECT_EQ(chain()->indexOfObject(shot), c.order) << c.what;
    EXPECT_EQ(shot->curveIndex() - rear->curveIndex(), c.fromRear) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Speeds, MovingSlots,
                         ::testing::Values(MovingSlot{"FastRollInBetweenTouchingBalls", 14, 1012, 1, 28},
                                           MovingSlot{"FastRollInBehindTheRear", 14, 990, 0, -28},
                                           MovingSlot{"NormalMotionBetweenTouchingBalls", 1, 1012, 1, 28}),
                         [](const auto& info) { return std::string(info.param.what); });

// Which ball a shot at a given place strikes.
struct Strike {
    const char* what;
    std::vector<int> chain;
    int at;          // the shot stands beside this track index ...
    float offset;    // ... this far off the track
    int struckIndex; // curve index of the ball struck, −1 for none
};

class Collision : public Flight, public ::testing::WithParamInterface<Strike> {};

TEST_P(Collision, StrikesTheRearmostUncoveredBallInRange) {
    const Strike& c = GetParam();
    layChain(chain(), c.chain);
    engine::RefPtr<Ball> shot = probe(c.at, c.offset);
    Ball* struck = manager()->checkCollision(shot);
    if (c.struckIndex < 0) {
        EXPECT_EQ(struck, nullptr) << c.what;
    } else {
        ASSERT_NE(struck, nullptr) << c.what;
        EXPECT_EQ(struck->curveIndex(), c.struckIndex) << c.what;
    }
}

// Level 1 covers its indices 0 to 109.
INSTANTIATE_TEST_SUITE_P(
    Level1, Collision,
    ::testing::Values(Strike{"the rear ball wins over a nearer one", {1000, 1028}, 1022, 20, 1000},
                      Strike{"only the front ball in range", {1000, 1028}, 1040, 20, 1028},
                      Strike{"nothing within 56", {1000, 1028}, 1014, 57, -1},
                      Strike{"over the covered stretch to the ball beyond", {60, 88, 116}, 95, 0, 116},
                      Strike{"covered balls cannot be hit", {32, 60, 88}, 60, 0, -1}));

TEST_F(Flight, AFunctionBallBesideTheStruckBallTakesTheHit) {
    layChain(chain(), {1000, 1028, 1056});
    Ball* middle = chain()->head->next->next->ball;
    middle->resetBallType(BallTypeColor2);
    middle->resetBallType(BallTypeBomb);
    engine::RefPtr<Ball> shot = probe(1000, 10); // the rear ball is struck, its neighbour is 56 away
    EXPECT_EQ(manager()->checkCollision(shot), middle);
    engine::RefPtr<Ball> far = probe(990, 20); // now the neighbour is beyond 66
    EXPECT_EQ(manager()->checkCollision(far)->curveIndex(), 1000);
}

TEST_F(Flight, AShotIntoAMatchAllBallTriggersItAndNeverJoins) {
    layChain(chain(), {1000, 1028});
    chain()->rearmostBall()->resetBallType(BallTypeMatchAll);
    Ball* shot = fireAt(1000, 60);
    engine::RefPtr<Ball> keep(shot);
    backend->step(2);
    EXPECT_TRUE(manager()->flyingBalls.empty());
    EXPECT_FALSE(shot->alive());
    EXPECT_EQ(chain()->indexOfObject(shot), -1);
    // The hit's sound, then the match-all's own.
    const auto calls = audio().callsOf(engine::AudioOp::PlayEffect);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].file, "sound/collision.mp3");
    EXPECT_EQ(calls.back().file, "sound/fbmatchall.mp3");
}

TEST_F(Flight, ABallSlidingIntoAChainClearedMeanwhileBecomesItsOnlyBall) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* shot = fireAt(1012, 60);
    backend->step(2);
    layChain(chain(), {});
    backend->step(13);
    ASSERT_EQ(chain()->GetLength(), 1);
    EXPECT_EQ(chain()->rearmostBall(), shot);
    EXPECT_TRUE(manager()->pushPairs.empty());
}

TEST_F(Flight, ABallSlidingInAfterTheWinBurstsInsteadOfJoining) {
    layChain(chain(), {1000, 1028});
    colour({BallTypeColor1, BallTypeColor2});
    Ball* shot = fireAt(1012, 60);
    backend->step(2);
    layChain(chain(), {});
    manager()->remainingBalls = 0;
    manager()->moveBallNormalUpdate(gametest::kTick); // the win is seen during the slide
    ASSERT_TRUE(manager()->levelCleared);
    backend->step(13);
    EXPECT_TRUE(chain()->isEmpty());
    EXPECT_FALSE(shot->alive());
}

TEST_F(Flight, AShotThatMissesLeavesPlayAndIsCached) {
    layChain(chain(), {1000});
    Ball* shot = Ball::create();
    layer->addChild(shot, Shooter::kFlyingZ);
    shot->setPosition({1300, 700});
    shot->setFlyAngle(45);
    manager()->flyingBalls.emplace_back(shot);
    shot->scheduleUpdate();
    backend->step(3);
    EXPECT_TRUE(manager()->flyingBalls.empty());
    EXPECT_FALSE(shot->alive());
}

} // namespace
