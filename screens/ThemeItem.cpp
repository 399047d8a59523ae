// A theme card: its picture and its tap.
#include "screens/ThemeItem.h"

#include "engine/LabelBMFont.h"
#include "engine/MenuItemImage.h"
#include "framework/OxaBridge.h"
#include "framework/OxaMenu.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/LevelSelectLayer.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"
#include "track/LevelTable.h"

namespace {

// Builds a theme card as a button inside its own menu and decides what a tap on it does. The lock
// is read when the card is built and picks the picture, while a tap asks the stored unlock count
// again. A tap on an open card either leads straight to the level grid or starts a timer that asks
// for the theme's pictures until they are there. Both ways end in openLevels, which sets the
// current theme before it changes the scene.
constexpr engine::Vec2 kPictureOffset{-30, 100};
constexpr int kPictureZ = 1;
constexpr int kWaitLabelZ = 2;
constexpr float kContentCheckSeconds = 0.2f;

int themeUnlocked() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getThemeUnlocked(false);
}

std::string cardPicture(int theme, bool locked) {
    return "t" + std::to_string(theme) + (locked ? "locked.png" : ".png");
}

} // namespace

ThemeItem* ThemeItem::create() {
    auto* item = new ThemeItem();
    return engine::autoreleased(item, item->init());
}

std::string ThemeItem::howToUnlock(int theme) {
    if (theme > kPlayableThemes)
        return "More themes are on their way";
    // Theme 3 names level (3 - 1) * kLevelsPerTheme, as many levels as two themes hold. Theme 1
    // would name level 0, so the sentence makes sense from theme 2 on.
    return "Win level " + std::to_string((theme - 1) * kLevelsPerTheme) + " to unlock this theme";
}

void ThemeItem::initThemeByIndex(int theme) {
    theme_ = theme;
    // A snapshot: a theme unlocked later keeps its locked picture and answer until the card is
    // built again.
    locked_ = theme > themeUnlocked();
    const std::string picture = cardPicture(theme, locked_);
    button_ = engine::MenuItemImage::createWithSpriteFrameNames(
        picture, picture, "", engine::MenuItem::bind(this, &ThemeItem::onThemeSelected));
    button_->setTag(theme);
    engine::Node* card = oxakit::OxaMenu::create();
    card->addChild(button_);
    card->setPosition(kPictureOffset);
    addChild(card, kPictureZ);
}

void ThemeItem::onThemeSelected(engine::Ref* sender) {
    const int theme = static_cast<engine::Node*>(sender)->getTag();
    if (locked_) {
        if (onLockedPress_)
            onLockedPress_();
        return;
    }
    // Also stops a second tap while the change to the level grid is already running.
    if (theme > kPlayableThemes || theme > themeUnlocked() || screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    if (oxakit::OxaBridge::isThemeContentReady(theme)) {
        openLevels();
        return;
    }
    // Further taps during the wait must not add a second label or timer.
    if (waitingForContent_)
        return;
    waitingForContent_ = true;
    waitLabel_ = engine::LabelBMFont::create("Loading...", "fonts/futura-48.fnt");
    if (waitLabel_ != nullptr) {
        waitLabel_->setPosition(kPictureOffset);
        addChild(waitLabel_, kWaitLabelZ);
    }
    schedule(&ThemeItem::checkContent, kContentCheckSeconds);
}

void ThemeItem::checkContent(float) {
    if (!oxakit::OxaBridge::isThemeContentReady(theme_))
        return;
    // The timer stops before anything opens, so one wait opens the grid at most once.
    unschedule(&ThemeItem::checkContent);
    waitingForContent_ = false;
    if (waitLabel_ != nullptr)
        waitLabel_->removeFromParent();
    waitLabel_ = nullptr;
    // The player may have left for another screen during the wait; then the wait just ends.
    if (!screenkit::isSceneChanging())
        openLevels();
}

void ThemeItem::openLevels() {
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentTheme(theme_);
    screenkit::goTo(screenkit::Screen::Themes, {screenkit::Screen::Levels});
}
