// The director: scene stack, fixed steps, fit geometry.
#include "engine/Director.h"

#include <algorithm>
#include <cstdio>

#include "engine/AutoreleasePool.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {
// Scene calls edit sceneStack_ and leave the new top in nextScene_. applyPendingSceneChange then
// sends the exit and enter hooks, so a scene asking for a change from its own update is not torn
// down while it runs. step calls it before and after the scheduler. The size setters feed
// updateFit, whose scale and origin the coordinate conversions read. purge and a requested end
// both finish through tearDown.
std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> instance;
    return instance;
}
} // namespace

Director* Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new Director());
    return slot.get();
}

void Director::purge() {
    auto& slot = instanceSlot();
    if (!slot)
        return;
    // The slot still holds the director here, so exit hooks that call getInstance() get this one
    // and not a new one. The pool is drained once while the director exists and again for whatever
    // its destruction leaves there.
    slot->tearDown();
    AutoreleasePool::instance().drain();
    slot.reset();
    AutoreleasePool::instance().drain();
}

Director::Director()
    : scheduler_(RefPtr<Scheduler>::adopt(new Scheduler())),
      actionManager_(RefPtr<ActionManager>::adopt(new ActionManager())),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      inputDispatcher_(std::make_unique<InputDispatcher>(*touchDispatcher_, *keypadDispatcher_)) {
    // The callback captures a bare pointer and does not keep the action manager alive, so it must
    // be unscheduled before the manager goes; the destructor does that by target.
    ActionManager* actions = actionManager_;
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                               Scheduler::kPrioritySystem);
    updateFit();
}

Director::~Director() {
    // Nodes that outlive the director keep the scheduler and action manager alive; leave
    // them with nothing running.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->unscheduleAllForTarget(actionManager_);
}

// ---- scenes ----------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (runningScene_ || !sceneStack_.empty()) {
        std::fprintf(stderr, "engine: runWithScene while a scene runs; replacing it instead\n");
        replaceScene(scene);
        return;
    }
    // Clearing both flags lets a director that has ended run again, since step does nothing while
    // ended_ is set.
    ended_ = endRequested_ = false;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
    cleanupRunningOnSwitch_ = false;
    // Applied at once, so the scene has had its enter hooks when this returns.
    applyPendingSceneChange();
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Only the top entry changes and the depth stays the same. runningScene_ still holds the old
    // scene until the switch is applied.
    sceneStack_.back() = scene;
    nextScene_ = scene;
    cleanupRunningOnSwitch_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The covered scene stays in the stack and gets no cleanup, so a later pop can enter it again.
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
    cleanupRunningOnSwitch_ = false;
}

void Director::popScene() {
    if (sceneStack_.size() <= 1) {
        end();
        return;
    }
    // From [A, B] this leaves [A] with A as the next scene; B stays alive through runningScene_
    // until its exit and cleanup.
    sceneStack_.pop_back();
    nextScene_ = sceneStack_.back();
    cleanupRunningOnSwitch_ = true;
}

void Director::popToRootScene() {
    if (sceneStack_.size() <= 1)
        return;
    // The scenes in between were paused when covered; they only need their cleanup.
    for (std::size_t i = 1; i + 1 < sceneStack_.size(); ++i)
        sceneStack_[i]->cleanup();
    // With [A, B, C, D] the loop has cleaned up B and C. D is left out because the switch to A
    // exits it first and then cleans it up.
    sceneStack_.resize(1);
    nextScene_ = sceneStack_.back();
    cleanupRunningOnSwitch_ = true;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
}

void Director::end() {
    endRequested_ = true;
}

void Director::applyPendingSceneChange() {
    // An end request wins over a pending scene, which tearDown drops.
    if (endRequested_) {
        tearDown();
        ended_ = true;
        return;
    }
    if (!nextScene_)
        return;
    // Taking nextScene_ out before the hooks run lets a hook request a further change, which waits
    // for the next call. The two local references keep both scenes alive even if the stack has
    // already dropped them.
    RefPtr<Scene> next = std::move(nextScene_);
    RefPtr<Scene> previous = runningScene_;
    auto* leavingTransition = dynamic_cast<TransitionScene*>(previous.get());
    auto* enteringTransition = dynamic_cast<TransitionScene*>(next.get());

    // The scene the player sees as current: a running transition stands for its target.
    Scene* current = previous;
    if (leavingTransition) {
        leavingTransition->onExit(); // completes its scene hooks if it had not finished
        leavingTransition->cleanup();
        current = leavingTransition->getInScene();
    }
    if (enteringTransition) {
        // The transition takes over the exit of the current scene.
        enteringTransition->setOutScene(current != next ? current : nullptr, cleanupRunningOnSwitch_);
    } else if (current && current != next) {
        // The exit hooks mirror the enter hooks: the transition notice comes before onExit here
        // and after onEnter below.
        current->onExitTransitionDidStart();
        current->onExit();
        if (cleanupRunningOnSwitch_)
            current->cleanup();
    }

    // Set before onEnter, so the entering scene already sees itself as the running one.
    runningScene_ = next;
    // When a transition to B is replaced by B itself, current equals next: B has already been
    // entered through the transition, so it gets neither exit nor enter hooks.
    if (next != current) {
        next->onEnter();
        if (!enteringTransition)
            next->onEnterTransitionDidFinish();
    }
}

