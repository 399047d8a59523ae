// OxaScrollView: the touch rules around the engine scroll view and the page snap.
#include "framework/OxaScrollView.h"

#include "engine/Director.h"
#include "framework/PageSnap.h"

#include <ctime>

namespace oxakit {

// Ends a drag in one of two ways: a boosted fling or, with paging on, an animated move to a whole
// page. A single tracked touch records its start time and content offset, and on release
// snapToPage passes both to pageSnapTarget and starts the move. The touch list and the moved flag
// belong to the base class, so its onTouchBegan has to run before the touches are counted.
OxaScrollView* OxaScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new OxaScrollView();
    if (!engine::autoreleased(view, view->initWithViewSize(viewSize, container)))
        return nullptr;
    if (container)
        view->setContentSize(container->getContentSize());
    return view;
}

void OxaScrollView::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                               false);
}

bool OxaScrollView::pagesOnOneAxis() const {
    return getDirection() == engine::ScrollViewDirection::Horizontal ||
           getDirection() == engine::ScrollViewDirection::Vertical;
}

void OxaScrollView::clearPagingStart() {
    touchBeginTime_ = 0;
    touchBeginOffset_ = 0;
    targetPage_ = currentPage_;
}

bool OxaScrollView::onTouchBegan(engine::Touch* touch) {
    if (!isVisible() || getTrackedTouches().size() > 2 || isTouchMoved())
        return false;
    if (!getViewRect().containsPoint(touch->getLocation()))
        return false;
    bool claimed = engine::ScrollView::onTouchBegan(touch);
    // With exactly one touch tracked, a second finger cannot overwrite the start recorded for the
    // first.
    if (getTrackedTouches().size() == 1 && pagingEnabled_ && pagesOnOneAxis()) {
        bool horizontal = getDirection() == engine::ScrollViewDirection::Horizontal;
        touchBeginTime_ = static_cast<int>(clock());
        touchBeginOffset_ = static_cast<int>(horizontal ? getContentOffset().x : getContentOffset().y);
    }
    return claimed;
}

void OxaScrollView::onTouchMoved(engine::Touch* touch) {
    engine::ScrollView::onTouchMoved(touch);
}

void OxaScrollView::onTouchCancelled(engine::Touch* touch) {
    engine::ScrollView::onTouchCancelled(touch);
}

bool OxaScrollView::snapToPage() {
    if (!pagesOnOneAxis())
        return false;
    bool horizontal = getDirection() == engine::ScrollViewDirection::Horizontal;
    const engine::Size& view = getViewSize();
    const engine::Size& content = getContainer()->getContentSize();
    engine::Vec2 offset = getContentOffset();
    PageSnapInput in{horizontal ? view.width : view.height,
                     horizontal ? content.width : content.height,
                     touchBeginOffset_,
                     horizontal ? offset.x : offset.y,
                     static_cast<long>(clock()) - touchBeginTime_,
                     currentPage_};
    std::optional<int> target = pageSnapTarget(in);
    if (!target)
        return false;
    targetPage_ = *target;
    // Offsets fall as pages advance: page 2 of a view 320 long lies at -640. The other axis keeps
    // its offset.
    float pageOffset = -static_cast<float>(targetPage_) * in.pageLength;
    engine::Vec2 destination =
        horizontal ? engine::Vec2(pageOffset, offset.y) : engine::Vec2(offset.x, pageOffset);
    setContentOffsetInDuration(destination, kPageSnapDuration);
    // The page number changes as the animation starts, so getCurrentPage already reports the new
    // page during the move.
    currentPage_ = targetPage_;
    return true;
}

void OxaScrollView::onTouchEnded(engine::Touch* touch) {
    if (!isVisible()) {
        engine::ScrollView::onTouchEnded(touch);
        return;
    }
    const auto& tracked = getTrackedTouches();
    // A tap that never moved skips the snap and leaves the page as it is.
    if (pagingEnabled_ && tracked.size() == 1 && isTracked(touch) && isTouchMoved() && snapToPage()) {
        clearPagingStart();
    }
    setScrollDistance(getScrollDistance() * kFlingFactor);
    if (!pagingEnabled_) {
        engine::ScrollView::onTouchEnded(touch);
        return;
    }
    // Paging does not call the engine's handler here, so the touch and both flags are cleared by
    // hand. A moved flag left set would make onTouchBegan refuse later touches.
    removeTrackedTouch(touch);
    if (getTrackedTouches().empty()) {
        setDragging(false);
        setTouchMoved(false);
    }
}

} // namespace oxakit
