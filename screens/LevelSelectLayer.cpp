// The level grid: building the cards from the saved records, starting a level, the answer
// of a locked card, leaving.
#include "screens/LevelSelectLayer.h"

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaMenu.h"
#include "framework/OxaScrollView.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"

namespace {

// Builds one theme's grid of level cards and leads from it into a level, a replay or back to the
// themes. init reads the current theme and the highest open level and has buildCard make the
// cards, whose nodes hang in a container that a scroll view moves. Open cards are buttons whose
// tag carries the level to the callbacks; locked ones are plain pictures, so the layer's own touch
// handlers look for them. cards_ keeps pointers to these nodes for the handlers and the dump.
// levelInfo must be loaded before init, or the open cards show no stars.
constexpr int kBackgroundZ = 0;
constexpr int kGridZ = 300;
constexpr int kCardZ = 300;
constexpr int kTitleZ = 300;
constexpr int kBackMenuZ = 302;
constexpr float kCardScale = 1.5f;
// The eye that plays a level's best run sits small on the card's upper right corner, as a badge.
constexpr float kWatchScale = 0.5f;
// Measured in the menu's space from the spot where the button sits. The badge is the button's
// sibling, not its child, so kCardScale does not stretch this distance.
const engine::Vec2 kWatchOffset{56, 58};
constexpr engine::Vec2 kTitleOffset{0, 258};
// Ahead of every other handler, so a drag over the cards still scrolls; it does not swallow.
constexpr int kGridTouchPriority = -99999;
constexpr int kTouchPriority = 1;
// A release this close to its press is a tap, not a scroll.
constexpr float kTapReach = 20;
constexpr engine::Vec2 kLockedHintOffset{0, 30};

// Card-local places of the digit pictures: one digit, or the tens and the ones.
constexpr engine::Vec2 kSingleDigit{43, 60};
constexpr engine::Vec2 kTensDigit{32, 60};
constexpr engine::Vec2 kOnesDigit{51, 60};

// Good for 0 to 99: 7 gives {7} and 12 gives {1, 2}. From 100 on the first entry would no longer
// be a single digit; buildCard passes card numbers of 1 to 12.
std::vector<int> digitsOf(int number) {
    return number < 10 ? std::vector<int>{number} : std::vector<int>{number / 10, number % 10};
}

engine::Sprite* frameSprite(const std::string& name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

} // namespace

engine::Scene* LevelSelectLayer::scene() {
    return wrapInScene(create());
}

LevelSelectLayer* LevelSelectLayer::create() {
    auto* layer = new LevelSelectLayer();
    return engine::autoreleased(layer, layer->init());
}

engine::Vec2 LevelSelectLayer::cardPosition(int index) const {
    // Index counts from 1, hence the - 1: card 6 is column 5 at x 1090, and card 7 starts the
    // lower row at column 0, x 190. The rows lie 180 apart, the same step as the columns.
    const int column = (index - 1) % kCardsPerRow;
    const float half = getVisibleSize().height * 0.5f;
    return {190.0f + 180.0f * column, index <= kCardsPerRow ? half + 80 : half - 100};
}

bool LevelSelectLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    // frameSprite finds its pictures by frame name in this cache, so the atlas is loaded before
    // any card is built.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(screenkit::kThemeAtlas);
    theme_ = oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentTheme();
    const engine::Size size = getVisibleSize();

    screenkit::addBackground(this, "levelselectbg.jpg", getVisibleCenter(), kBackgroundZ);
    engine::Node* title = screenkit::createThemeTitle(theme_);
    title->setPosition(getVisibleCenter() + kTitleOffset);
    addChild(title, kTitleZ, screenkit::kTitleTag);
    engine::Menu* backMenu = engine::Menu::create({screenkit::createBackButton(
        getVisibleOrigin(), engine::MenuItem::bind(this, &LevelSelectLayer::menuBackCallback))});
    backMenu->setPosition(0, 0);
    addChild(backMenu, kBackMenuZ);

