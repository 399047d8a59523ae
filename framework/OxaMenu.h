// A menu for fingers: a press that slides more than 15 points before it lifts activates
// nothing, the item hit is the one with the highest z-order, and touches go on to the
// handlers behind it (it does not swallow).
#pragma once

#include "engine/Menu.h"

namespace oxakit {

class OxaMenu : public engine::Menu {
  public:
    // The largest slide, in points, between press and release that still activates.
    static constexpr float kSlipTolerance = 15.0f;

    static OxaMenu* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // One-touch handler at the menu's priority, swallowing only if told to.
    void registerWithTouchDispatcher() override;
    // The visible, enabled item under the touch with the highest z-order; on equal
    // z-order the earlier child.
    engine::MenuItem* itemForTouch(engine::Touch* touch) override;

  protected:
    OxaMenu() = default;

  private:
    engine::Vec2 pressLocation_;
    engine::Vec2 lastLocation_;
};

} // namespace oxakit
