// The centre-out reveal transition.
#include "engine/TransitionProgressOutIn.h"

#include <algorithm>
#include <functional>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Hands its progress (0..1 over the duration) to a callback.
class Progress : public ActionInterval {
  public:
    // Drives a growing clip rectangle from an interval action. The action writes its progress into
    // the transition, visit turns that into a rectangle through revealedRect, and the incoming
    // scene is drawn clipped to it over the whole outgoing one. When the action is done, the next
    // step of the sequence calls finish.
    static Progress* create(float duration, std::function<void(float)> onProgress) {
        auto* action = new Progress();
        action->onProgress_ = std::move(onProgress);
        return autoreleased(action, action->initWithDuration(duration));
    }
    void update(float t) override { onProgress_(t); }

  private:
    std::function<void(float)> onProgress_;
};

} // namespace

TransitionProgressOutIn* TransitionProgressOutIn::create(float duration, Scene* incoming) {
    auto* t = new TransitionProgressOutIn();
    return autoreleased(t, t->initWithDuration(duration, incoming));
}

void TransitionProgressOutIn::onEnter() {
    TransitionScene::onEnter();
    progress_ = 0;
    runAction(Sequence::create(Progress::create(getDuration(), [this](float t) { progress_ = t; }),
                               CallFunc::create([this] { finish(); })));
}

float TransitionProgressOutIn::getProgress() const {
    // A finished transition reports 1 even if it was ended before the action got there.
    return isFinished() ? 1 : std::clamp(progress_, 0.0f, 1.0f);
}

Rect TransitionProgressOutIn::revealedRect(float progress) {
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const Vec2 centre = origin + Vec2{visible.width / 2, visible.height / 2};
    // For a visible area of 800 by 600 at origin (0, 0), progress 0.5 gives a size of 400 by 300
    // around (400, 300), so the rectangle starts at (200, 150).
    const Size shown = visible * std::clamp(progress, 0.0f, 1.0f);
    return {centre - Vec2{shown.width / 2, shown.height / 2}, shown};
}

void TransitionProgressOutIn::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (Scene* out = getOutScene())
        out->visit(renderer, parentToWorld);
    renderer.pushClipRect(revealedRect(getProgress()));
    // No null check is needed: initWithDuration refuses a missing incoming scene.
    getInScene()->visit(renderer, parentToWorld);
    // Popped before the transition's own children are drawn, so they are not clipped.
    renderer.popClipRect();
    Scene::visit(renderer, parentToWorld);
}

} // namespace engine
