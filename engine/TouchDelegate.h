// What a touch handler implements. Targeted handlers get one touch at a time and claim it
// by returning true from onTouchBegan; standard handlers get every unswallowed touch of an
// event at once. Every method has a do-nothing default.
#pragma once

#include <vector>

namespace engine {

class Touch;

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;

    // Targeted: return true to claim the touch (and get its moved/ended/cancelled).
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    // Standard.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

} // namespace engine
