// Aiming by keys: a held turn key speeds up, and Q and E turn straight to the nearest ball
// of the loaded colour on either side.
#include <cmath>

#include "../chain/GameFixture.h"
#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "screens/KeyAim.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;

class KeyAim : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        startLevel(5);
        for (int i = 0; i < 900 && !layer->getShooter()->canShoot(); ++i)
            backend->step(1);
        ASSERT_TRUE(layer->getShooter()->canShoot());
        backend->step(240); // the chains have rolled in
    }
    float rotation() const { return layer->getShooter()->getRotation(); }
    // The turn from `from` to `to` in 0 … 360, clockwise.
    static float clockwiseTurn(float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); }
    // Whether the shooter points at a ball in play of the loaded colour.
    bool pointsAtLoadedColour() {
        const Shooter* shooter = layer->getShooter();
        for (const auto& chain : manager()->chains) {
            for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
                const float toward =
                    Shooter::rotationToward(shooter->getPosition(), node->ball->getPosition());
                const float off = clockwiseTurn(toward, rotation());
                if (node->ball->ballType() == shooter->currentBall()->ballType() &&
                    (off < 0.01f || off > 359.99f))
                    return true;
            }
        }
        return false;
    }
};

TEST_F(KeyAim, AHeldTurnKeySpeedsUpTheLongerItIsHeld) {
    EXPECT_FLOAT_EQ(keyaim::turnSpeed(0), keyaim::kSteadySpeed);
    EXPECT_FLOAT_EQ(keyaim::turnSpeed(10), keyaim::kFastSpeed);
    // Held a second: past the delay it turns a good half turn, no longer a steady 96 degrees.
    const float before = rotation();
    run("keydown Right\nstep 60\nkeyup Right");
    EXPECT_GT(clockwiseTurn(before, rotation()), 200.0f);
    EXPECT_LT(clockwiseTurn(before, rotation()), 260.0f);
}

TEST_F(KeyAim, QAndETurnToTheNearestBallOfTheLoadedColourOnEitherSide) {
    manager()->chainsHeld = true; // the balls stand still between the presses
    for (const char* key : {"E", "Q"}) {
        const float before = rotation();
        const std::optional<float> wanted =
            keyaim::rotationToNextMatch(*manager(), *layer->getShooter(), std::string(key) == "E");
        ASSERT_TRUE(wanted.has_value()) << key;
        run(std::string("key ") + key);
        EXPECT_FLOAT_EQ(rotation(), *wanted) << key;
        EXPECT_TRUE(pointsAtLoadedColour()) << key;
        EXPECT_NE(rotation(), before) << key;
    }
}

} // namespace
