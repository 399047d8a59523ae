// Move, scale, rotate, fade, tint and delay.
#include "engine/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Eases may carry t past 0..1; channels stay within a byte.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // The difference is taken in float, so a falling channel works too: from 200 to 100 at t 0.25
    // gives 175.
    float v = from + (static_cast<float>(to) - from) * t;
    // Clamping comes before the cast because a byte would wrap: from 200 to 255 at t 1.2 gives
    // 266, which is held at 255 instead of becoming 10.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

// ---- MoveTo / MoveBy -------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    // The result of init goes to autoreleased together with the object, the pattern the create
    // functions here share.
    return autoreleased(a, a->init(duration, position));
}
bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action starts, not when it is created, so earlier moves of the
    // node are taken into account.
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    // Each update sets an absolute position worked out from start_ and end_, so a position set by
    // others in between is overwritten.
    target_->setPosition(Vec2::lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return autoreleased(a, a->init(duration, delta));
}
bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from the stored start rather than added to the current position, so rounding does
    // not build up: start 10 and delta 40 give 30 at t 0.5.
    target_->setPosition(start_ + delta_ * t);
}
MoveBy* MoveBy::reverse() const {
    // Only the delta is negated; the new action reads its own start, so it moves back from
    // wherever the node is by then.
    return MoveBy::create(getDuration(), -delta_);
}

// ---- ScaleTo / ScaleBy -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return autoreleased(a, a->init(duration, scaleX, scaleY));
}
bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    end_ = {scaleX, scaleY};
    return initWithDuration(duration);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}
void ScaleTo::update(float t) {
    Vec2 s = Vec2::lerp(start_, end_, t);
    target_->setScale(s.x, s.y);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    return autoreleased(a, a->init(duration, scaleX, scaleY));
}
bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    factor_ = {scaleX, scaleY};
    return initWithDuration(duration);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = {target->getScaleX(), target->getScaleY()};
}
void ScaleBy::update(float t) {
    // The factor applies to the scale found at the start, and the way there is linear: start 2 and
    // factor 3 give an end of 6, and 4 at t 0.5.
    Vec2 end{start_.x * factor_.x, start_.y * factor_.y};
    Vec2 s = Vec2::lerp(start_, end, t);
    target_->setScale(s.x, s.y);
}
ScaleBy* ScaleBy::reverse() const {
    // A zero factor cannot be undone; keep the scale where it ends up.
    auto inverse = [](float f) { return f != 0 ? 1 / f : 1.0f; };
    // Each axis is inverted by itself: factors 2 and 0 become 0.5 and 1.
    return ScaleBy::create(getDuration(), inverse(factor_.x), inverse(factor_.y));
}

// ---- RotateTo / RotateBy ---------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    return autoreleased(a, a->init(duration, degrees));
}
bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped first, so a node at 730 degrees starts from 10; fmod keeps the sign,
    // so -370 becomes -10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference of -340 becomes 20, so the node ends at 370, the same angle as
    // 10.
    delta_ = std::remainder(end_ - start_, 360.0f); // the short way: within ±180
}
void RotateTo::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy();
    return autoreleased(a, a->init(duration, deltaDegrees));
}
bool RotateBy::init(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The rotation is kept as it is, without dropping whole turns, and the delta is not shortened:
    // 720 turns the node round twice.
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}
RotateBy* RotateBy::reverse() const {
    return RotateBy::create(getDuration(), -delta_);
}

// ---- FadeTo / FadeIn / FadeOut ---------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* a = new FadeTo();
    return autoreleased(a, a->init(duration, opacity));
}
bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // Goes through lerpByte because an ease that overshoots would otherwise wrap the opacity from
    // opaque to nearly clear.
    target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    // Only the end value is fixed. The fade begins at the opacity the target has when the action
    // starts, so a node that is already opaque shows no change.
    return autoreleased(a, a->init(duration, 255));
}
FiniteTimeAction* FadeIn::reverse() const {
    // The reverse fades to 0, not back to the opacity the node had before the fade in.
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return autoreleased(a, a->init(duration, 0));
}
FiniteTimeAction* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

// ---- TintTo ----------------------------------------------------------------------------

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}
TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return autoreleased(a, a->init(duration, color));
}
bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    // The three channels are interpolated and clamped separately, so an overshoot in one leaves
    // the others unaffected.
    target_->setColor(
        {lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

// ---- DelayTime -------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    // There is nothing to store but the duration, so the base initializer is called directly, and
    // no update is needed since the node stays as it is.
    return autoreleased(a, a->initWithDuration(duration));
}
DelayTime* DelayTime::reverse() const {
    return DelayTime::create(getDuration());
}

} // namespace engine
