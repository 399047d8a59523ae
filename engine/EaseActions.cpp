// The ease curves. Each maps linear progress to shaped progress; 0 and 1 pass unchanged.
#include "engine/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Each ease stands in for an inner action: it takes over its duration, passes on start and stop,
// and in update hands it ease(t) in place of t. The subclasses supply only the curve and its
// parameters. A curve may leave the range 0 to 1, so the inner action must accept progress below 0
// and above 1.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

} // namespace

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner)
        return false;
    // The duration is read once here; a later change to the inner action's duration does not reach
    // the ease.
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve because some formulas only come close: EaseElasticOut with period
    // 0.3 would give about 1.0005 at t = 1 and leave the target slightly off.
    inner_->update(t == 0 || t == 1 ? t : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    auto* e = new EaseIn();
    e->rate_ = rate;
    return autoreleased(e, e->initWithAction(inner));
}
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    auto* e = new EaseOut();
    e->rate_ = rate;
    return autoreleased(e, e->initWithAction(inner));
}
float EaseOut::ease(float t) const {
    return std::pow(t, 1 / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    auto* e = new EaseInOut();
    e->rate_ = rate;
    return autoreleased(e, e->initWithAction(inner));
}
// Each half is an EaseIn curve at half size, the second one turned around. With rate 2, 0.25 gives
// 0.125 and 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    return t < 1 ? 0.5f * std::pow(t, rate_) : 1 - 0.5f * std::pow(2 - t, rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    auto* e = new EaseSineIn();
    return autoreleased(e, e->initWithAction(inner));
}
float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    auto* e = new EaseSineOut();
    return autoreleased(e, e->initWithAction(inner));
}
float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    auto* e = new EaseSineInOut();
    return autoreleased(e, e->initWithAction(inner));
}
float EaseSineInOut::ease(float t) const {
    return 0.5f * (1 - std::cos(kPi * t));
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
    auto* e = new EaseBackIn();
    return autoreleased(e, e->initWithAction(inner));
}
// Negative until t reaches about 0.63, with its lowest value of about -0.1 near t = 0.42.
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    auto* e = new EaseBackOut();
    return autoreleased(e, e->initWithAction(inner));
}
// EaseBackIn mirrored, 1 - in(1 - t), so it peaks at about 1.1 near t = 0.58.
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* e = new EaseElasticOut();
    // ease divides by the period, so zero or a negative value falls back to the default.
    e->period_ = period > 0 ? period : 0.3f;
    return autoreleased(e, e->initWithAction(inner));
}
float EaseElasticOut::ease(float t) const {
    // A quarter period of shift puts the sine at -1 for t = 0, which cancels the + 1 and starts
    // the curve at 0.
    const float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    auto* e = new EaseElasticIn();
    e->period_ = period > 0 ? period : 0.3f;
    return autoreleased(e, e->initWithAction(inner));
}
float EaseElasticIn::ease(float t) const {
    const float s = period_ / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
    auto* e = new EaseBounceOut();
    return autoreleased(e, e->initWithAction(inner));
}
float EaseBounceOut::ease(float t) const {
    // Four parabolic hops of shrinking height.
    constexpr float k = 7.5625f, w = 2.75f;
    // The first hop reaches 1 at t = 1/w. Each later branch centres t on its own hop and adds that
    // hop's lowest value, so neighbours meet at 1: at 2/w the second gives 0.25 + 0.75.
    if (t < 1 / w)
        return k * t * t;
    if (t < 2 / w)
        return t -= 1.5f / w, k * t * t + 0.75f;
    if (t < 2.5f / w)
        return t -= 2.25f / w, k * t * t + 0.9375f;
    return t -= 2.625f / w, k * t * t + 0.984375f;
}

} // namespace engine
