// Scroll view dragging, fling, bounce, animation and clipping.
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {

// Moves a container node behind a fixed view rectangle. While one finger drags, the touch handlers
// add each finger step to the container's position and keep it in scrollDistance_. After the
// finger lifts, scrollStep replays that step with decay, or runs a timed animation between two
// offsets. Both motions share one named timer and are told apart by decelerating_ and animating_.
// Offset changes go through setContainerPosition, so the delegate hears of drags, flings and
// animations alike.
const std::string kScrollTimer = "engine.ScrollView.scroll";

// How far `value` lies outside [low, high] (0 inside).
float overrun(float value, float low, float high) {
    if (value < low)
        return low - value;
    if (value > high)
        return value - high;
    return 0;
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    return autoreleased(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init())
        return false;
    if (!container) {
        container = Layer::create();
        if (!container)
            return false;
        container->setContentSize(viewSize);
    }
    setViewSize(viewSize);
    setContainer(container);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Calls the Layer version because this class's own setContentSize resizes the container
    // instead.
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get())
        return;
    stopMotion();
    if (container_)
        removeChild(container_, true);
    // Taken into container_ before it leaves its old parent, so a reference is held while that
    // parent lets go of it.
    container_ = container;
    container->ignoreAnchorPointForPosition(true);
    container->setAnchorPoint({0, 0});
    if (container->getParent())
        container->removeFromParentAndCleanup(false);
    addChild(container);
    setContainerPosition({0, 0});
}

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sizes every layer before the container exists; the view keeps its own size.
    if (container_)
        container_->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2{};
}

// A view 100 high with content 300 high allows y from -200 to 0. With content 60 high both bounds
// are 40, which pins it to the top. Horizontally, narrow content gets 0 for both. The low bound
// never exceeds the high one, as std::clamp in clampOffset requires.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_)
        return {};
    const Size& c = container_->getContentSize();
    return {std::min(0.0f, viewSize_.width - c.width * container_->getScaleX()),
            viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!container_)
        return {};
    const Size& c = container_->getContentSize();
    return {0, std::max(0.0f, viewSize_.height - c.height * container_->getScaleY())};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

Vec2 ScrollView::axisFiltered(const Vec2& v) const {
    switch (direction_) {
    case ScrollViewDirection::Horizontal:
        return {v.x, 0};
    case ScrollViewDirection::Vertical:
        return {0, v.y};
    case ScrollViewDirection::Both:
        break;
    }
    return v;
}

// Does not clamp; callers pass an offset that is already limited where it has to be.
void ScrollView::setContainerPosition(const Vec2& offset) {
    if (!container_)
        return;
    container_->setPosition(offset);
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    const Vec2 target = bounceable_ ? offset : clampOffset(offset);
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
        return;
    }
    stopMotion();
    setContainerPosition(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopMotion();
    // Also keeps a zero duration away from the division in scrollStep.
    if (seconds <= 0) {
        setContainerPosition(offset);
        return;
    }
    animating_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationDuration_ = seconds;
    animationElapsed_ = 0;
    startScrollTimer();
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 current = getContentOffset();
    const Vec2 target = clampOffset(current);
    // Inside the bounds nothing is touched: no motion is stopped and the delegate is not called.
    if (target == current)
        return;
    if (animated)
        setContentOffsetInDuration(target, kBounceDuration);
    else
        setContentOffset(target, false);
}

// The caller also sets animating_ or decelerating_; with neither set, the first scrollStep takes
// the timer off again.
void ScrollView::startScrollTimer() {
    schedule([this](float dt) { scrollStep(dt); }, kScrollTimer);
}

void ScrollView::stopMotion() {
    decelerating_ = false;
    animating_ = false;
    unschedule(kScrollTimer);
}

