// The action base classes. An action changes its target over time; the action manager
// steps every running action once per step. Interval actions map elapsed time to
// update(t), t in [0, 1] (an ease may push t beyond); instant actions run when reached.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Called when the action is run on `target` (or restarted by a Repeat/Sequence);
    // the action reads its start values from the target here.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once after the action has finished; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0 = start, 1 = end).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

// An action with a known duration: the only kind a Sequence, Spawn or Repeat holds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // A new (autoreleased) action that undoes this one, or nullptr when there is none.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

  protected:
    float duration_ = 0;
};

// Runs over `duration` seconds. The first step after start advances by its dt.
class ActionInterval : public FiniteTimeAction {
  public:
    // Elapsed time within this much of the duration counts as finished.
    static constexpr double kTolerance = 1e-6;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since start (may run past the duration by the last step's overshoot).
    double getElapsed() const { return elapsed_; }

  protected:
    bool initWithDuration(float duration);

  private:
    double elapsed_ = 0;
};

// Does its work in one go, on the first step after it was reached.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  private:
    bool done_ = false;
};

} // namespace engine
