// Actions made of actions: one after another (Sequence), together (Spawn), n times (Repeat),
// and without end (RepeatForever). Time that overshoots one part is handed to the next, so
// a chain of parts ends exactly when the sum of their durations has elapsed.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

// Null entries (a create() that failed) are skipped. Instant parts run when reached.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A> static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The reversed parts in reverse order; nullptr if a part cannot be reversed.
    Sequence* reverse() const override;

  protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);

  private:
    void startPart(std::size_t index);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> ends_; // cumulative end time of each part
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A> static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* reverse() const override;

  protected:
    bool init(const std::vector<FiniteTimeAction*>& actions);

  private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// Runs `inner` `times` times in a row (restarting it from the target's current state).
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

  protected:
    bool init(FiniteTimeAction* inner, unsigned times);

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Restarts `inner` whenever it finishes, handing over the overshoot; never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    bool init(ActionInterval* inner);

  private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
