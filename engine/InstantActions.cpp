// Callbacks, visibility, placement and removal.
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace engine {

// Each action here does its whole work in a single update call and ignores the time argument. A
// create function builds the object, stores its parameter if it has one, and passes it to
// autoreleased with a constant true, as there is no init result to hand on. Empty callbacks are
// skipped, while the actions that change a node use target_ directly, so a target must be set
// before update runs.
CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* a = new CallFunc();
    a->callback_ = std::move(callback);
    return autoreleased(a, true);
}
void CallFunc::update(float) {
    if (callback_)
        callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* a = new CallFuncN();
    a->callback_ = std::move(callback);
    return autoreleased(a, true);
}
void CallFuncN::update(float) {
    if (callback_)
        callback_(target_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> callback, Ref* object) {
    auto* a = new CallFuncO();
    a->callback_ = std::move(callback);
    a->object_ = object;
    return autoreleased(a, true);
}
void CallFuncO::update(float) {
    if (callback_)
        callback_(object_);
}

Show* Show::create() {
    return autoreleased(new Show(), true);
}
void Show::update(float) {
    target_->setVisible(true);
}
// The reverse hides the node whatever its state was before Show ran, so one that was already
// visible ends up hidden.
FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide(), true);
}
void Hide::update(float) {
    target_->setVisible(false);
}
FiniteTimeAction* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleased(new ToggleVisibility(), true);
}
void ToggleVisibility::update(float) {
    target_->setVisible(!target_->isVisible());
}
// A flip undoes a flip, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a, true);
}
void Place::update(float) {
    target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a, true);
}
void RemoveSelf::update(float) {
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
