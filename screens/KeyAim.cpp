/*
 * Works out shooter rotations for key and pad aiming. One function turns holding time into a
 * turning speed; the other scans every chain for the smallest turn to a matching ball. Neither
 * changes the shooter or the level, so applying the result is left to the caller.
 */
#include "screens/KeyAim.h"

#include <algorithm>
#include <cmath>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "shooter/Shooter.h"

namespace keyaim {

namespace {

// A ball less than this far from the aim is the one aimed at already.
constexpr float kSameBallDegrees = 1.5f;

} // namespace

float turnSpeed(float heldSeconds) {
    // The ramp is linear and clamped: 0.25 s gives 120 + 240 * 0.5 = 240 degrees a second, and
    // from 0.5 s on it stays at 360.
    const float ramp = std::clamp(heldSeconds / kSpeedUpSeconds, 0.0f, 1.0f);
    return kSteadySpeed + (kFastSpeed - kSteadySpeed) * ramp;
}

std::optional<float> rotationToNextMatch(const LevelManager& level, const Shooter& shooter, bool clockwise) {
    const Ball* loaded = shooter.currentBall();
    if (loaded == nullptr)
        return std::nullopt;
    const bool anyColour = !Ball::isColorBallType(loaded->ballType());
    const float now = shooter.getRotation();
    std::optional<float> best;
    float bestTurn = 360;
    for (const auto& chain : level.chains) {
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            const Ball* ball = node->ball;
            if (!ball->isVisible() || ball->curveIndex() < 0 ||
                (!anyColour && ball->ballType() != loaded->ballType()))
                continue;
            const float toward = Shooter::rotationToward(shooter.getPosition(), ball->getPosition());
            // The turn to it in the asked direction, 0 … 360.
            float turn = std::fmod((clockwise ? toward - now : now - toward) + 720.0f, 360.0f);
            // Both ends are cut, because a ball half a degree behind the aim measures 359.5, not
            // -0.5.
            if (turn < kSameBallDegrees || turn > 360 - kSameBallDegrees || turn >= bestTurn)
                continue;
            bestTurn = turn;
            // Not wrapped: from 350, a clockwise turn of 20 gives 370, which keeps the asked
            // direction.
            best = clockwise ? now + turn : now - turn;
        }
    }
    return best;
}

} // namespace keyaim