    const int highestUnlocked =
        oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getLevelUnlocked(false);
    engine::Node* container = engine::Layer::create();
    container->setContentSize(size);
    for (int i = 1; i <= kCardsPerTheme; ++i) {
        // Turns the place in the grid into the level number: card 5 of theme 3 is 5 + 12 * 2 =
        // level 29.
        cards_.push_back(buildCard(i, i + kCardsPerTheme * (theme_ - 1), highestUnlocked, container));
    }
    // The keyboard and pad focus starts on the newest open level of the grid.
    for (auto card = cards_.rbegin(); card != cards_.rend(); ++card) {
        // A locked card has no button, so going backwards the first button found is the highest
        // open level. With 17 levels open, theme 2 puts the focus on its card 5; a grid with all
        // cards locked sets none.
        if (card->button != nullptr) {
            card->button->setPreferredFocus(true);
            break;
        }
    }

    gridView_ = oxakit::OxaScrollView::create(size, container);
    gridView_->setPosition(getVisibleOrigin().x, 0);
    gridView_->setContentOffset({0, 0}, false);
    gridView_->setTouchPriority(kGridTouchPriority);
    gridView_->setDelegate(this);
    gridView_->setDirection(engine::ScrollViewDirection::Horizontal);
    addChild(gridView_, kGridZ);

    setTouchPriority(kTouchPriority);
    // onTouchBegan claims every touch, so swallowing here would keep touches from the handlers
    // asked after this layer.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

LevelSelectLayer::Card LevelSelectLayer::buildCard(int index, int level, int highestUnlocked,
                                                   engine::Node* container) {
    Card card;
    card.level = level;
    // The highest unlocked level itself is open: with 17, level 17 gets a button and 18 a padlock.
    card.locked = level > highestUnlocked;
    const engine::Vec2 position = cardPosition(index);
    if (card.locked) {
        engine::Sprite* padlock = frameSprite("levlock.png");
        padlock->setPosition(position);
        padlock->setScale(kCardScale);
        container->addChild(padlock, kCardZ);
        card.padlock = padlock;
        // Leaves button null, digits empty and stars 0; the focus search, onTouchEnded and
        // dumpState tell the two kinds of card apart by these pointers.
        return card;
    }
    // The table is indexed by level - 1. Card 12 of theme 7 is level 84, the last of its 84
    // records.
    card.stars = levelInfo[level - 1].stars;
    // The card shows its number within the theme, not the level: level 29 reads 5.
    card.digits = digitsOf(index);
    engine::Sprite* face = frameSprite("lvlstar" + std::to_string(card.stars) + ".png");
    const bool twoDigits = card.digits.size() == 2;
    for (size_t d = 0; d < card.digits.size(); ++d) {
        engine::Sprite* digit = frameSprite("levdig" + std::to_string(card.digits[d]) + ".png");
        digit->setPosition(!twoDigits ? kSingleDigit : d == 0 ? kTensDigit : kOnesDigit);
        // As children of the face the digits grow with the button's scale, so their places are
        // given unscaled.
        face->addChild(digit);
    }
    card.button = engine::MenuItemSprite::create(
        face, nullptr, engine::MenuItem::bind(this, &LevelSelectLayer::menuCardCallback));
    // menuCardCallback gets just the sender and reads the level back from this tag.
    card.button->setTag(level);
    card.button->setScale(kCardScale);
    oxakit::OxaMenu* menu = oxakit::OxaMenu::create();
    menu->addChild(card.button);
    card.bestRun = oxakit::OxaBridge::hasBestRun(level);
    if (card.bestRun) {
        auto* watch =
            engine::MenuItemImage::createWithSpriteFrameNames("buttonwatch.png", "buttonwatchpressed.png");
        watch->setCallback(engine::MenuItem::bind(this, &LevelSelectLayer::menuWatchCallback));
        watch->setTag(level);
        watch->setScale(kWatchScale);
        watch->setPosition(kWatchOffset);
        // Above the card, so the badge's whole picture opens the replay.
        menu->addChild(watch, 1);
    }
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(position);
    // The menu goes into the container, not the layer, so that button and badge scroll with the
    // grid.
    container->addChild(menu, kCardZ);
    return card;
}

void LevelSelectLayer::onEnter() {
    OxaBaseLayer::onEnter();
    // The result screen shows the banner on entering and can lead straight here without hiding it.
    oxakit::OxaBridge::hideBanner();
}

bool LevelSelectLayer::onTouchBegan(engine::Touch* touch) {
    pressLocation_ = touch->getLocation();
    return true;
}

void LevelSelectLayer::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    // Compares just the press and the release, so a finger that wanders off and comes back still
    // counts as a tap, as does a distance of exactly 20.
    if (location.distance(pressLocation_) > kTapReach)
        return; // a scroll of the grid
    // Open cards have no padlock and are skipped here, since their buttons answer through the
    // menu.
    for (const Card& card : cards_) {
        if (card.padlock == nullptr || !screenkit::isOnNode(card.padlock, location))
            continue;
        const engine::Size size = card.padlock->getContentSize();
        // The padlock lives in the scrolled container at 1.5 scale; going through world space
        // gives its top centre in this layer's coordinates, wherever the grid stands.
        const engine::Vec2 top =
            convertToNodeSpace(card.padlock->convertToWorldSpace({size.width / 2, size.height}));
        const int highestUnlocked =
            oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getLevelUnlocked(false);
        screenkit::answerLockedPress(card.padlock, this, top + kLockedHintOffset,
                                     howToUnlock(card.level, highestUnlocked));
        return;
    }
}

