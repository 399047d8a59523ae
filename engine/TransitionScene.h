// A scene that leads from the running scene to a new one over a duration, drawing both as
// it likes. While it runs, touches and keys are not dispatched. Hooks: the outgoing scene
// gets onExitTransitionDidStart at the start and onExit at the end; the incoming one gets
// onEnter at the start and onEnterTransitionDidFinish at the end, after which the director
// runs the incoming scene by itself.
#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    static TransitionScene* create(float duration, Scene* incoming);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the outgoing scene then the incoming one, then the transition's own children.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // Set by the director when the transition starts: the scene it leaves, and whether
    // that scene is replaced (cleaned up at the end) or pushed down (kept).
    void setOutScene(Scene* outgoing, bool cleanupAtEnd);

  protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* incoming);
    // Ends the transition: the scene hooks, then the director runs the incoming scene.
    // Subclasses call it from their last action.
    void finish();
    // For subclasses that draw one scene at a time.
    void hideOutShowIn();
    bool isInSceneShown() const { return inShown_; }

  private:
    void completeHooks();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool cleanupOutAtEnd_ = true;
    bool finished_ = false;
    bool inShown_ = false;
    bool touchesWereDispatched_ = true;
    bool keysWereDispatched_ = true;
};

} // namespace engine
