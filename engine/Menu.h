// A layer of menu items that handles the finger for them: a press on an item selects it,
// moving off unselects it (moving onto another selects that one), and releasing on an
// item activates it. It takes touches at the menu priority (−128) and swallows the ones
// it claims by default. Its origin sits at the centre of the design area unless placed;
// items are positioned relative to it.
//
// Subclasses may override the four touch handlers, registerWithTouchDispatcher() and
// itemForTouch() (the hit test); the selection state is theirs to use.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {

class Menu : public Layer {
  public:
    // Null entries are skipped.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Items in child order, with `padding` between them, the whole column (or row)
    // centred on the menu's origin; the first item at the top (or left).
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // A disabled menu claims no touch (its items keep their own state).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Another priority than the menu priority (dialogs use −130); re-registers at once
    // when touches are on.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // The enabled, visible item under the touch (the topmost one), or nullptr.
    virtual MenuItem* itemForTouch(Touch* touch);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    MenuItem* getSelectedItem() const { return selectedItem_; }
    bool isTrackingTouch() const { return state_ == State::TrackingTouch; }

    static constexpr float kDefaultPadding = 5;

  protected:
    enum class State { Waiting, TrackingTouch };

    Menu() = default;
    // Moves the selection to `item` (or to none), unselecting the previous one.
    void selectItem(MenuItem* item);

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;

  private:
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
};

} // namespace engine