// With level 17 the last one open, level 18 asks for level 17 alone, while level 20 asks for
// levels 17 to 19. The last open level is named too, as it is still to be won.
std::string LevelSelectLayer::howToUnlock(int level, int highestUnlocked) {
    if (level - 1 <= highestUnlocked)
        return "Win level " + std::to_string(level - 1) + " to unlock level " + std::to_string(level);
    return "Win levels " + std::to_string(highestUnlocked) + " to " + std::to_string(level - 1) +
           " to unlock level " + std::to_string(level);
}

void LevelSelectLayer::menuCardCallback(engine::Ref* sender) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    auto* button = static_cast<engine::MenuItem*>(sender);
    button->setEnabled(false);
    setKeypadEnabled(false);
    // Set before the change of screen, because the level to play is passed on through the helper
    // and not through goTo.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(button->getTag());
    oxakit::OxaAudioManager::sharedOxaAudioManager()->stopBGSound();
    screenkit::goTo(screenkit::Screen::Levels, {screenkit::Screen::Game});
}

void LevelSelectLayer::menuWatchCallback(engine::Ref* sender) {
    screenkit::playClick();
    oxakit::OxaBridge::watchBestRun(static_cast<engine::MenuItem*>(sender)->getTag());
}

void LevelSelectLayer::menuBackCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    screenkit::goTo(screenkit::Screen::Levels, {screenkit::Screen::Themes});
}

// The button's handler ignores its sender, so null will do, and the key gets the same guard
// against a change already under way.
void LevelSelectLayer::keyBackClicked() {
    menuBackCallback(nullptr);
}

void LevelSelectLayer::keyMenuClicked() {
    oxakit::OxaBridge::showOfferWall();
}

void LevelSelectLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("theme", theme_);
    // The arrays that follow run in card order, so the same position in each of them describes the
    // same card.
    w.key("levels").beginArray();
    for (const Card& card : cards_)
        w.value(card.level);
    w.endArray();
    w.key("locked").beginArray();
    for (const Card& card : cards_)
        w.value(card.locked);
    w.endArray();
    w.key("stars").beginArray();
    for (const Card& card : cards_)
        w.value(card.stars);
    w.endArray();
    w.key("numbers").beginArray();
    for (const Card& card : cards_) {
        int number = 0;
        // Puts the number together again from the pictures shown: {1, 2} goes 0, 1, 12.
        for (int digit : card.digits)
            number = number * 10 + digit;
        w.value(card.locked ? 0 : number);
    }
    w.endArray();
    w.key("bestRuns").beginArray();
    for (const Card& card : cards_)
        w.value(card.bestRun);
    w.endArray();
    w.key("enabled").beginArray();
    // False for a locked card, and also for an open one once menuCardCallback has disabled it.
    for (const Card& card : cards_)
        w.value(card.button != nullptr && card.button->isEnabled());
    w.endArray();
    w.endObject();
}
