// The transition base: scene hooks at start and end, input off while it runs.
#include "engine/TransitionScene.h"

#include <cstdio>

#include "engine/Director.h"

namespace engine {

// Runs two scenes side by side and hands over from one to the other. setOutScene has to come
// before onEnter, which switches input off and sends the start hooks; finish or onExit then sends
// the end hooks through completeHooks, and onExit puts input back. Both scenes are held by
// reference here and are not children, so visit and the hooks must reach them explicitly.
TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* t = new TransitionScene();
    return autoreleased(t, t->initWithDuration(duration, incoming));
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        std::fprintf(stderr, "engine: a transition needs a scene to go to\n");
        return false;
    }
    if (!Scene::init())
        return false;
    // Negative durations become 0.
    duration_ = duration > 0 ? duration : 0;
    inScene_ = incoming;
    return true;
}

void TransitionScene::setOutScene(Scene* outgoing, bool cleanupAtEnd) {
    outScene_ = outgoing;
    cleanupOutAtEnd_ = cleanupAtEnd;
}

void TransitionScene::onEnter() {
    Director* director = Director::getInstance();
    // The previous states are saved, not assumed to be on, so that onExit does not enable input
    // that was already off.
    touchesWereDispatched_ = director->getTouchDispatcher()->isDispatchEvents();
    keysWereDispatched_ = director->getKeypadDispatcher()->isDispatchEvents();
    director->getTouchDispatcher()->setDispatchEvents(false);
    director->getKeypadDispatcher()->setDispatchEvents(false);
    Scene::onEnter();
    if (outScene_)
        outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::completeHooks() {
    // Both finish and onExit come through here; the flag makes the end hooks run once, even when
    // the transition is left before its last action.
    if (finished_)
        return;
    finished_ = true;
    inShown_ = true;
    if (outScene_) {
        outScene_->onExit();
        if (cleanupOutAtEnd_)
            outScene_->cleanup();
        // Drops the reference once the hooks are done; from here on visit draws the incoming scene
        // alone.
        outScene_ = nullptr;
    }
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::finish() {
    // The hooks go first, so an onExit that follows from the replacement finds them done.
    completeHooks();
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::hideOutShowIn() {
    inShown_ = true;
}

void TransitionScene::onExit() {
    Scene::onExit();
    completeHooks();
    Director* director = Director::getInstance();
    // Restored after the end hooks, which therefore still run with dispatch off.
    director->getTouchDispatcher()->setDispatchEvents(touchesWereDispatched_);
    director->getKeypadDispatcher()->setDispatchEvents(keysWereDispatched_);
}

void TransitionScene::cleanup() {
    // The two scenes are not children: only the transition's own nodes are cleaned up.
    Scene::cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (outScene_)
        outScene_->visit(renderer, parentToWorld);
    inScene_->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

} // namespace engine