void Director::tearDown() {
    nextScene_ = nullptr;
    RefPtr<Scene> running;
    Scene* current = nullptr;
    if (runningScene_) {
        // The local reference keeps the scene alive through its exit hooks after runningScene_ has
        // given it up.
        running = std::move(runningScene_);
        current = running;
        if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) {
            transition->onExit();
            transition->cleanup();
            current = transition->getInScene();
        }
        current->onExitTransitionDidStart();
        current->onExit();
        current->cleanup();
    }
    // The scenes below were paused when covered; they only need their cleanup.
    for (auto& scene : sceneStack_)
        if (scene != running && scene != current)
            scene->cleanup();
    sceneStack_.clear();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    // Cleared last, so an end() called from one of the hooks above does not carry over.
    endRequested_ = false;
}

// ---- time ------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        std::fprintf(stderr, "engine: animation interval %g is not positive; keeping %g\n", seconds,
                     interval_);
        return;
    }
    interval_ = seconds;
}

void Director::step(int count) {
    if (insideStep_) {
        std::fprintf(stderr, "engine: Director::step called from inside a step; ignored\n");
        return;
    }
    // The conditions are checked before each step: if end() is called during the third step of
    // step(10), that step finishes and the other seven are skipped.
    for (int i = 0; i < count && !ended_ && animating_; ++i) {
        insideStep_ = true;
        applyPendingSceneChange();
        if (!ended_ && !paused_)
            scheduler_->update(static_cast<float>(interval_));
        if (!ended_) {
            applyPendingSceneChange();
            inputDispatcher_->update();
        }
        insideStep_ = false;
        // The clock also advances in paused steps and in the step that ends the director.
        totalTime_ += interval_;
        ++totalFrames_;
        AutoreleasePool::instance().drain();
    }
}

// ---- drawing ---------------------------------------------------------------------------

void Director::drawScene(Renderer& renderer) {
    if (runningScene_)
        runningScene_->visit(renderer, AffineTransform::identity());
}

// ---- geometry --------------------------------------------------------------------------

void Director::setDesignResolutionSize(const Size& size) {
    // updateFit divides by the design size and by the scale made from the frame size, so neither
    // may have a zero side.
    if (size.width <= 0 || size.height <= 0) {
        std::fprintf(stderr, "engine: design size %gx%g ignored\n", size.width, size.height);
        return;
    }
    designSize_ = size;
    updateFit();
}

void Director::setFrameSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) {
        std::fprintf(stderr, "engine: frame size %gx%g ignored\n", size.width, size.height);
        return;
    }
    frameSize_ = size;
    updateFit();
}

// A 1280x720 design in a 1920x1200 frame gives min(1.5, 1.67) = 1.5, a visible size of 1280x800
// and an origin of (0, -40): 40 design units of bar below and above.
void Director::updateFit() {
    // Contain: the whole design area in the frame, bars of equal width on the longer side.
    fitScale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    visibleSize_ = frameSize_ / fitScale_;
    visibleOrigin_ = {(designSize_.width - visibleSize_.width) / 2,
                      (designSize_.height - visibleSize_.height) / 2};
}

// Clips the visible area to the design area: with an origin of (0, -40) and a size of 1280x800, y
// runs from max(0, -40) = 0 to min(720, 760) = 720.
Rect Director::getVisibleDesignRect() const {
    const Vec2 origin{std::max(0.0f, visibleOrigin_.x), std::max(0.0f, visibleOrigin_.y)};
    const Vec2 end{std::min(designSize_.width, visibleOrigin_.x + visibleSize_.width),
                   std::min(designSize_.height, visibleOrigin_.y + visibleSize_.height)};
    return {origin, Size(end.x - origin.x, end.y - origin.y)};
}

// The negative y scale flips the axis. With scale 1.5, frame height 1200 and origin y -40, design
// y 0 lands on pixel row 1140 and y 720 on row 60.
AffineTransform Director::designToFrameTransform() const {
    return {fitScale_,
            0,
            0,
            -fitScale_,
            -visibleOrigin_.x * fitScale_,
            frameSize_.height + visibleOrigin_.y * fitScale_};
}

// The inverse of designToFrameTransform; the two must change together. Row 60 in that example
// gives (1200 - 60) / 1.5 - 40 = 720.
Vec2 Director::convertFrameToDesign(const Vec2& framePixel) const {
    return {framePixel.x / fitScale_ + visibleOrigin_.x,
            (frameSize_.height - framePixel.y) / fitScale_ + visibleOrigin_.y};
}

} // namespace engine
