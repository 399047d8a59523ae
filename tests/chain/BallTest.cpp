// The ball: pictures by kind, rolling frames both ways, the flight step and its exit rule,
// the single explosion and the function-ball lifetime.
#include "GameFixture.h"
#include "engine/Sprite.h"

namespace {

using gametest::GameFixture;

// Checks the ball from its static naming and type rules up to its behaviour on a running scene.
// The simpler tests call Ball directly; those that need timers put balls on stage() and advance
// time through backend->step. Flight and explosion are followed through the level manager's
// flyingBalls and cachedBalls, since a spent colour ball is parked there for reuse instead of
// being destroyed.
class BallTest : public GameFixture {
  protected:
    // A bare scene to hold balls, so their timers run while the director steps.
    engine::Node* stage() {
        // Built on first use and then reused, so a test's balls share one parent and its child
        // counts can be compared.
        if (stage_ == nullptr) {
            engine::Scene* scene = engine::Scene::create();
            stage_ = engine::Node::create();
            scene->addChild(stage_);
            engine::Director::getInstance()->runWithScene(scene);
        }
        return stage_;
    }
    // Compares with the frame the cache holds under that name, so the sprite's actual picture is
    // tested and not just the ball's counters.
    static bool shows(Ball* ball, const std::string& frame) {
        return ball->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }
    engine::Node* stage_ = nullptr;
};

TEST(BallNames, RollingFramesAndPictures) {
    // The name carries the index plus one, padded to two digits at least: index 8 gives 09, and
    // index 119 gives 120, hence the longer "b01120.png".
    struct Frame {
        int colour, index;
        const char* name;
    } frames[] = {{1, 0, "b0101.png"},
                  {1, 8, "b0109.png"},
                  {1, 9, "b0110.png"},
                  {1, 119, "b01120.png"},
                  {7, 42, "b0743.png"}};
    for (const Frame& f : frames)
        EXPECT_EQ(Ball::rollingFrameName(f.colour, f.index), f.name);

    // A plain colour ball shows its first rolling frame. Pause and same-colour keep the colour in
    // the name, while match-all and dye use the "fb" picture even on a coloured ball.
    struct Picture {
        int ballType, functionType;
        const char* name;
    } pictures[] = {{BallTypeTail, 0, "balltail.png"},
                    {BallTypeColor3, 0, "b0301.png"},
                    {BallTypeColor3, BallTypePause, "b03pause.png"},
                    {BallTypeNone, BallTypePause, "fbpause.png"},
                    {BallTypeColor5, BallTypeMatchAll, "fbmatchall.png"},
                    {BallTypeColor5, BallTypeDye, "fbdye.png"},
                    {BallTypeColor2, BallTypeSameColor, "b02samecolor.png"},
                    {BallTypeNone, BallTypeArrow, "fbarrow.png"}};
    for (const Picture& p : pictures)
        EXPECT_EQ(Ball::pictureName(p.ballType, p.functionType), p.name);
}

TEST(BallKinds, TintsAndFunctionTypes) {
    EXPECT_EQ(Ball::getColor(BallTypeColor1), engine::Color3B(36, 98, 214))
        << "the blue the balls are painted";
    EXPECT_EQ(Ball::getColor(BallTypeArrow), engine::Color3B(246, 231, 150));
    EXPECT_EQ(Ball::getColor(BallTypeColor7), engine::Color3B(196, 200, 210));
    // Types without a tint of their own fall back to the same grey.
    for (int type : {BallTypeNone, BallTypeTail, BallTypeAim}) {
        EXPECT_EQ(Ball::getColor(type), engine::Color3B(100, 100, 100)) << type;
    }
    // The scan runs past 57 so that the colour types 51 to 57 are also shown not to count as
    // function balls.
    for (int type = 0; type <= 60; ++type)
        EXPECT_EQ(Ball::isFunctionBall(type), type >= 2 && type <= 11) << type;
    srand48(3);
    // Both ranges are inclusive: seven colours and ten function kinds. The many draws give an
    // off-by-one at either end plenty of chances to show.
    for (int i = 0; i < 5000; ++i) {
        int colour = Ball::getRandomBallType();
        ASSERT_TRUE(colour >= 51 && colour <= 57);
        int kind = Ball::getRandomFunctionBallType();
        ASSERT_TRUE(kind >= 2 && kind <= 11);
    }
}

TEST_F(BallTest, RollingFramesWrapBothWays) {
    Ball* ball = Ball::createWithType(BallTypeColor1);
    EXPECT_EQ(ball->getRotation(), 90);
    ball->setFrameIndex(119);
    ball->nextFrame(1);
    EXPECT_EQ(ball->frameIndex(), 0);
    EXPECT_TRUE(shows(ball, "b0101.png"));
    ball->previousFrame(1);
    EXPECT_EQ(ball->frameIndex(), 119);
    EXPECT_TRUE(shows(ball, "b01120.png"));
    // 250 is two full turns of 120 frames plus 10. From 119 the ball goes to 369, which wraps to
    // 9; going back gives -241, which wraps to 119. A single add or subtract of 120 would not be
    // enough.
    ball->nextFrame(250);
    ball->previousFrame(250);
    EXPECT_EQ(ball->frameIndex(), 119);

    // The tail has one picture, so rolling leaves its index at 0.
    Ball* tail = Ball::createWithType(BallTypeTail);
    tail->nextFrame(5);
    EXPECT_EQ(tail->frameIndex(), 0);
    EXPECT_TRUE(shows(tail, "balltail.png"));
}

TEST_F(BallTest, AFunctionTypeIsAppliedOnlyByReset) {
    // Creating a ball with a function type yields an ordinary colour ball; the power and its halo
    // come only with resetBallType.
    Ball* ball = Ball::createWithType(BallTypeLightning);
    EXPECT_TRUE(Ball::isColorBallType(ball->ballType()));
    EXPECT_EQ(ball->functionType(), 0);
    EXPECT_EQ(ball->getChildByTag(Ball::kHaloTag), nullptr);

    ball->resetBallType(BallTypeLightning);
    EXPECT_EQ(ball->functionType(), BallTypeLightning);
    EXPECT_TRUE(shows(ball, Ball::pictureName(ball->ballType(), BallTypeLightning)));
    EXPECT_NE(ball->getChildByTag(Ball::kHaloTag), nullptr);
    EXPECT_EQ(ball->getChildrenCount(), 2u); // halo and the shrinking icon

    // Without a colour beneath it, the function ball shows the "fb" picture and gets no halo.
    Ball* arrow = Ball::create();
    arrow->setBallType(BallTypeNone);
    arrow->resetBallType(BallTypeArrow);
    EXPECT_TRUE(shows(arrow, "fbarrow.png"));
    EXPECT_EQ(arrow->getChildByTag(Ball::kHaloTag), nullptr);
}

TEST_F(BallTest, FlightLeavesPlayTheStepAfterPassingTheEdge) {
    LevelManager* lm = manager();
    Ball* ball = Ball::create();
    stage()->addChild(ball);
    ball->setPosition(1335, 400);
    // Entered by hand, so that the test can see the ball taken out of this list when it leaves
    // play.
    lm->flyingBalls.emplace_back(ball);
    // The flight step is a fixed 35 units per update and ignores dt: even with 0 the ball goes
    // from 1335 to 1370, and then to 1405.
    ball->update(0);
    EXPECT_EQ(ball->getPosition(), engine::Vec2(1370, 400));
    EXPECT_TRUE(ball->alive());
    ball->update(0); // moves on to 1405, then leaves play: the cache parks it
    EXPECT_FALSE(ball->alive());
    EXPECT_EQ(ball->getPosition(), LevelManager::kParkPosition);
    EXPECT_TRUE(lm->flyingBalls.empty());
    ASSERT_EQ(lm->cachedBalls.size(), 1u);
    EXPECT_EQ(lm->cachedBalls[0].get(), ball);
}

TEST_F(BallTest, ExplodesOnceIntoTheCache) {
    LevelManager* lm = manager();
    Ball* ball = Ball::create();
    stage()->addChild(ball);
    ball->setPosition(300, 300);
    // The count includes the ball itself. It stays a child of the stage after exploding, so the
    // two effects are the whole difference.
    const std::size_t before = stage()->getChildrenCount();
    ball->explode();
    EXPECT_FALSE(ball->alive());
    EXPECT_EQ(stage()->getChildrenCount(), before + 2); // the burst and the shards
    // A second call must add no effects and no second cache entry, or the same ball could be
    // handed out twice.
    ball->explode();
    EXPECT_EQ(stage()->getChildrenCount(), before + 2);
    EXPECT_EQ(lm->cachedBalls.size(), 1u);
    backend->step(20); // both effects remove themselves
    EXPECT_EQ(stage()->getChildrenCount(), before);

    Ball* power = Ball::create();
    stage()->addChild(power);
    power->resetBallType(BallTypeBomb);
    // Exploding takes a function ball off its parent without caching it, so this reference keeps
    // it alive for the check that follows.
    engine::RefPtr<Ball> keep(power);
    power->explode();
    EXPECT_EQ(power->getParent(), nullptr);
    EXPECT_EQ(lm->cachedBalls.size(), 1u);
}

TEST_F(BallTest, FunctionBallsRevertSixteenSecondsAfterComingOnScreen) {
    struct Case {
        bool canRevert;
        bool reverts;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        Ball* ball = Ball::createWithType(BallTypeColor4);
        stage()->addChild(ball);
        // Left of the screen, where two seconds' worth of steps must leave functionTime at 0.
        ball->setPosition(-100, 300);
        ball->resetBallType(BallTypePause);
        ball->setCanRevert(c.canRevert);
        backend->step(120); // outside the screen: the clock does not run
        EXPECT_EQ(ball->functionTime(), 0) << c.canRevert;
        ball->setPosition(56, 300); // 56 inside the left edge
        // Sixteen seconds at 60 steps each, plus two steps of margin.
        backend->step(16 * 60 + 2);
        // With canRevert false the power outlives the same span, and its halo stays too.
        EXPECT_EQ(ball->functionType(), c.reverts ? 0 : BallTypePause) << c.canRevert;
        EXPECT_EQ(ball->getChildByTag(Ball::kHaloTag) == nullptr, c.reverts) << c.canRevert;
        if (c.reverts) {
            EXPECT_TRUE(shows(ball, "b0401.png"));
        }
    }
}

TEST_F(BallTest, AFunctionBallDueToRevertStillShrinksAway) {
    Ball* ball = Ball::createWithType(BallTypeColor4);
    engine::RefPtr<Ball> keep(ball);
    stage()->addChild(ball);
    ball->setPosition(640, 360);
    ball->resetBallType(BallTypeBomb);
    backend->step(2); // on screen: its 16 s run
    // Leaves 0.01 s on the clock, less than one step of 1/60 s, so the revert falls due while the
    // ball is still shrinking. It must not stop the shrink from removing the ball.
    ball->setFunctionTime(Ball::kRevertSeconds - 0.01f);
    ball->shrink(); // into the cave
    backend->step(10);
    EXPECT_EQ(ball->getParent(), nullptr);
}

TEST_F(BallTest, PlacedOnATrackWithTheCoverZOrder) {
    holdLevel(1); // level 1 covers indices 0 … 109
    Ball* ball = chain()->rearmostBall();
    // 109 is the last covered index and 110 the first open one, so the two placements test both
    // sides of the boundary.
    ball->setCurrentPositionInCurve(109);
    EXPECT_EQ(ball->getZOrder(), LevelManager::kCoveredBallZOrder);
    const CurvePoint& point = (*chain()->curvePoints)[109];
    EXPECT_EQ(ball->getPosition(), point.position);
    // The sprite's rotation is the curve's angle with its sign turned.
    EXPECT_EQ(ball->getRotation(), -point.angle);
    // The rolling frame follows the curve index; 109 is below 120, so no wrap shows here.
    EXPECT_EQ(ball->frameIndex(), 109);
    ball->setCurrentPositionInCurve(110);
    EXPECT_EQ(ball->getZOrder(), LevelManager::kBallZOrder);
}

} // namespace
