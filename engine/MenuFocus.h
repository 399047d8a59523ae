// The keyboard and pad focus over menus: one menu item of the running scene is focused,
// the arrow keys, d-pad and stick move the focus to the nearest item that way, and Confirm
// activates it as a tap would. Only the items a finger could press now take the focus:
// enabled, visible items on the screen, of running, enabled, visible menus with
// the most urgent touch priority there is (so an open dialog's buttons, at −130, are the
// only ones while it is up). With no focus, the scene's preferred item (or the first one
// found) takes it. The highlight is a child of the focused item, so it follows wherever
// the item is laid out; it shows only while the keyboard or a pad was the last input.
// An item that loses the focus to a dialog laid over it gets it back when the dialog goes;
// an item taken off the stage loses it for good, so a dialog shown again starts afresh.
#pragma once

#include <vector>

#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {

class MenuItem;
class Node;

class MenuFocus {
  public:
    MenuFocus();
    ~MenuFocus();

    // One step toward `direction` (a unit vector, y up). With no valid focus it takes the
    // default item instead. True when the focus is on an item afterwards.
    bool move(const Vec2& direction);
    // Activates the focused item (the default one when there is no focus). True when an
    // item was activated.
    bool press();
    // Focuses `item` (nullptr: none).
    void setFocus(MenuItem* item);
    // The focused item, or nullptr when the focus is on nothing that can take it now.
    MenuItem* focused() const;
    // Checks the focus against the scene and shows the highlight when `show`.
    void refresh(bool show);

    // The items that can take the focus now, in drawing order; with `onScreenOnly`, only
    // those whose centre is on the screen (where a new focus may go).
    static std::vector<MenuItem*> candidates(bool onScreenOnly);

  private:
    MenuItem* ensureFocus();
    // The item the highlight hangs on, whether or not it can take the focus now.
    MenuItem* highlighted() const;

    RefPtr<Node> highlight_; // a child of the focused item; made on first use
    // Items still on the stage that lost the focus to a dialog over them, the newest last.
    std::vector<RefPtr<MenuItem>> covered_;
};

} // namespace engine
