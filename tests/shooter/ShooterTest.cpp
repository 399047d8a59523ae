// The shooter on a real game screen, driven by injected touches and fixed steps: the swap
// square, the rate of fire, the slide range, the second spot, the loading queue, the colour
// rule, the aim line and the arrow shots.
#include <set>

#include "../chain/GameFixture.h"
#include "engine/Touch.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;

class ShooterTest : public GameFixture {
  protected:
    // A level whose timers stand still, with the shooter ready to fire.
    Shooter* ready(int level) {
        holdLevel(level);
        Shooter* s = Shooter::current();
        s->setCanShoot(true);
        return s;
    }
    void tap(const engine::Vec2& at) {
        backend->touchBegan(at);
        backend->touchEnded(at);
    }
    std::size_t shots() { return audio().callsOf(engine::AudioOp::PlayEffect).size() - swaps(); }
    std::size_t swaps() {
        std::size_t n = 0;
        for (const auto& call : audio().callsOf(engine::AudioOp::PlayEffect))
            n += call.file == "sound/swapball.mp3";
        return n;
    }
};

TEST_F(ShooterTest, TheSwapSquareIncludesItsEdge) {
    struct Case {
        engine::Vec2 offset;
        bool swaps;
    };
    const Case cases[] = {
        {{60, 0}, true},     {{-60, -60}, true}, {{0, 60}, true},
        {{60.5f, 0}, false}, {{0, -61}, false},  {{-80, 30}, false},
    };
    for (const Case& c : cases) {
        Shooter* s = ready(1);
        const engine::Vec2 home = s->getPosition();
        Ball* current = s->currentBall();
        Ball* next = s->nextBall();
        audio().clearCalls();
        tap(home + c.offset);
        if (c.swaps) {
            EXPECT_EQ(s->currentBall(), next) << c.offset.x << "," << c.offset.y;
            EXPECT_EQ(s->nextBall(), current);
            EXPECT_TRUE(manager()->flyingBalls.empty());
            EXPECT_TRUE(s->canShoot());
        } else {
            ASSERT_EQ(manager()->flyingBalls.size(), 1u) << c.offset.x << "," << c.offset.y;
            EXPECT_EQ(manager()->flyingBalls.front().get(), current);
            EXPECT_EQ(s->currentBall(), next);
        }
        engine::Director::purge();
    }
}

TEST_F(ShooterTest, TwoTouchesWithinATenthOfASecondFireOnce) {
    Shooter* s = ready(1);
    const engine::Vec2 target = s->getPosition() + engine::Vec2(300, -200);
    tap(target);
    backend->step(3);
    tap(target);
    EXPECT_EQ(manager()->flyingBalls.size(), 1u);
    EXPECT_FALSE(s->canShoot());
    backend->step(4); // 0.1 s after the shot the shooter may fire again
    EXPECT_TRUE(s->canShoot());
    tap(target);
    EXPECT_EQ(manager()->flyingBalls.size(), 2u);
}

TEST_F(ShooterTest, AShotFliesFromTheMuzzleTowardTheTouchWithItsTrail) {
    Shooter* s = ready(1);
    const engine::Vec2 p = s->getPosition();
    const engine::Vec2 target = p + engine::Vec2(0, 300); // straight up
    Ball* fired = s->currentBall();
    Ball* next = s->nextBall();
    tap(target);
    EXPECT_NEAR(s->getRotation(), -180, 1e-3);
    EXPECT_NEAR(fired->flyAngle(), 90, 1e-3);
    EXPECT_NEAR(fired->getPositionX(), p.x, 1e-3);
    EXPECT_NEAR(fired->getPositionY(), p.y + Shooter::kMuzzleDistance, 1e-3);
    EXPECT_EQ(fired->getZOrder(), Shooter::kFlyingZ);
    auto* trail = dynamic_cast<engine::Node*>(fired->getUserObject());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getZOrder(), Shooter::kTrailZ);
    EXPECT_EQ(s->currentBall(), next);
    EXPECT_TRUE(next->movingToMuzzle());
    backend->step(1);
    EXPECT_NEAR(fired->getPositionY(), p.y + Shooter::kMuzzleDistance + 35, 1e-3);
    EXPECT_EQ(trail->getPosition(), fired->getPosition());
    backend->step(7); // the loading move ends after 0.1 s
    EXPECT_TRUE(next->atMuzzle());
    EXPECT_FALSE(next->movingToMuzzle());
    EXPECT_EQ(next->getScale(), Shooter::kCurrentScale);
    EXPECT_EQ(s->nextBall()->getScale(), Shooter::kNextScale);
}

