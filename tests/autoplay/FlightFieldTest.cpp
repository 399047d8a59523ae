// The bot's flights through the grid strike what the level manager's collision test strikes
// when every chain ball is moved on by its speed, frame by frame: the same ball, side and
// frame for a fan of shots, on a fixed and a sliding shooter's level at several moments.
#include <cmath>

#include "shooter/Shooter.h"
#include "tests/chain/GameFixture.h"
#include "tools/autoplay/BallSpeeds.h"
#include "tools/autoplay/FlightField.h"

namespace {

using autoplay::FlightField;
using autoplay::Strike;

constexpr float kPi = 3.1415926f;
constexpr int kShots = 240;

class FlightFieldTest : public gametest::GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    // The collision test itself, with every ball's index moved on for each frame of flight.
    Strike scanned(Ball& probe, const engine::Vec2& muzzle, const engine::Vec2& direction,
                   const FlightField& field) {
        Strike strike;
        probe.setFlyAngle(std::atan2(direction.y, direction.x) * 180 / kPi);
        engine::Vec2 position = muzzle;
        for (int frame = 1; frame <= FlightField::kMaxFlightFrames && FlightField::inPlay(position);
             ++frame) {
            position += direction * FlightField::kFlightStep;
            for (const FlightField::ChainBall& b : field.balls()) {
                if (b.speed != 0)
                    b.ball->setCurveIndex(std::clamp(b.base + b.speed * frame, 0, b.last));
            }
            probe.setPosition(position);
            if (Ball* struck = manager()->checkCollision(&probe)) {
                strike = {struck, manager()->insertSide(manager()->settledPosition(&probe, struck), struck),
                          frame};
                break;
            }
        }
        for (const FlightField::ChainBall& b : field.balls())
            b.ball->setCurveIndex(b.base);
        return strike;
    }
};

TEST_P(FlightFieldTest, StrikesWhatTheCollisionTestStrikesWithTheChainsMovedOn) {
    startLevel(GetParam());
    autoplay::BallSpeeds speeds;
    FlightField field;
    engine::RefPtr<Ball> probe(Ball::create());
    int strikes = 0;
    for (int moment = 1; moment <= 4; ++moment) {
        for (int i = 0; i < 150; ++i) {
            speeds.observe(*manager());
            backend->step(1);
        }
        speeds.observe(*manager());
        field.build(*manager(), speeds);
        const Shooter* shooter = Shooter::current();
        for (int shot = 0; shot < kShots; ++shot) {
            const float angle = 2 * kPi * (shot + 0.5f * moment) / kShots;
            const engine::Vec2 direction(std::cos(angle), std::sin(angle));
            // On a sliding shooter's level the shots leave from along the rail too.
            const engine::Vec2 spot =
                shooter->slideX() ? engine::Vec2(shooter->secondPosition().x + (shooter->secondPosition().y -
                                                                                shooter->secondPosition().x) *
                                                                                   (shot % 7) / 6.0f,
                                                 shooter->homePosition().y)
                                  : shooter->getPosition();
            const engine::Vec2 muzzle = spot + direction * Shooter::kMuzzleDistance;
            const Strike fast = field.fly(*probe, muzzle, direction);
            const Strike slow = scanned(*probe, muzzle, direction, field);
            ASSERT_EQ(fast.struck, slow.struck) << "moment " << moment << " shot " << shot;
            EXPECT_EQ(fast.side, slow.side) << "moment " << moment << " shot " << shot;
            EXPECT_EQ(fast.frames, slow.frames) << "moment " << moment << " shot " << shot;
            strikes += fast.struck != nullptr;
        }
    }
    EXPECT_GT(strikes, kShots / 2); // the fan meets the chains, not only empty space
}

// 1: a fixed shooter; 6 and 34: a sliding shooter; 72: two chains.
INSTANTIATE_TEST_SUITE_P(Levels, FlightFieldTest, ::testing::Values(1, 6, 34, 72));

} // namespace
