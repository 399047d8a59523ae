// Back/menu key dispatch; changes made during a dispatch are applied after it.
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

// Delivers the back and menu keys to a list of bare delegate pointers, and lets handlers add or
// remove delegates in the middle of a delivery. dispatchDepth_ counts nested dispatchKey calls.
// While it is above zero, additions queue in pendingAdds_ and removals only set a flag; the
// outermost call applies both at its end.
void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || hasDelegate(delegate))
        return;
    if (dispatchDepth_ > 0)
        pendingAdds_.push_back(delegate);
    else
        delegates_.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::erase(pendingAdds_, delegate);
    for (Entry& e : delegates_)
        if (e.delegate == delegate)
            e.removed = true;
    if (dispatchDepth_ == 0)
        std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
}

void KeypadDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    for (Entry& e : delegates_)
        e.removed = true;
    if (dispatchDepth_ == 0)
        delegates_.clear();
}

// A flagged entry counts as absent, so a delegate removed during a dispatch can be added again
// before it ends.
bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    if (std::find(pendingAdds_.begin(), pendingAdds_.end(), delegate) != pendingAdds_.end())
        return true;
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

bool KeypadDispatcher::dispatchKey(KeypadKey key) {
    if (!dispatchEvents_)
        return false;
    ++dispatchDepth_;
    bool delivered = false;
    // Indexed: entries added during the dispatch wait in pendingAdds_, so the size is fixed.
    for (std::size_t i = 0; i < delegates_.size(); ++i) {
        if (delegates_[i].removed)
            continue;
        KeypadDelegate* d = delegates_[i].delegate;
        // Keeps a delegate that is also a Ref alive until its handler has returned, even if the
        // handler drops the last other reference.
        RefPtr<Ref> hold(dynamic_cast<Ref*>(d));
        delivered = true;
        if (key == KeypadKey::Back)
            d->keyBackClicked();
        else
            d->keyMenuClicked();
    }
    // Only the outermost call may change the list, since outer loops still index into it.
    if (--dispatchDepth_ == 0) {
        std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
        for (KeypadDelegate* d : pendingAdds_)
            delegates_.push_back({d, false});
        pendingAdds_.clear();
    }
    return delivered;
}

} // namespace engine
