// The notification centre; changes made during a post are applied when the outermost
// post returns.
#include "engine/NotificationCenter.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace engine {

namespace {
// The slot outlives the centre in it: after purge() empties it, the next getInstance() creates a
// fresh centre. Pointers obtained earlier are then dangling.
std::unique_ptr<NotificationCenter>& instanceSlot() {
    static std::unique_ptr<NotificationCenter> instance;
    return instance;
}
} // namespace

NotificationCenter* NotificationCenter::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<NotificationCenter>();
    return slot.get();
}

void NotificationCenter::purge() {
    instanceSlot().reset();
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name,
                                     Ref* object) {
    // An empty std::function would throw when called, so it is refused. The object is not part of
    // the key: the same target and name with another object is also ignored.
    if (!callback || hasObserver(target, name))
        return;
    Observer observer{target, std::move(callback), name, object, false};
    (postDepth_ > 0 ? pendingAdds_ : observers_).push_back(std::move(observer));
}

// Only marks the entries; compact() erases them at once, or after the outermost post if one is
// running.
void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto* list : {&observers_, &pendingAdds_})
        for (Observer& o : *list)
            if (o.target == target && o.name == name)
                o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    for (auto* list : {&observers_, &pendingAdds_}) {
        for (Observer& o : *list) {
            if (o.target == target && !o.removed) {
                o.removed = true;
                ++removed;
            }
        }
    }
    compact();
    return removed;
}

// Marked entries do not count, so a callback can remove an observer and register it again within
// the same post.
bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    auto matches = [&](const Observer& o) { return o.target == target && o.name == name && !o.removed; };
    return std::any_of(observers_.begin(), observers_.end(), matches) ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), matches);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++postDepth_;
    // Indexed: additions wait in pendingAdds_ and removals only mark, so entries stay put.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        // The reference stays valid during the callback because observers_ is not resized while
        // postDepth_ is above zero.
        const Observer& o = observers_[i];
        if (o.removed || o.name != name)
            continue;
        // Skips only when both objects are given and differ: an observer of A hears posts of A and
        // posts without an object, but not posts of B.
        if (o.object && object && o.object != object)
            continue;
        o.callback(object);
    }
    --postDepth_;
    compact();
}

void NotificationCenter::compact() {
    if (postDepth_ > 0)
        return;
    // A destroyed callback may destroy what it captured, which may remove observers: the
    // removed ones are destroyed only after the list is whole again.
    std::vector<Observer> dead;
    // The stable form keeps the survivors in registration order, which is the order of calling.
    auto firstRemoved = std::stable_partition(observers_.begin(), observers_.end(),
                                              [](const Observer& o) { return !o.removed; });
    std::move(firstRemoved, observers_.end(), std::back_inserter(dead));
    observers_.erase(firstRemoved, observers_.end());
    std::vector<Observer> adds;
    // Emptied by swapping before the additions are applied. One that was removed while still
    // waiting goes to the dead list and never becomes active.
    adds.swap(pendingAdds_);
    for (Observer& o : adds)
        (o.removed ? dead : observers_).push_back(std::move(o));
}

} // namespace engine
