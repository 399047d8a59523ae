// Node: the element of the scene graph. Position, anchor, size, rotation, scale, z-order,
// tag, user data, colour and opacity (optionally cascading to children), its own timers and
// actions, and the enter/exit life cycle. A parent retains its children.
//
// Life cycle (the order is part of the contract):
//   onEnter:   the node is marked running, then its children enter (in drawing order), then
//              its timers and actions resume. Overrides call Node::onEnter() first.
//   onExit:    its timers and actions pause, the node is marked not running, then its
//              children exit.
//   onEnterTransitionDidFinish / onExitTransitionDidStart: self first, then children.
//   cleanup:   stops every action and timer of the node and its subtree.
// A child added to a running parent enters at once (onEnter, onEnterTransitionDidFinish);
// a running child removed gets onExitTransitionDidStart, onExit, then cleanup if asked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/Types.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Touch;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- geometry ----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    // Fraction (0..1) of the content size that sits at the position and that rotation and
    // scale turn about. Default (0, 0); sprites use (0.5, 0.5).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // When set, the position places the node's origin (not its anchor); rotation and scale
    // still turn about the anchor. Layers and scenes set it.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (equal to y unless they were set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // ---- identity ----------------------------------------------------------------------
    // Local z-order among siblings: lower draws first; changing it re-sorts in the parent.
    virtual void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained by the node.
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_; }

    // ---- colour and opacity ------------------------------------------------------------
    // The displayed values are the node's own, multiplied by the parent's displayed values
    // when the parent cascades.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Displayed colour and opacity as one tint.
    Color4B getDisplayedColor4B() const { return {displayedColor_, displayedOpacity_}; }

    // ---- children ----------------------------------------------------------------------
    // Equal z keeps order of arrival: a later addChild (or reorderChild) draws later.
    // Adding a child that already has a parent is refused with a message.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    // The first child (in drawing order) with this tag, or nullptr.
    Node* getChildByTag(int tag) const;
    template <class T> T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    // In drawing order (z, then arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // `cleanup` stops the child's actions and timers (recursively) before it is released.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);

    // ---- life cycle --------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- drawing -----------------------------------------------------------------------
    // Draws children with z < 0, then this node, then the others, skipping invisible nodes.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; `nodeToWorld` maps its local coordinates to design coordinates.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // ---- transforms --------------------------------------------------------------------
    // translate(position) · rotate(−rotation) · scale · translate(−anchor in points).
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // ---- actions -----------------------------------------------------------------------
    // Starts the action now; it is first stepped on the next step. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ---- timers ------------------------------------------------------------------------
    // Timers and the update run only while the node is running; see Scheduler for timing.
    // The member forms take a member function of the node's own class:
    //     schedule(&LevelManager::moveBall, 1.0f / 60);
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleTimer([self, fn](float dt) { (self->*fn)(dt); }, TimerKey::of(fn), interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay) { schedule(fn, 0, 0, delay); }
    template <class T> void unschedule(void (T::*fn)(float)) { unscheduleTimer(TimerKey::of(fn)); }
    template <class T> bool isScheduled(void (T::*fn)(float)) const {
        return isTimerScheduled(TimerKey::of(fn));
    }
    // Named forms, for lambdas.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Calls update(dt) every step; lower priority first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Every timer and the update.
    void unscheduleAllSelectors();

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

  protected:
    Node();
    // Recomputes the displayed colour/opacity from the parent's and passes it on.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

  private:
    void scheduleTimer(std::function<void(float)> callback, const TimerKey& key, float interval,
                       unsigned repeat, float delay);
    void unscheduleTimer(const TimerKey& key);
    bool isTimerScheduled(const TimerKey& key) const;
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    int zOrder_ = 0;
    unsigned long long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Color3B color_, displayedColor_;
    std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_; // each retained; sorted lazily
    mutable bool childrenDirty_ = false;
    bool running_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
};

} // namespace engine
