// Node: geometry, children, colour cascade, life cycle, and the node's view of the
// director's scheduler and action manager.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Shared by all nodes so that a reordered child sorts after every earlier arrival.
unsigned long long nextOrderOfArrival = 0;

// The product is formed in int, so 255 * 255 does not overflow, and the division truncates: 128 *
// 128 / 255 gives 64. A factor of 255 leaves the other value unchanged, which is why callers pass
// 255 or white for "no parent influence".
std::uint8_t multiplyBytes(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

} // namespace

// Both pointers are kept in RefPtr members, which are released only after the destructor body has
// run, so that body can still call them.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()) {}

Node* Node::create() {
    auto* node = new Node();
    return autoreleased(node, node->init());
}

bool Node::init() {
    return true;
}

// Children are released without exit or cleanup hooks. One that is retained elsewhere lives on, so
// its parent_ is cleared first to keep it from pointing at a destroyed node.
Node::~Node() {
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- geometry --------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

// Like the other geometry setters, this only marks the cached matrix stale;
// nodeToParentTransform() rebuilds it when next asked. Code that writes one of these fields
// directly must set transformDirty_ too.
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// The size feeds the transform because the anchor is a fraction of it: growing the width from 100
// to 200 with anchor x 0.5 moves the pivot from 50 to 100.
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

// Goes through the virtual per-axis setters, so a subclass that overrides those also sees uniform
// scaling.
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

// With a parent, the change goes through reorderChild(), which also gives the node a new arrival
// number; even an unchanged z therefore moves it behind its equals. Without one, the value is just
// stored, and addChild(child) picks it up later.
void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

// ---- colour ----------------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

// Starts from the parent's displayed value, not its own opacity_, so the influence of all
// cascading ancestors is already included.
void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// With own opacity 128 under a parent value of 128, this node displays 64, and a fully opaque
// child of it also gets 64 if this node cascades. The walk stops at a node that does not cascade,
// since its children do not depend on its value.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiplyBytes(opacity_, parentOpacity);
    if (cascadeOpacity_)
        for (Node* child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiplyBytes(color_.r, parentColor.r), multiplyBytes(color_.g, parentColor.g),
                       multiplyBytes(color_.b, parentColor.b)};
    if (cascadeColor_)
        for (Node* child : children_)
            child->updateDisplayedColor(displayedColor_);
}

// Switching off passes 255, which returns the children to their own opacity; without this pass
// they would keep the last cascaded value until something else recomputed them.
void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    for (Node* child : children_)
        child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_)
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// ---- children --------------------------------------------------------------------------

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        std::fprintf(stderr, "engine: addChild(nullptr) ignored\n");
        return;
    }
    // The self test is needed separately because a root node has no parent and would pass the
    // first check.
    if (child->parent_ || child == this) {
        std::fprintf(stderr, "engine: addChild of a node that already has a parent ignored\n");
        return;
    }
    // This reference is given back in detachChild() or in the destructor.
    child->retain();
    children_.push_back(child);
    childrenDirty_ = true;
    child->parent_ = this;
    // Written directly because parent_ is already set: setZOrder() would go through reorderChild()
    // and use up another arrival number.
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // The child may carry displayed values from a former parent or from none, so both are
    // recomputed against this one.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Entering comes last, so the child's hooks find the parent link, order and colours in place.
    // If this node is not running, the child enters later through onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildren() const {
    if (!childrenDirty_)
        return;
    // Arrival numbers are unique among the children, so no two compare equal and the unstable
    // std::sort still gives one definite order. For example (z 0, arrival 5), (z -1, arrival 9),
    // (z 0, arrival 2) becomes arrivals 9, 2, 5.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list, so adding or removing children invalidates iteration over it.
// Code that calls hooks while looping uses childrenSnapshot() instead.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

