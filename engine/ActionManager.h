// Runs the actions of every target once per step (before updates and timers). Targets are
// visited in the order their first action arrived, a target's actions in the order they
// were added. Adding or removing actions from inside an action is safe: a new action is
// first stepped on the next step. The manager does not own targets: a Node removes its
// actions when it is destroyed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

class Node;

class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    // Starts `action` on `target` now (startWithTarget) and steps it from the next step.
    // `paused` is the target's state when the manager does not know the target yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t numberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct TargetEntry;
    TargetEntry* entryFor(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<TargetEntry>> targets_;
    std::unordered_map<const Node*, TargetEntry*> index_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    bool compacting_ = false;
};

} // namespace engine
