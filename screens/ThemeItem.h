// One card of the theme strip: the theme's picture, a button when the theme is unlocked
// (a tap opens its level grid), a plain locked picture otherwise.
#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/Node.h"

class ThemeItem : public engine::Node {
  public:
    // Themes 1..6 hold levels; the seventh card is always locked.
    static constexpr int kPlayableThemes = 6;

    static ThemeItem* create();
    // Builds card `theme` (1..7): "t%d.png" as a button carrying tag `theme` when the theme
    // is unlocked, else "t%dlocked.png".
    void initThemeByIndex(int theme);
    bool isLocked() const { return locked_; }
    // The card's button; nullptr on a locked card.
    engine::MenuItem* getButton() const { return button_; }
    // The card's picture (a button's menu when unlocked).
    engine::Node* getPicture() const { return picture_; }
    // What a press on the locked card says.
    static std::string howToUnlock(int theme);
    int getTheme() const { return theme_; }

    // Opens the level grid of the card's theme (the sender's tag), if it is playable.
    void onThemeSelected(engine::Ref* sender);

  protected:
    ThemeItem() = default;

  private:
    bool locked_ = true;
    engine::MenuItem* button_ = nullptr; // inside the card's menu
    int theme_ = 0;
    engine::Node* picture_ = nullptr; // child
};
