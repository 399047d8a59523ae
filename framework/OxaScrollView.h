// A scroll view with a four times stronger fling and an optional paging mode, in which a
// drag settles on the next or previous page (one view length) instead of flinging.
#pragma once

#include "engine/ScrollView.h"

namespace oxakit {

class OxaScrollView : public engine::ScrollView {
  public:
    // The view's content size follows the container's when one is given.
    static OxaScrollView* create(const engine::Size& viewSize, engine::Node* container);

    // Off by default. Paging works for the horizontal and vertical directions only.
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    int getCurrentPage() const { return currentPage_; }

    // How much stronger the fling is than the engine's.
    static constexpr float kFlingFactor = 4.0f;
    static constexpr float kPageSnapDuration = 0.5f;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // One-touch handler at the view's priority, not swallowing.
    void registerWithTouchDispatcher() override;

  protected:
    OxaScrollView() = default;

  private:
    bool pagesOnOneAxis() const;
    // Moves to the chosen page; false when the view cannot snap.
    bool snapToPage();
    void clearPagingStart();

    bool pagingEnabled_ = false;
    int touchBeginTime_ = 0;   // clock() ticks
    int touchBeginOffset_ = 0; // content offset on the paging axis, whole pixels
    int targetPage_ = 4095;
    int currentPage_ = 0;
};

} // namespace oxakit