TEST_F(ShooterTest, OverlappingJerksLeaveTheBarrelAtRest) {
    Shooter* s = ready(1);
    const engine::Vec2 target = s->getPosition() + engine::Vec2(0, 300);
    for (int i = 0; i < 10; ++i) {
        tap(s->getPosition()); // swap, then fire while its jerk still runs
        backend->step(3);
        tap(target);
        backend->step(4);
    }
    backend->step(30);
    EXPECT_EQ(s->barrelSprite()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(s->currentBall()->getScale(), Shooter::kCurrentScale);
    EXPECT_EQ(s->nextBall()->getScale(), Shooter::kNextScale);
}

TEST_F(ShooterTest, ASlideLevelClampsTheShooterToItsRange) {
    // Level 6 slides from x 249 to 1131 at its home y.
    Shooter* s = ready(6);
    ASSERT_TRUE(s->slideX());
    const engine::Vec2 home = s->homePosition();
    const engine::Vec2 target{100, 400};
    tap(target);
    EXPECT_EQ(s->getPositionX(), 249);
    EXPECT_EQ(s->getPositionY(), home.y);
    ASSERT_EQ(manager()->flyingBalls.size(), 1u);
    const engine::Vec2 aim = (target - s->getPosition()).normalized();
    const float angle = manager()->flyingBalls.front()->flyAngle() * 3.1415926f / 180;
    EXPECT_NEAR(std::cos(angle), aim.x, 1e-4);
    EXPECT_NEAR(std::sin(angle), aim.y, 1e-4);
    EXPECT_EQ(manager()->gameLayer->getChildByTag(Shooter::kBaseMenuTag), nullptr);
}

TEST_F(ShooterTest, ABallFiredWhileASwapRunsFliesFromTheNewMuzzle) {
    // Swap on the far left of level 6's rail, then fire straight up from the far right at once.
    Shooter* s = ready(6);
    tap({249, 400});
    backend->step(7);
    tap(s->getPosition());
    Ball* swappedIn = s->currentBall();
    const engine::Vec2 muzzle{1131, s->homePosition().y + Shooter::kMuzzleDistance};
    tap({1131, 400});
    ASSERT_EQ(manager()->flyingBalls.back().get(), swappedIn);
    for (int frame = 1; frame <= 3; ++frame) {
        backend->step(1);
        EXPECT_NEAR(swappedIn->getPositionX(), muzzle.x, 1e-3) << frame;
        EXPECT_NEAR(swappedIn->getPositionY(), muzzle.y + 35 * frame, 1e-3) << frame;
    }
    backend->step(6);
    EXPECT_NEAR(s->currentBall()->getPositionX(), muzzle.x, 1e-3);
    EXPECT_NEAR(s->currentBall()->getPositionY(), muzzle.y, 1e-3);
}

TEST_F(ShooterTest, TheSecondSpotButtonGoesThereAndBack) {
    // Level 5's second spot is (872, 210).
    Shooter* s = ready(5);
    engine::Node* button = layer->getChildByTag(Shooter::kBaseMenuTag);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 home = s->homePosition();
    const engine::Vec2 spot{872, 210};
    EXPECT_EQ(button->getPosition(), spot);

    Shooter::current()->onShooterPositionChangeMenu(nullptr);
    EXPECT_EQ(button->getPosition(), home); // it marks where the shooter is not going
    backend->step(40);
    EXPECT_LT(s->getPosition().distance(spot), 0.01f);

    Shooter::current()->onShooterPositionChangeMenu(nullptr);
    EXPECT_EQ(button->getPosition(), spot);
    backend->step(40);
    EXPECT_LT(s->getPosition().distance(home), 0.01f);
}

TEST_F(ShooterTest, TheLastPhaseLoadsOnlyTheColoursLeftInTheChain) {
    Shooter* s = ready(1);
    layChain(chain(), {400, 428, 456});
    const std::set<int> left{BallTypeColor1, BallTypeColor3};
    int i = 0;
    for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
        n->ball->setBallType(i++ % 2 ? 51 : 53);
    s->currentBall()->resetBallType(BallTypeColor2);
    manager()->remainingBalls = 0; // every ball fed: the rule applies
    manager()->checkColor();
    EXPECT_TRUE(manager()->colorRule.on);
    for (Ball* b : {s->reserveBall(), s->nextBall(), s->currentBall()}) {
        EXPECT_TRUE(left.count(b->ballType())) << b->ballType();
        EXPECT_EQ(b->getParent(), layer);
    }
    for (int draw = 0; draw < 200; ++draw)
        EXPECT_TRUE(left.count(s->getAllowedColorBall()->ballType()));

    // Colourless function balls and the tail marker are always allowed.
    s->currentBall()->setBallType(BallTypeNone);
    EXPECT_TRUE(s->isBallTypeAllowed(s->currentBall()));
    EXPECT_FALSE(s->isBallTypeAllowed(nullptr));

    // An empty chain switches the rule off and leaves the queue alone.
    Ball* current = s->currentBall();
    layChain(chain(), {});
    manager()->checkColor();
    EXPECT_FALSE(manager()->colorRule.on);
    EXPECT_EQ(s->currentBall(), current);
}

TEST_F(ShooterTest, ABallReplacedOnItsWayToTheMuzzleFinishesLoadingAtOnce) {
    Shooter* s = ready(1);
    layChain(chain(), {400});
    chain()->rearmostBall()->setBallType(BallTypeColor4);
    // Make sure the ball that will load is of another colour.
    s->nextBall()->resetBallType(BallTypeColor5);
    tap(s->getPosition() + engine::Vec2(0, 300));
    Ball* loading = s->currentBall();
    ASSERT_TRUE(loading->movingToMuzzle());
    manager()->remainingBalls = 0;
    manager()->checkColor();
    EXPECT_NE(s->currentBall(), loading);
    EXPECT_EQ(s->currentBall()->ballType(), BallTypeColor4);
    EXPECT_EQ(s->currentBall()->getScale(), Shooter::kCurrentScale);
    backend->step(10);
    // The old loading move is gone, and the new ball sits at the muzzle.
    const engine::Vec2 muzzle =
        s->getPosition() + Shooter::firingDirection(s->getRotation()) * Shooter::kMuzzleDistance;
    EXPECT_LT(s->currentBall()->getPosition().distance(muzzle), 0.01f);
}

TEST_F(ShooterTest, AimLineLastsFourteenSecondsPerAimBallAndKeepsItsTint) {
    Shooter* s = ready(1);
    s->currentBall()->resetBallType(BallTypeColor3);
    s->enableAim(14);
    auto* line = dynamic_cast<engine::Sprite*>(layer->getChildByTag(Shooter::kAimLineTag));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getPosition(), manager()->shooterPosition());
    backend->step(60);
    EXPECT_EQ(line->getColor(), Ball::getColor(BallTypeColor3));
    s->enableAim(14); // a second aim ball prolongs the same line
    EXPECT_EQ(layer->getChildByTag(Shooter::kAimLineTag), line);
    EXPECT_NEAR(s->aimTime(), 27, 0.01);
    // A function ball at the muzzle leaves the tint as it was.
    s->currentBall()->setFunctionType(BallTypeBomb);
    backend->step(1);
    EXPECT_EQ(line->getColor(), Ball::getColor(BallTypeColor3));
    backend->step(27 * 60);
    EXPECT_EQ(layer->getChildByTag(Shooter::kAimLineTag), nullptr);
    EXPECT_EQ(s->aimTime(), 0);
}

TEST_F(ShooterTest, ArrowTimesTurnTheNextLoadedBallsIntoArrows) {
    Shooter* s = ready(1);
    s->addArrowTimes(2);
    const engine::Vec2 target = s->getPosition() + engine::Vec2(0, 300);
    for (int shot = 0; shot < 3; ++shot) {
        tap(target);
        backend->step(8);
        const bool arrow = shot < 2;
        EXPECT_EQ(s->currentBall()->functionType() == BallTypeArrow, arrow) << shot;
        if (arrow) {
            EXPECT_EQ(s->currentBall()->ballType(), BallTypeNone);
            EXPECT_FALSE(s->currentBall()->canRevert());
        }
    }
    EXPECT_EQ(s->arrowTimes(), 0);
}

} // namespace
