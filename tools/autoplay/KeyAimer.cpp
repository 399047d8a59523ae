#include "tools/autoplay/KeyAimer.h"

#include <cmath>

#include "engine/backend/HeadlessBackend.h"
#include "screens/GameLayer.h"
#include "screens/KeyAim.h"
#include "shooter/Shooter.h"

namespace autoplay {

namespace {

constexpr float kStep = 1.0f / 60;

// The turn still to go from `now` to `wanted`, -180 … 180 (positive: clockwise).
float turnBetween(float now, float wanted) {
    float turn = std::fmod(wanted - now, 360.0f);
    if (turn > 180)
        turn -= 360;
    if (turn < -180)
        turn += 360;
    return turn;
}

// How far a key held for `heldFrames` turns the shooter in the next step.
float nextHeldTurn(int heldFrames) {
    const float held = (heldFrames + 1) * kStep;
    return held > GameLayer::kHoldDelay ? keyaim::turnSpeed(held - GameLayer::kHoldDelay) * kStep : 0;
}

} // namespace

bool KeyAimer::turnToward(float rotation) {
    const Shooter* shooter = Shooter::current();
    if (shooter == nullptr)
        return false;
    const float turn = turnBetween(shooter->getRotation(), rotation);
    const engine::KeyCode key = turn < 0 ? engine::KeyCode::Left : engine::KeyCode::Right;
    if (held_) {
        // Let go before the next step would carry the aim past the wanted line.
        if (*held_ != key || std::fabs(turn) <= nextHeldTurn(heldFrames_) + GameLayer::kFineTurn / 2) {
            letGo();
        } else {
            ++heldFrames_;
            return false;
        }
    }
    if (std::fabs(turn) <= kAimTolerance)
        return true;
    if (std::fabs(turn) <= 3 * GameLayer::kFineTurn) {
        tap(key);
        return false;
    }
    backend_.input(engine::InputEvent::keyDown(key));
    held_ = key;
    heldFrames_ = 0;
    return false;
}

void KeyAimer::letGo() {
    if (held_)
        backend_.input(engine::InputEvent::keyUp(*held_));
    held_.reset();
}

void KeyAimer::tap(engine::KeyCode key) {
    backend_.input(engine::InputEvent::keyDown(key));
    backend_.input(engine::InputEvent::keyUp(key));
}

} // namespace autoplay
