// The notification centre; changes made during a post are applied when the outermost
// post returns.
#include "engine/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<NotificationCenter>& instanceSlot() {
    static std::unique_ptr<NotificationCenter> instance;
    return instance;
}
}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<NotificationCenter>();
    return slot.get();
}

void NotificationCenter::purge() { instanceSlot().reset(); }

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* object) {
    if (!callback || hasObserver(target, name)) return;
    Observer observer{target, std::move(callback), name, object, false};
    (postDepth_ > 0 ? pendingAdds_ : observers_).push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(pendingAdds_, [&](const Observer& o) { return o.target == target && o.name == name; });
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = static_cast<int>(std::erase_if(pendingAdds_, [&](const Observer& o) { return o.target == target; }));
    for (Observer& o : observers_) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++removed;
        }
    }
    compact();
    return removed;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    auto matches = [&](const Observer& o) { return o.target == target && o.name == name && !o.removed; };
    return std::any_of(observers_.begin(), observers_.end(), matches) ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), matches);
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++postDepth_;
    // Indexed: additions wait in pendingAdds_ and removals only mark, so entries stay put.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        const Observer& o = observers_[i];
        if (o.removed || o.name != name) continue;
        if (o.object && object && o.object != object) continue;
        o.callback(object);
    }
    --postDepth_;
    compact();
}

void NotificationCenter::compact() {
    if (postDepth_ > 0) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
    for (Observer& o : pendingAdds_) observers_.push_back(std::move(o));
    pendingAdds_.clear();
}

}  // namespace engine
