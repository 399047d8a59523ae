// The theme map: building the strip, its dots and arrows, dragging it, the taps on dots and
// locked cards, and leaving.
#include "screens/LayerThemeSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TransitionProgressOutIn.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeItem.h"
#include "screens/WelcomeLayer.h"
#include "track/LevelTable.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kGrayDotZ = 2;
constexpr int kWhiteDotZ = 3;
constexpr int kBackMenuZ = 5;
constexpr int kStripZ = 12;
constexpr int kTitleZ = 300;
constexpr float kCardScale = 1.6f;
constexpr float kCardInset = 376; // x of the first card's left page edge, within the strip
constexpr float kCardDrop = 160;  // below the middle of the view
constexpr engine::Vec2 kTitleOffset{0, 258};
constexpr int kArrowZ = kStripZ + 1;
constexpr float kArrowGap = 60;
// A tap this close to a page dot shows its theme.
constexpr float kDotReach = 16;
// The answer of a locked card sits just inside its top edge, clear of the title.
constexpr engine::Vec2 kLockedHintOffset{0, -36};
// Below every menu, so a tap reaches the cards too; it does not swallow.
constexpr int kTouchPriority = 1;

oxakit::OxaUserDefaultManager* settings() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
}

} // namespace

engine::Scene* LayerThemeSelect::scene() {
    return wrapInScene(create());
}

LayerThemeSelect* LayerThemeSelect::create() {
    auto* layer = new LayerThemeSelect();
    return engine::autoreleased(layer, layer->init());
}

LayerThemeSelect::LayerThemeSelect() {
    // Loaded in the constructor, so the frames are in the cache before init builds the cards and
    // the title.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(screenkit::kThemeAtlas);
    currentTheme_ = oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentTheme();
    const engine::Rect area = engine::Director::getInstance()->getVisibleDesignRect();
    const engine::Vec2 origin = area.origin;
    const engine::Size size = area.size;
    for (int k = 0; k < kThemeCount; ++k) {
        // Anchors are 20 apart. The dots add another 10 per index when they are placed, which
        // makes them 30 apart; anything lined up with a dot needs both parts.
        dotAnchors_[k] = {size.width * 0.5f + origin.x - 60 + 20.0f * k, origin.y + 120};
    }
}

engine::Vec2 LayerThemeSelect::offsetForTheme(int theme) const {
    // Each theme moves the strip left by half the view's width: with a view 960 wide, theme 1 is
    // at 0 and theme 3 at -960.
    return {-getVisibleSize().width * 0.5f * (theme - 1), 0};
}

