// The director: runs one scene at a time from a stack, advances the world in fixed steps
// on a virtual clock, and owns the scheduler, the action manager and the input
// dispatchers. The backend tells it the frame size; the fit shows the whole design area in
// the frame (scale = min(frame / design), centred), and what the frame shows beyond it on
// the longer side (letterbox or pillarbox bars) is visible too.
//
// One step (step(n) runs n of them; nothing happens while the animation is stopped):
//   1. a pending scene change is applied;
//   2. the scheduler runs: actions, then updates by priority, then timers;
//   3. a scene change requested during the step is applied, and the menu focus is checked;
//   4. the autorelease pool is drained.
// Scene changes requested outside a step wait for the next one, except runWithScene when
// nothing runs yet, which starts the scene at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/InputDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"

namespace engine {

class Renderer;
class Scene;

class Director {
  public:
    static Director* getInstance();
    // Ends the running scenes and discards the director; the next getInstance() makes a
    // fresh one. For tests (between cases) and for shutdown.
    static void purge();
    ~Director();

    // ---- scenes ------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Replaces the running scene (which gets cleanup).
    void replaceScene(Scene* scene);
    // Pauses the running scene (onExit, no cleanup) and runs `scene` on top of it.
    void pushScene(Scene* scene);
    // Goes back to the scene below; with only one scene left, ends the director.
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    // True while a transition scene is running.
    bool isInTransition() const;
    // True from a replace, push, pop or end until the next step applies it.
    bool isSceneChangePending() const { return nextScene_ != nullptr || endRequested_; }
    // Ends at the next step: every scene exits and is released; hasEnded() turns true.
    void end();
    bool hasEnded() const { return ended_; }

    // ---- time --------------------------------------------------------------------------
    void step(int count = 1);
    // The fixed step, 1/60 s by default.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // While paused, steps drain the pool and change scenes but run no scheduler.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Virtual clock: seconds and steps run so far.
    double getTotalTime() const { return totalTime_; }
    unsigned long long getTotalFrames() const { return totalFrames_; }
    bool isInsideStep() const { return insideStep_; }

    // ---- drawing -----------------------------------------------------------------------
    // Visits the running scene.
    void drawScene(Renderer& renderer);
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- screen geometry ---------------------------------------------------------------
    // 1280 x 720 by default.
    void setDesignResolutionSize(const Size& size);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The design size: what the scene graph lays out against.
    const Size& getWinSize() const { return designSize_; }
    // Frame size in pixels (the window, or the offscreen target); a resized window sets it
    // again and the fit follows.
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }
    // Pixels per design unit of the fit.
    float getFitScale() const { return fitScale_; }
    // What the frame shows, in design units: the design area and the bars beside it.
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    // The part of the design area on screen (all of it with this fit): what screens lay
    // out against, so every button stays on screen whatever the window's shape.
    Rect getVisibleDesignRect() const;
    // Design coordinates to frame pixels (origin top left, y down) and back.
    AffineTransform designToFrameTransform() const;
    Vec2 convertFrameToDesign(const Vec2& framePixel) const;
    // For picking art of the right resolution; 1 by default.
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // ---- subsystems --------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
    // Where every input enters (keys, pads, touches, the mouse); see InputDispatcher.h.
    InputDispatcher* getInputDispatcher() const { return inputDispatcher_.get(); }

  private:
    Director();
    void applyPendingSceneChange();
    void tearDown();
    void updateFit();

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<InputDispatcher> inputDispatcher_;

    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool cleanupRunningOnSwitch_ = false;
    bool endRequested_ = false;
    bool ended_ = false;

    double interval_ = 1.0 / 60.0;
    double totalTime_ = 0;
    unsigned long long totalFrames_ = 0;
    bool animating_ = true;
    bool paused_ = false;
    bool insideStep_ = false;
    bool displayStats_ = false;

    Size designSize_{1280, 720};
    Size frameSize_{1280, 720};
    float fitScale_ = 1;
    Size visibleSize_{1280, 720};
    Vec2 visibleOrigin_;
    float contentScaleFactor_ = 1;
};

} // namespace engine
