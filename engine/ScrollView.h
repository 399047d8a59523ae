// A window onto a larger container node: the finger drags the container, a fling keeps it
// going and slows down, and it springs back inside its bounds (bounceable) when it overran
// them. Drawing is clipped to the view rectangle. The content offset is the container's
// position: (0, 0) shows the container's bottom-left corner at the view's bottom left.
//
// Touches: one targeted handler at the layer's touch priority that does not swallow, so
// buttons inside the container get the same touch. Subclasses may override the four touch
// handlers and registerWithTouchDispatcher(); the tracked touches, the dragging and
// touch-moved flags and the fling velocity are theirs to read and adjust.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset (drag, fling, animation, or set by code).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    // Zooming is not offered; kept so delegates can be written as for other engines.
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

enum class ScrollViewDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
  public:
    // `container` may be nullptr: an empty layer of the view's size is made.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Replaces the container (offset (0, 0)).
    void setContainer(Node* container);
    // Sets the container's size (what can be scrolled over) as well as the view's own.
    void setContentSize(const Size& size) override;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    // Bounceable (default): drags and flings may overrun the bounds and spring back.
    // Otherwise the offset stays within them.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    // Not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Moves the container; animated = over kBounceDuration. A bounceable view takes any
    // offset; otherwise it is clamped to the bounds. Ends any fling or animation.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the container to `offset` at an even speed over `seconds` (0: at once).
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The bounds of the content offset: the container's edges may not come inside the
    // view's. Content smaller than the view rests at the view's top left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // True while a fling or an animation moves the container.
    bool isScrolling() const { return decelerating_ || animating_; }

    // The view rectangle in world (design) coordinates.
    Rect getViewRect() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onExit() override;

    // A drag must go this far (design points) before the container follows it.
    static constexpr float kMoveThreshold = 8;
    // Fling velocity kept per step (60 per second).
    static constexpr float kDeceleration = 0.95f;
    // The fling stops when the velocity falls to this (points per step).
    static constexpr float kStopSpeed = 1;
    // Beyond the bounds, the fling stops once it overran them by this fraction of the view.
    static constexpr float kOverrunFactor = 0.2f;
    static constexpr float kBounceDuration = 0.15f;
    // A finger that rested this many steps before lifting gives no fling.
    static constexpr unsigned kFlingMaxRestSteps = 3;

  protected:
    ScrollView() = default;

    const std::vector<RefPtr<Touch>>& getTrackedTouches() const { return touches_; }
    bool isTracked(const Touch* touch) const;
    void removeTrackedTouch(const Touch* touch);
    void setDragging(bool dragging) { dragging_ = dragging; }
    void setTouchMoved(bool moved) { touchMoved_ = moved; }
    // The fling velocity: the last drag step, in design points per step.
    const Vec2& getScrollDistance() const { return scrollDistance_; }
    void setScrollDistance(const Vec2& distance) { scrollDistance_ = distance; }
    // Puts the container back inside the bounds (animated or at once).
    void relocateContainer(bool animated);

  private:
    void setContainerPosition(const Vec2& offset);
    Vec2 clampOffset(const Vec2& offset) const;
    void startScrollTimer();
    void stopMotion();
    void scrollStep(float dt);
    Vec2 axisFiltered(const Vec2& v) const;

    Size viewSize_;
    RefPtr<Node> container_; // also a child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    std::vector<RefPtr<Touch>> touches_;
    Vec2 touchPoint_; // last drag point, in this node's space
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 scrollDistance_;
    unsigned long long lastMoveStep_ = 0; // the director step of the last drag move

    bool decelerating_ = false;
    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    float animationDuration_ = 0, animationElapsed_ = 0;
};

} // namespace engine