bool LayerThemeSelect::init() {
    if (!OxaBaseLayer::init())
        return false;
    const engine::Size size = getVisibleSize();
    const float page = size.width * 0.5f;

    screenkit::addBackground(this, "levelselectbg.jpg", {size.width * 0.5f, size.height * 0.5f},
                             kBackgroundZ);

    // Subtracting 1 first keeps a theme's last level within that theme: exactly kLevelsPerTheme
    // unlocked levels give 1, one more gives 2. The saved theme count is only raised to this value
    // here, so themes opened in another way stay open.
    const int unlockedByLevels = (settings()->getLevelUnlocked(false) - 1) / kLevelsPerTheme + 1;
    if (settings()->getThemeUnlocked(false) < unlockedByLevels)
        settings()->setThemeUnlocked(unlockedByLevels);
    // Keyboard and pad players start on the newest open theme, where Return goes on playing.
    const engine::InputKind device = engine::lastInputKind();
    if (device == engine::InputKind::Keyboard || device == engine::InputKind::Pad) {
        // The clamp keeps the start on a playable theme even when the saved count runs past them,
        // and on theme 1 when it is below 1. The choice is stored at once, so the helper and
        // currentTheme_ agree.
        currentTheme_ = std::clamp(settings()->getThemeUnlocked(false), 1, ThemeItem::kPlayableThemes);
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentTheme(currentTheme_);
    }

    strip_ = engine::Layer::create();
    // Themes count from 1 and the card's tag is its theme number, which later lookups rely on; the
    // dot arrays count from 0.
    for (int k = 1; k <= kThemeCount; ++k) {
        ThemeItem* card = ThemeItem::create();
        card->initThemeByIndex(k);
        // Cards are one page apart, the same step as offsetForTheme, so the current card comes to
        // the same place for every theme. With a view 960 wide, card 1 is at 240 + 376 = 616; card
        // 2 is at 1096 and its offset of -480 brings it to 616 as well.
        card->setPosition(page * (k - 0.5f) + kCardInset, size.height * 0.5f - kCardDrop);
        card->setScale(kCardScale);
        card->setOnLockedPress([this, k] { answerLockedCard(k); });
        strip_->addChild(card, 0, k);
    }
    strip_->setContentSize({page * kThemeCount, size.height});

    stripView_ = engine::ScrollView::create(size, strip_);
    // The view's own dragging is off because this layer's touch handlers move the strip and then
    // settle it on a whole theme; with both active, each would move the strip.
    stripView_->setTouchEnabled(false);
    stripView_->setDirection(engine::ScrollViewDirection::Horizontal);
    stripView_->setDelegate(this);
    stripView_->setAnchorPoint({0, 0});
    stripView_->setPosition(getVisibleOrigin());
    addChild(stripView_, kStripZ);
    // Without animation, so the screen opens on the theme instead of sliding to it. It has to
    // follow the keyboard and pad choice above, which may have changed currentTheme_.
    stripView_->setContentOffset(offsetForTheme(currentTheme_), false);

    showTitle(currentTheme_);
    backButton_ = screenkit::createBackButton(getVisibleOrigin(),
                                              engine::MenuItem::bind(this, &LayerThemeSelect::menuBack));
    engine::Menu* backMenu = engine::Menu::create({backButton_});
    backMenu->setPosition(0, 0);
    addChild(backMenu, kBackMenuZ);

    for (int k = 0; k < kThemeCount; ++k) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("graypoint.png");
        dot->setPosition(dotAnchors_[k] + engine::Vec2(10.0f * k, 30));
        addChild(dot, kGrayDotZ);
        dots_[k] = dot;
    }
    // After the loop, because the arrows take their places from the first and last dots.
    addArrows();
    whiteDot_ = engine::Sprite::createWithSpriteFrameName("whitepoint.png");
    addChild(whiteDot_, kWhiteDotZ);
    updateWhitePoint();
    focusCurrentCard();

    oxakit::OxaBridge::showBanner();
    setKeypadEnabled(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void LayerThemeSelect::showTitle(int theme) {
    // Adds a title without removing an earlier one; a caller changing the theme must remove the
    // old title by its tag first, as showTheme does.
    engine::Node* title = screenkit::createThemeTitle(theme);
    title->setPosition(getVisibleCenter() + kTitleOffset);
    addChild(title, kTitleZ, screenkit::kTitleTag);
}

void LayerThemeSelect::updateWhitePoint() {
    const int t = currentTheme_;
    // The white dot lies 2 to the right of its gray one: for theme 3 the anchor is 20 left of the
    // middle and 10 * 3 - 8 = 22 is added, while the gray dot adds 20.
    whiteDot_->setPosition(dotAnchors_[t - 1] + engine::Vec2(10.0f * t - 8, 30));
}

// ---- dragging ------------------------------------------------------------------------

bool LayerThemeSelect::onTouchBegan(engine::Touch* touch) {
    // Two points are kept: the first stays put for the whole drag's length, the second follows the
    // finger for the step of each move.
    pressLocation_ = lastLocation_ = touch->getLocation();
    return true;
}

void LayerThemeSelect::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    const engine::Vec2 offset = stripView_->getContentOffset();
    removeChildByTag(screenkit::kLockedHintTag); // it spoke of a card that moves away
    // Adds only the step since the last event, so the strip keeps its place under the finger; y is
    // held at 0.
    stripView_->setContentOffset({offset.x + (location.x - lastLocation_.x), 0}, false);
    lastLocation_ = location;
}

