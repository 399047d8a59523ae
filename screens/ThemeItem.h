// One card of the theme strip: the theme's picture as a button; a tap on an unlocked card
// opens its level grid, on a locked one it runs the strip's answer (the keyboard and pad
// focus rests on either). When the host has not yet fetched the theme's pictures, a tap on
// an unlocked card shows "Loading..." on it and opens the grid once they are there.
#pragma once

#include <functional>

#include <string>

#include "engine/MenuItem.h"
#include "engine/Node.h"

class ThemeItem : public engine::Node {
  public:
    // Themes 1..6 hold levels; the seventh card is always locked.
    static constexpr int kPlayableThemes = 6;

    static ThemeItem* create();
    // Builds card `theme` (1..7): a button carrying tag `theme` showing "t%d.png" when the
    // theme is unlocked, else "t%dlocked.png".
    void initThemeByIndex(int theme);
    // What a press on the locked card does.
    void setOnLockedPress(std::function<void()> onLockedPress) { onLockedPress_ = std::move(onLockedPress); }
    bool isLocked() const { return locked_; }
    // The card's button: its picture.
    engine::MenuItem* getButton() const { return button_; }
    // What a press on the locked card says.
    static std::string howToUnlock(int theme);
    int getTheme() const { return theme_; }

    // Opens the level grid of the card's theme (the sender's tag), if it is playable; on a
    // locked card runs its answer.
    void onThemeSelected(engine::Ref* sender);
    // Whether the card waits for its theme's pictures before opening.
    bool isWaitingForContent() const { return waitingForContent_; }

  protected:
    ThemeItem() = default;

  private:
    void openLevels();
    void checkContent(float dt);

    bool locked_ = true;
    std::function<void()> onLockedPress_;
    bool waitingForContent_ = false;
    engine::Node* waitLabel_ = nullptr;  // child while waiting, when the font is there
    engine::MenuItem* button_ = nullptr; // inside the card's menu
    int theme_ = 0;
};
