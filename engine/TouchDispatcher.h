// Delivers touches to handlers. Targeted handlers are asked in priority order (lower value
// first; equal priorities: the later registration first). A handler that claims a touch
// gets its moved/ended/cancelled; a claiming handler that swallows keeps the touch from
// the handlers after it and from standard handlers, which get what is left. Adding or
// removing handlers during a dispatch is safe: a removed handler is not called again, an
// added one takes part from the next event. Handlers are not owned; one that is a Ref is
// kept alive while it is being called.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/Types.h"

namespace engine {

class TouchDispatcher {
  public:
    // Menus sit at this priority; modal dialogs below it.
    static constexpr int kMenuPriority = -128;

    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // While off (during scene transitions), touches are dropped.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Event entry points, locations in design coordinates. A touch id is live from its
    // began to its ended/cancelled; a began for a live id or a move for an unknown one is
    // ignored.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Several touches of one event (e.g. a multi-finger move).
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    // Cancels every live touch (e.g. when the window loses focus).
    void cancelAllTouches();

  private:
    struct Handler;
    void dispatchTouches(Phase phase, const std::vector<Touch*>& touches);
    void insertHandler(std::unique_ptr<Handler> handler);
    void applyPending();
    void touchEvent(Phase phase, int id, const Vec2& location);

    std::vector<std::unique_ptr<Handler>> targeted_; // ordered as they are asked
    std::vector<std::unique_ptr<Handler>> standard_;
    std::vector<std::unique_ptr<Handler>> pendingAdds_;
    std::map<int, RefPtr<Touch>> liveTouches_;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

} // namespace engine