void LayerThemeSelect::onTouchEnded(engine::Touch* touch) {
    const float dx = touch->getLocation().x - pressLocation_.x;
    // Measured from the press point, not along the path: a finger that goes out and comes back
    // counts as a tap, and so does a distance of exactly kDragThreshold.
    if (std::fabs(dx) > kDragThreshold) {
        adjustView(dx);
    } else {
        onTap(touch->getLocation());
    }
}

void LayerThemeSelect::onTap(const engine::Vec2& location) {
    // The reach of 16 is more than half the 30 between dots, so a tap midway lies within reach of
    // two; the loop then takes the lower theme.
    for (int k = 0; k < kThemeCount; ++k) {
        if (location.distance(dots_[k]->getPosition()) <= kDotReach) {
            showTheme(k + 1);
            return;
        }
    }
}

void LayerThemeSelect::answerLockedCard(int theme) {
    engine::MenuItem* button = strip_->getChildByTag<ThemeItem>(theme)->getButton();
    const engine::Size size = button->getContentSize();
    // The middle of the button's top edge goes through world space, so the card's scale and the
    // strip's present scroll are counted in before the point is expressed in this layer.
    const engine::Vec2 top = convertToNodeSpace(button->convertToWorldSpace({size.width / 2, size.height}));
    screenkit::answerLockedPress(button, this, top + kLockedHintOffset, ThemeItem::howToUnlock(theme));
}

void LayerThemeSelect::addArrows() {
    // Builds either arrow from its handler. No disabled picture is named; addDisabledLook works
    // from the normal one instead.
    auto arrow = [this](void (LayerThemeSelect::*handler)(engine::Ref*)) {
        engine::MenuItemImage* item = engine::MenuItemImage::createWithSpriteFrameNames(
            "buttonarrow.png", "buttonarrowpressed.png", "", engine::MenuItem::bind(this, handler));
        screenkit::addDisabledLook(item, "buttonarrow.png");
        return item;
    };
    // Either side of the page dots, below the cards, so that no card lies under an arrow.
    engine::MenuItemSprite* previous = arrow(&LayerThemeSelect::menuPreviousTheme);
    previous->setScaleX(-1); // the arrow, turned to point back
    previous->setPosition(dots_.front()->getPosition() - engine::Vec2(kArrowGap, 0));
    engine::MenuItemSprite* next = arrow(&LayerThemeSelect::menuNextTheme);
    next->setPosition(dots_.back()->getPosition() + engine::Vec2(kArrowGap, 0));
    previousArrow_ = previous;
    nextArrow_ = next;
    engine::Menu* arrows = engine::Menu::create({previous, next});
    arrows->setPosition(0, 0);
    addChild(arrows, kArrowZ, kArrowMenuTag);
    updateArrows();
}

void LayerThemeSelect::updateArrows() {
    // Each arrow is disabled at its end of the row. Drags and keys have no such stop and may ask
    // for theme 0 or kThemeCount + 1, which showTheme clamps.
    previousArrow_->setEnabled(currentTheme_ > 1);
    nextArrow_->setEnabled(currentTheme_ < kThemeCount);
}

void LayerThemeSelect::menuPreviousTheme(engine::Ref*) {
    showTheme(currentTheme_ - 1);
}

void LayerThemeSelect::menuNextTheme(engine::Ref*) {
    showTheme(currentTheme_ + 1);
}

void LayerThemeSelect::onTouchCancelled(engine::Touch* touch) {
    // Treated as a release, so that an interrupted drag also settles on a theme instead of leaving
    // the strip between two cards.
    onTouchEnded(touch);
}

void LayerThemeSelect::adjustView(float dx) {
    // Only the sign of dx counts: however long the drag, it turns one theme.
    showTheme(currentTheme_ + (dx < 0 ? 1 : -1));
}

