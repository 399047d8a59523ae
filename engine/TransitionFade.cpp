// Fade through a colour: the overlay's opacity goes up over the first half, the scenes
// swap, and it goes down over the second half.
#include "engine/TransitionFade.h"

#include <climits>

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"

namespace engine {

// Runs a fade as one action sequence on a colour overlay, while visit draws a single scene beneath
// it. The callback in the middle of the sequence flips the flag that visit reads to pick the
// scene, and the last one ends the transition.
TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade();
    return autoreleased(t, t->init(duration, incoming, color));
}

bool TransitionFade::init(float duration, Scene* incoming, const Color3B& color) {
    color_ = color;
    return initWithDuration(duration, incoming);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    if (!overlay_) {
        overlay_ = LayerColor::create(Color4B(color_, 0));
        // The highest z-order keeps the overlay above the transition's other children.
        addChild(overlay_, INT_MAX);
    }
    const float half = getDuration() / 2;
    // With a duration of 1, opacity reaches 255 at 0.5, where the swap is hidden, and is back at 0
    // at 1.
    overlay_->runAction(Sequence::create(FadeTo::create(half, 255),
                                         CallFunc::create([this] { hideOutShowIn(); }),
                                         FadeTo::create(half, 0), CallFunc::create([this] { finish(); })));
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    Scene* shown = isInSceneShown() ? getInScene() : getOutScene();
    if (shown)
        shown->visit(renderer, parentToWorld);
    // Scene::visit, not TransitionScene::visit, which would draw both scenes again over the chosen
    // one.
    Scene::visit(renderer, parentToWorld);
}

} // namespace engine
