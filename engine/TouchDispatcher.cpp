// Touch dispatch. During a dispatch the handler lists are only marked (removals) or
// queued (additions); the changes are applied when the outermost dispatch returns.
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

// Routes touch events to two priority-ordered lists of handlers. touchEvent keeps one Touch per
// live id and passes it to dispatch, which drops it while dispatch is off and otherwise runs
// dispatchTouches: targeted handlers first, touch by touch, then standard ones with the touches
// left unswallowed. Delegates may call back in while the lists are being walked, so dispatchDepth_
// counts the nesting; until it is back at zero, removals only set a flag and additions wait in
// pendingAdds_. applyPending then brings the lists up to date.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    int priority;
    bool targeted;
    bool swallows;
    bool removed = false;
    std::vector<Touch*> claimed = {}; // targeted: touches it claimed and still follows
};

namespace {

// Keeps a delegate that is also a Ref alive while it is called.
class HoldDelegate {
  public:
    // The cast gives null for a delegate that is not a Ref, and then nothing is held.
    explicit HoldDelegate(TouchDelegate* d) : ref_(dynamic_cast<Ref*>(d)) {}

  private:
    RefPtr<Ref> ref_;
};

} // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    // One registration per delegate across both lists and the queue; a second add is ignored,
    // whatever its kind or priority. An entry already marked removed does not count, so a delegate
    // can be removed and added again within one dispatch.
    if (!delegate || hasDelegate(delegate))
        return;
    insertHandler(std::make_unique<Handler>(Handler{delegate, priority, true, swallowsTouches}));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate || hasDelegate(delegate))
        return;
    insertHandler(std::make_unique<Handler>(Handler{delegate, priority, false, false}));
}

void TouchDispatcher::insertHandler(std::unique_ptr<Handler> handler) {
    if (dispatchDepth_ > 0) {
        pendingAdds_.push_back(std::move(handler));
        return;
    }
    auto& list = handler->targeted ? targeted_ : standard_;
    // Before the first handler of the same priority: the later registration is asked first.
    auto pos = std::lower_bound(list.begin(), list.end(), handler->priority,
                                [](const auto& h, int p) { return h->priority < p; });
    // In a list with priorities -128, 0, 0, 5 a new 0 lands at index 1, ahead of both zeros.
    list.insert(pos, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // A queued handler is in neither list yet, so no loop can be standing on it and it is dropped
    // outright.
    std::erase_if(pendingAdds_, [&](const auto& h) { return h->delegate == delegate; });
    for (auto* list : {&targeted_, &standard_})
        for (auto& h : *list)
            if (h->delegate == delegate)
                h->removed = true;
    if (dispatchDepth_ == 0)
        applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    for (auto* list : {&targeted_, &standard_})
        for (auto& h : *list)
            h->removed = true;
    if (dispatchDepth_ == 0)
        applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&targeted_, &standard_}) {
        for (auto& h : *list) {
            if (h->delegate != delegate || h->removed)
                continue;
            // Copied before the old entry goes, because applyPending may destroy h. The copy takes
            // along the touches claimed so far.
            auto moved = std::make_unique<Handler>(*h);
            moved->priority = priority;
            h->removed = true;
            if (dispatchDepth_ == 0)
                applyPending();
            // At depth zero applyPending has just erased from the list being walked, so the loops
            // must not continue; hence the return.
            insertHandler(std::move(moved));
            return;
        }
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_, &pendingAdds_})
        for (const auto& h : *list)
            if (h->delegate == delegate && !h->removed)
                return true;
    return false;
}

// Call at depth zero only: it erases from lists that a running dispatch would be walking, and
// insertHandler would put the additions straight back in the queue.
void TouchDispatcher::applyPending() {
    for (auto* list : {&targeted_, &standard_})
        std::erase_if(*list, [](const auto& h) { return h->removed; });
    std::vector<std::unique_ptr<Handler>> adds;
    adds.swap(pendingAdds_);
    // The queue is in registration order, so of two additions with equal priority the later one
    // still ends up first.
    for (auto& h : adds)
        insertHandler(std::move(h));
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    if (!dispatchEvents_ || touches.empty())
        return;
    dispatchTouches(phase, touches);
}