void LayerThemeSelect::showTheme(int wanted) {
    // Past an end the wanted theme is clamped: 0 becomes 1. The white dot is then already in
    // place, but the rest still runs, since the strip may have been dragged and must slide back.
    currentTheme_ = std::clamp(wanted, 1, kThemeCount);
    if (currentTheme_ == wanted)
        updateWhitePoint();
    stripView_->setContentOffset(offsetForTheme(currentTheme_), true);
    removeChildByTag(screenkit::kLockedHintTag);
    updateArrows();

    // The old title goes before the new one is added, because both use the same tag and the lookup
    // below must find the new one to grow it.
    removeChildByTag(screenkit::kTitleTag);
    showTitle(currentTheme_);
    engine::Node* title = getChildByTag(screenkit::kTitleTag);
    title->setScale(kTitleStartScale);
    title->runAction(engine::ScaleTo::create(kTitleGrowTime, 1.0f));
    screenkit::playClick();
    // Stored on each change; the constructor reads it back, so the next visit opens on this theme.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentTheme(currentTheme_);
    focusCurrentCard();
}

void LayerThemeSelect::focusCurrentCard() {
    engine::MenuItem* card = strip_->getChildByTag<ThemeItem>(currentTheme_)->getButton();
    // Goes through every card, so that exactly one is preferred and the previous theme's mark is
    // cleared.
    for (int k = 1; k <= kThemeCount; ++k) {
        engine::MenuItem* other = strip_->getChildByTag<ThemeItem>(k)->getButton();
        other->setPreferredFocus(other == card);
    }
    // The call from init comes before the layer is running and only sets the marks; later calls
    // also move the focus to the card at once.
    if (isRunning())
        engine::Director::getInstance()->getInputDispatcher()->focus().setFocus(card);
}

// ---- keys and pads ---------------------------------------------------------------------

void LayerThemeSelect::onEnter() {
    OxaBaseLayer::onEnter();
    // Registered only while on the stage; onExit undoes the two steps in reverse order.
    engine::Director::getInstance()->getInputDispatcher()->addHandler(this, 0);
}

void LayerThemeSelect::onExit() {
    engine::Director::getInstance()->getInputDispatcher()->removeHandler(this);
    OxaBaseLayer::onExit();
}

bool LayerThemeSelect::onInputCommand(engine::InputCommand command, bool pressed) {
    // Other commands return false and are left unhandled. Left and Right return true on release as
    // well, though only the press turns the theme, so both halves of a key stroke are claimed.
    if (command != engine::InputCommand::Left && command != engine::InputCommand::Right)
        return false;
    // The same as a drag: a finger moving left (dx < 0) shows the next theme.
    if (pressed)
        adjustView(command == engine::InputCommand::Right ? -1.0f : 1.0f);
    return true;
}

// ---- leaving -------------------------------------------------------------------------

void LayerThemeSelect::menuBack(engine::Ref*) {
    // Once a scene change is under way further presses are ignored, so a double press plays one
    // click and asks for one change.
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    screenkit::goTo(screenkit::Screen::Themes, {screenkit::Screen::Title});
}

void LayerThemeSelect::keyBackClicked() {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    // Same way out as the button, but marked as coming from the back key.
    screenkit::goTo(screenkit::Screen::Themes, {screenkit::Screen::Title}, screenkit::Via::BackKey);
}

void LayerThemeSelect::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("currentTheme", currentTheme_);
    w.field("stripOffsetX", static_cast<double>(stripView_->getContentOffset().x));
    w.key("lockedCards").beginArray();
    for (int k = 1; k <= kThemeCount; ++k)
        w.value(strip_->getChildByTag<ThemeItem>(k)->isLocked());
    w.endArray();
    // 0 means that no card is waiting; if several are, the highest theme number is kept.
    int waiting = 0;
    for (int k = 1; k <= kThemeCount; ++k)
        if (strip_->getChildByTag<ThemeItem>(k)->isWaitingForContent())
            waiting = k;
    w.field("waitingForTheme", waiting);
    w.field("whiteDotX", static_cast<double>(whiteDot_->getPositionX()));
    // The scale shows how far the title's growth has come, ending at 1. Without a title the field
    // is left out.
    if (const engine::Node* title = getChildByTag(screenkit::kTitleTag))
        w.field("titleScale", static_cast<double>(title->getScale()));
    w.endObject();
}
