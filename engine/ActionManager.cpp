// The action manager. Each target has an entry with its actions; during a step, removed
// actions leave empty slots and removed targets a flag, both swept after the step.
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

struct ActionManager::TargetEntry {
    Node* target;
    bool paused;
    bool removed = false;
    std::vector<RefPtr<Action>> actions = {}; // null slots are removed actions
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        targets_.push_back(std::make_unique<TargetEntry>(TargetEntry{target, paused}));
        entry = targets_.back().get();
        index_.emplace(target, entry);
    }
    // Appended slots are beyond the count the running step walks, so a new action is
    // first stepped on the next step.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

// Releasing an action can destroy objects it holds (and their actions), which calls back
// into the manager; so a removed action is let go only after the manager is consistent.
void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    TargetEntry* entry = entryFor(action->getTarget());
    if (!entry)
        return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end())
        return;
    RefPtr<Action> dropped = std::move(*it);
    needsCompaction_ = true;
    if (!updating_)
        compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry)
        return;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [tag](const auto& a) { return a && a->getTag() == tag; });
    if (it == entry->actions.end())
        return;
    RefPtr<Action> dropped = std::move(*it);
    needsCompaction_ = true;
    if (!updating_)
        compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry)
        return;
    entry->removed = true;
    index_.erase(target);
    needsCompaction_ = true;
    if (!updating_)
        compact();
}

void ActionManager::removeAllActions() {
    for (auto& entry : targets_)
        entry->removed = true;
    index_.clear();
    needsCompaction_ = true;
    if (!updating_)
        compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (TargetEntry* entry = entryFor(target))
        for (const auto& action : entry->actions)
            if (action && action->getTag() == tag)
                return action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry)
        return 0;
    return std::count_if(entry->actions.begin(), entry->actions.end(),
                         [](const auto& a) { return a != nullptr; });
}

std::size_t ActionManager::numberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [target, entry] : index_)
        count += numberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = entryFor(target)) {
        entry->paused = true;
        return;
    }
    // Remember the pause so that actions run later on this target start paused.
    targets_.push_back(std::make_unique<TargetEntry>(TargetEntry{target, true}));
    index_.emplace(target, targets_.back().get());
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = entryFor(target)) {
        entry->paused = false;
        if (entry->actions.empty()) {
            needsCompaction_ = true;
            if (!updating_)
                compact();
        }
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t targetCount = targets_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        TargetEntry* entry = targets_[i].get();
        if (entry->removed || entry->paused)
            continue;
        RefPtr<Node> holdTarget(entry->target);
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t j = 0; j < actionCount && !entry->removed && !entry->paused; ++j) {
            RefPtr<Action> action = entry->actions[j]; // kept alive while it runs
            if (!action)
                continue;
            action->step(dt);
            if (action->isDone() && !entry->removed && entry->actions[j] == action) {
                entry->actions[j] = nullptr;
                needsCompaction_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (!needsCompaction_ || compacting_)
        return;
    compacting_ = true;
    needsCompaction_ = false;
    std::vector<std::unique_ptr<TargetEntry>> dead;
    for (auto& entry : targets_) {
        std::erase(entry->actions, nullptr);
        if (!entry->removed && entry->actions.empty() && !entry->paused) {
            entry->removed = true;
            index_.erase(entry->target);
        }
        if (entry->removed)
            dead.push_back(std::move(entry));
    }
    std::erase(targets_, nullptr);
    compacting_ = false;
    dead.clear(); // may call back into the manager, which is consistent again
    if (needsCompaction_ && !updating_)
        compact();
}

} // namespace engine