// Copies the list and holds a reference to each child, so hooks may add or remove children while a
// caller loops. A child in the copy may have been removed meanwhile, which is why callers test
// parent_ == this before using it.
std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    const auto& children = getChildren();
    return {children.begin(), children.end()};
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit hooks and cleanup run while the child is still attached, so they can reach the
    // parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The hooks may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook that removed the child itself has already led to its release; releasing again would
    // drop a reference this node no longer holds.
    if (it == children_.end())
        return;
    // Erasing keeps the order of the remaining children, so childrenDirty_ need not be set.
    children_.erase(it);
    // Cleared before release(), which may destroy the child; if it survives, it can be added to
    // another parent.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this)
        return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this)
            detachChild(child, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this)
        return;
    child->zOrder_ = zOrder;
    // A fresh number puts the child last among equals: with A, B, C all at z 0, reordering A to 0
    // gives B, C, A. The list itself is sorted only when next read.
    child->orderOfArrival_ = ++nextOrderOfArrival;
    childrenDirty_ = true;
}

// ---- life cycle ------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks enters at once through
    // addChild(). The !running_ test below then keeps a child that has already entered from
    // entering twice.
    running_ = true;
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their hooks is not entered
    // under a node that is leaving.
    running_ = false;
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this && child->running_)
            child->onExit();
}

// Neither detaches children nor changes running_, so the node remains usable and can be given new
// actions and timers.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const auto& child : childrenSnapshot())
        if (child->parent_ == this)
            child->cleanup();
}

// ---- drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning here hides the whole subtree, whatever the children's own visible_ flags say.
    if (!visible_)
        return;
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    sortChildren();
    // The index carries over between the two loops. After sorting, negative z values form the
    // front of the list: with z -1, 0, 2 the first child is drawn, then this node, then the other
    // two.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---- transforms ------------------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_)
        return transform_;
    const Vec2 anchor = getAnchorPointInPoints();
    // Ignoring the anchor for position puts the origin (not the anchor) at the position;
    // rotation and scale still turn about the anchor.
    const Vec2 pivot = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // Rotation is given clockwise while the matrix turns counter-clockwise for positive angles,
    // hence the minus sign: 90 degrees becomes -pi/2, with cs about 0 and sn about -1.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // An unrotated node takes exactly 1 and 0 without the trigonometric calls.
    const float cs = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sn = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t{cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0};
    // The translation is chosen so that the anchor lands on the pivot after scaling and rotating.
    // For size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the anchor in points
    // is (50, 25), so tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    // Works on a copy, since the reference returned is this node's cache. Each ancestor's
    // transform is applied after those below it, and the order matters because these transforms do
    // not commute.
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// The anchor offset is subtracted after the conversion here and added before it in
// convertToWorldSpaceAR(), so the two undo each other.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

// Uses only this node's content size; children that reach beyond it are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// ---- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // The last argument makes an action given to a node that is not running start paused;
    // onEnter() resumes it.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    // Keep a pause in force for actions run afterwards.
    const bool paused = actionManager_->isTargetPaused(this);
    // The pause state has to be read before this call, which may drop what the manager holds for
    // the target.
    actionManager_->removeAllActionsFromTarget(this);
    if (paused)
        actionManager_->pauseTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}
std::size_t Node::numberOfRunningActions() const {
    return actionManager_->numberOfRunningActionsInTarget(this);
}

// ---- timers ----------------------------------------------------------------------------

void Node::scheduleTimer(std::function<void(float)> callback, const TimerKey& key, float interval,
                         unsigned repeat, float delay) {
    // Both the member-function and the named forms end here, so the rule that timers of a node
    // that is not running start paused is kept in one place.
    scheduler_->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unscheduleTimer(const TimerKey& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isTimerScheduled(const TimerKey& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduleTimer(std::move(callback), TimerKey::named(key), interval, repeat, delay);
}

// Interval 0 with repeat 0 leaves a single call after the delay.
void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    scheduleTimer(std::move(callback), TimerKey::named(key), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    unscheduleTimer(TimerKey::named(key));
}

bool Node::isScheduled(const std::string& key) const {
    return isTimerScheduled(TimerKey::named(key));
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update(), so a subclass override runs. It captures a plain
    // pointer, so the entry must not outlive the node; the destructor unschedules it.
    scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors() {
    // Keep a pause in force for timers scheduled afterwards.
    const bool paused = scheduler_->isTargetPaused(this);
    scheduler_->unscheduleAllForTarget(this);
    if (paused)
        scheduler_->pauseTarget(this);
}

// Leaves running_ alone, so a node paused by hand still counts as running, and actions or timers
// added meanwhile are passed in as not paused.
void Node::pauseSchedulerAndActions() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

} // namespace engine