void TouchDispatcher::dispatchTouches(Phase phase, const std::vector<Touch*>& touches) {
    ++dispatchDepth_;
    std::vector<Touch*> unswallowed = touches;

    for (Touch* touch : touches) {
        // The list holds raw pointers; this keeps the touch alive even if a callback drops the
        // last other reference.
        RefPtr<Touch> holdTouch(touch);
        for (const auto& handler : targeted_) {
            Handler& h = *handler;
            if (h.removed)
                continue;
            HoldDelegate hold(h.delegate);
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h.delegate->onTouchBegan(touch);
                // A handler removed during its own onTouchBegan gets no claim recorded, but its
                // true result still counts for swallowing below.
                if (claimed && !h.removed)
                    h.claimed.push_back(touch);
            } else if (auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
                       it != h.claimed.end()) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h.delegate->onTouchMoved(touch);
                } else {
                    // Erased before the callback: a nested dispatch could change h.claimed and
                    // leave the iterator invalid.
                    h.claimed.erase(it);
                    if (phase == Phase::Ended)
                        h.delegate->onTouchEnded(touch);
                    else
                        h.delegate->onTouchCancelled(touch);
                }
            }
            if (claimed && h.swallows) {
                // Only the copy loses the touch, since `touches` is being iterated. The break
                // keeps it from the targeted handlers further down.
                std::erase(unswallowed, touch);
                break;
            }
        }
    }

    if (!unswallowed.empty()) {
        // One call per handler for the whole event, not one per touch: if touches 1 and 2 arrive
        // and 1 is swallowed, the list passed holds 2 alone.
        for (const auto& handler : standard_) {
            if (handler->removed)
                continue;
            HoldDelegate hold(handler->delegate);
            TouchDelegate* d = handler->delegate;
            switch (phase) {
            case Phase::Began:
                d->onTouchesBegan(unswallowed);
                break;
            case Phase::Moved:
                d->onTouchesMoved(unswallowed);
                break;
            case Phase::Ended:
                d->onTouchesEnded(unswallowed);
                break;
            case Phase::Cancelled:
                d->onTouchesCancelled(unswallowed);
                break;
            }
        }
    }

    // A dispatch started from a callback goes from 2 to 1 here and leaves the lists alone, because
    // the outer loops still walk them.
    if (--dispatchDepth_ == 0)
        applyPending();
}

void TouchDispatcher::touchEvent(Phase phase, int id, const Vec2& location) {
    auto it = liveTouches_.find(id);
    if (phase == Phase::Began) {
        // A touch that starts while dispatch is off is never followed.
        if (it != liveTouches_.end() || !dispatchEvents_)
            return;
        RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch(id, location));
        liveTouches_.emplace(id, touch);
        dispatch(phase, {touch.get()});
        return;
    }
    if (it == liveTouches_.end())
        return;
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    // The id is freed before the callbacks run, so one of them can begin a new touch with it; the
    // local reference keeps this one alive.
    if (phase != Phase::Moved)
        liveTouches_.erase(it);
    dispatch(phase, {touch.get()});
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    touchEvent(Phase::Began, id, location);
}
void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    touchEvent(Phase::Moved, id, location);
}
void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    touchEvent(Phase::Ended, id, location);
}
void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    touchEvent(Phase::Cancelled, id, location);
}

// Works on a copy with the map already emptied, so callbacks can begin new touches without
// disturbing the loop, and a late ended for a cancelled id finds nothing.
void TouchDispatcher::cancelAllTouches() {
    std::vector<RefPtr<Touch>> live;
    for (auto& [id, touch] : liveTouches_)
        live.push_back(touch);
    liveTouches_.clear();
    for (auto& touch : live)
        dispatch(Phase::Cancelled, {touch.get()});
}

} // namespace engine
