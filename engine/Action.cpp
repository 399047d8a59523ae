// The interval and instant action bases.
#include "engine/Action.h"

#include <algorithm>

namespace engine {

// Steps actions through update(): intervals turn elapsed seconds into progress, instants jump
// straight to 1, and startWithTarget resets either for another run.
bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Tested before dividing, so a zero duration stepped by 0 or more gives update(1) without a
    // division by zero.
    bool finished = elapsed_ + kTolerance >= duration_;
    update(finished ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTolerance >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    done_ = true;
    update(1);
}

} // namespace engine
