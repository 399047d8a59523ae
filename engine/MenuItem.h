// The base of every button in a Menu: enabled and selected state, and the callback run
// when it is activated (pressed and released on it). Anchor (0.5, 0.5); its hit area is
// its content rectangle, or the circle inside it for a round picture.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    // Called with the item that was activated.
    using Callback = std::function<void(Ref* sender)>;

    // A member function of `target` as a callback: MenuItem::bind(this, &Screen::menuPlayCallback).
    template <class T> static Callback bind(T* target, void (T::*fn)(Ref*)) {
        return [target, fn](Ref* sender) { (target->*fn)(sender); };
    }

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    // Runs the callback when enabled.
    virtual void activate();
    // The finger is on it / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // The item the keyboard and pad focus starts on when its screen or dialog opens.
    void setPreferredFocus(bool preferred) { preferredFocus_ = preferred; }
    bool isPreferredFocus() const { return preferredFocus_; }

    // The content rectangle in the parent's (the menu's) coordinates.
    Rect rect() const { return boundingBox(); }

    // A round picture takes touches only inside the circle that fills its content box,
    // not in the box's corners.
    void setRound(bool round) { round_ = round; }
    // Whether a touch at `local` (the item's own coordinates) presses it.
    bool hits(const Vec2& local) const;

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool preferredFocus_ = false;
    bool round_ = false;
};

} // namespace engine
