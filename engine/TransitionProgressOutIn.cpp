// The centre-out reveal transition.
#include "engine/TransitionProgressOutIn.h"

#include <algorithm>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"

namespace engine {

TransitionProgressOutIn* TransitionProgressOutIn::create(float duration, Scene* incoming) {
    auto* t = new TransitionProgressOutIn();
    return autoreleased(t, t->initWithDuration(duration, incoming));
}

void TransitionProgressOutIn::onEnter() {
    TransitionScene::onEnter();
    timer_ = DelayTime::create(getDuration());
    runAction(Sequence::create(timer_.get(), CallFunc::create([this] { finish(); })));
}

float TransitionProgressOutIn::getProgress() const {
    if (isFinished())
        return 1;
    if (!timer_ || getDuration() <= 0)
        return 0;
    return std::clamp(static_cast<float>(timer_->getElapsed() / getDuration()), 0.0f, 1.0f);
}

Rect TransitionProgressOutIn::revealedRect(float progress) {
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const Vec2 centre = origin + Vec2{visible.width / 2, visible.height / 2};
    const Size shown = visible * std::clamp(progress, 0.0f, 1.0f);
    return {centre - Vec2{shown.width / 2, shown.height / 2}, shown};
}

void TransitionProgressOutIn::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (Scene* out = getOutScene())
        out->visit(renderer, parentToWorld);
    renderer.pushClipRect(revealedRect(getProgress()));
    getInScene()->visit(renderer, parentToWorld);
    renderer.popClipRect();
    Scene::visit(renderer, parentToWorld);
}

} // namespace engine