void ScrollView::scrollStep(float dt) {
    if (animating_) {
        animationElapsed_ += dt;
        const float t = std::min(1.0f, animationElapsed_ / animationDuration_);
        // Settled before the position changes, because the delegate runs inside that call: an
        // animation it starts there keeps its flag, and the check at the end leaves the timer
        // running.
        animating_ = t < 1;
        setContainerPosition(Vec2::lerp(animationFrom_, animationTo_, t));
    } else if (decelerating_) {
        // The velocity is in points per step, so dt plays no part. Inside the bounds 10 becomes
        // 9.5, then 9.025.
        Vec2 next = getContentOffset() + scrollDistance_;
        if (!bounceable_) {
            // Only the axis that hit its bound loses its velocity; the other one glides on.
            const Vec2 clamped = clampOffset(next);
            if (clamped.x != next.x)
                scrollDistance_.x = 0;
            if (clamped.y != next.y)
                scrollDistance_.y = 0;
            next = clamped;
        }
        setContainerPosition(next);
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        const Vec2 out{overrun(next.x, low.x, high.x), overrun(next.y, low.y, high.y)};
        // Past the bounds the content brakes hard, then springs back.
        scrollDistance_.x *= out.x > 0 ? 0.5f : kDeceleration;
        scrollDistance_.y *= out.y > 0 ? 0.5f : kDeceleration;
        // Both axes must be slow, so a fling that has died down on one axis still runs on the
        // other.
        const bool slow =
            std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
        // In a view 200 wide the fling ends once the content is more than 40 points past a side
        // bound.
        const bool overran =
            out.x > viewSize_.width * kOverrunFactor || out.y > viewSize_.height * kOverrunFactor;
        if (slow || overran) {
            // Cleared here because relocateContainer returns early when the content is inside its
            // bounds and would leave the flag set.
            decelerating_ = false;
            scrollDistance_ = {};
            relocateContainer(true); // may start the bounce animation
        }
    }
    if (!animating_ && !decelerating_)
        unschedule(kScrollTimer);
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::isTracked(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void ScrollView::removeTrackedTouch(const Touch* touch) {
    std::erase_if(touches_, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isVisible() || !isRunning() || !container_)
        return false;
    // Once a drag has passed the threshold, further fingers are refused, so they cannot interrupt
    // it.
    if (touches_.size() > 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (!isTracked(touch))
        touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        stopMotion(); // a finger catches a fling
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = {};
    } else {
        // Stays false when one of the two lifts, so the remaining finger does not start to drag;
        // all fingers must leave first.
        dragging_ = false; // two fingers do not drag
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isVisible() || !isTracked(touch) || touches_.size() != 1 || !dragging_)
        return;
    // Measured in the view's space, not the container's, so moving the container does not shift
    // the finger's point.
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 delta = axisFiltered(point - touchPoint_);
    if (!touchMoved_) {
        // touchPoint_ stays at the start until the threshold is passed, so small moves add up: 5
        // and then 4 points the same way make 9 and start the drag. Travel along a locked axis
        // does not count.
        if (delta.length() < kMoveThreshold)
            return;
        // Follow the finger from here on, without jumping by the threshold.
        touchMoved_ = true;
        touchPoint_ = point;
        return;
    }
    touchPoint_ = point;
    lastMoveStep_ = Director::getInstance()->getTotalFrames();
    const Vec2 offset = getContentOffset();
    if (bounceable_) {
        // Past the bounds the content follows the finger at half speed.
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        // Judged by the offset before this move: from exactly on the bound a step of 10 goes the
        // full 10 past it, and the next step of 10 adds 5.
        if (overrun(offset.x, low.x, high.x) > 0)
            delta.x *= 0.5f;
        if (overrun(offset.y, low.y, high.y) > 0)
            delta.y *= 0.5f;
    }
    // Overwritten on each move, so the last step alone sets the fling velocity, halving included.
    scrollDistance_ = delta;
    const Vec2 next = offset + delta;
    setContainerPosition(bounceable_ ? next : clampOffset(next));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!isTracked(touch))
        return;
    if (touches_.size() == 1) {
        if (touchMoved_) {
            // After a last move in step 100, lifting in step 103 still flings; in step 104 it does
            // not.
            if (Director::getInstance()->getTotalFrames() - lastMoveStep_ > kFlingMaxRestSteps)
                scrollDistance_ = {};
            // Set even at zero velocity: the first scrollStep then finds the content slow and
            // springs it back if it lies outside the bounds.
            decelerating_ = true;
            startScrollTimer();
        } else {
            // The touch may have caught a fling or a bounce past the bounds without dragging, so
            // the content still has to return.
            relocateContainer(true);
        }
    }
    removeTrackedTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!isTracked(touch))
        return;
    removeTrackedTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        // A cancelled drag gives no fling; the content only returns to its bounds.
        relocateContainer(true);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible())
        return;
    if (!clippingToBounds_) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    // The clip rectangle is needed in world space, while Layer::visit below still takes the
    // parent's transform.
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    renderer.pushClipRect(toWorld.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClipRect();
}

void ScrollView::onExit() {
    // A finger still down is forgotten, so its later moves fail isTracked and cannot drag the
    // view.
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

} // namespace engine
