// The skip dialog: board, texts, cancel and ok, the charge and the start of the win sweep.
#include "screens/SkipLayer.h"

#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/ScreenKit.h"

namespace {

constexpr std::uint8_t kShadeOpacity = 150;
constexpr float kMenuPadding = 30;
constexpr float kMenuY = 150;
constexpr float kTextOffsetX = -10;
constexpr float kSkipTextY = 430;
constexpr float kBuyCoinTextY = 330;

oxakit::OxaUserDefaultManager* settings() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
}
void playClick() {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound("sound/click.mp3");
}

} // namespace

SkipLayer* SkipLayer::create() {
    auto* layer = new SkipLayer();
    return engine::autoreleased(layer, layer->init());
}

bool SkipLayer::init() {
    if (!initWithColor({0, 0, 0, kShadeOpacity}))
        return false;
    const engine::Rect area = engine::Director::getInstance()->getVisibleDesignRect();
    const engine::Vec2 centre{area.getMidX(), area.getMidY()};

    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("shop/bonusbg.png");
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(centre);
    addChild(board, kBoardZ);

    auto* cancel = engine::MenuItemImage::createWithSpriteFrameNames(
        "shop/buttoncancel.png", "shop/buttoncancelpressed.png", "",
        engine::MenuItem::bind(this, &SkipLayer::menuCancelCallback));
    auto* ok = engine::MenuItemImage::createWithSpriteFrameNames(
        "shop/buttonok.png", "shop/buttonokpressed.png", "",
        engine::MenuItem::bind(this, &SkipLayer::menuBuyCallback));
    ok->setPreferredFocus(true);
    // Short of gold the skip cannot be bought: ok looks and acts disabled.
    screenkit::addDisabledLook(ok, "shop/buttonok.png");
    ok->setEnabled(settings()->getCurrentGold(false) >= kGoldNeeded);
    menu_ = engine::Menu::create({cancel, ok});
    menu_->alignItemsHorizontallyWithPadding(kMenuPadding);
    menu_->setAnchorPoint({0.5f, 0.5f});
    menu_->setPosition({centre.x, kMenuY});
    menu_->setHandlerPriority(kMenuPriority);
    addChild(menu_, kMenuZ);

    engine::Sprite* skipText = engine::Sprite::createWithSpriteFrameName("shop/textskip.png");
    skipText->setPosition({centre.x + kTextOffsetX, kSkipTextY});
    addChild(skipText, kTextZ);
    if (settings()->getCurrentGold(false) < kGoldNeeded) {
        buyCoinText_ = engine::Sprite::createWithSpriteFrameName("shop/textbuycoin.png");
        buyCoinText_->setPosition({centre.x + kTextOffsetX, kBuyCoinTextY});
        addChild(buyCoinText_, kTextZ);
    }

    setTouchEnabled(true);
    return true;
}

void SkipLayer::onEnter() {
    LayerColor::onEnter();
    oxakit::OxaBridge::showBanner();
}

void SkipLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kDialogPriority, true);
}

bool SkipLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void SkipLayer::menuBuyCallback(engine::Ref*) {
    playClick();
    if (settings()->getCurrentGold(false) < kGoldNeeded)
        return;
    // A level whose last ball is gone is won already: skipping it costs nothing.
    const int level = oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel();
    if (level >= settings()->getLevelUnlocked(false) && !LevelManager::sharedLevelManager()->levelCleared)
        charge_ = kSkipPrice;
    startWinningSequence();
}

void SkipLayer::menuCancelCallback(engine::Ref*) {
    playClick();
    engine::RefPtr<engine::Node> keepAlive(this); // the game screen's back key removes this dialog
    if (onClose_)
        onClose_();
    removeFromParent();
}

// The skip sets the flag the simulation sets when the last ball is gone and restarts the
// level manager's per-frame update, which then runs the sweep to the win. That update must
// run unpaused while the manager's timers (chain motion, collisions, pushes) stay paused;
// the engine pauses a target's update together with its timers, so the dialog, which stays
// on the screen until the scene is replaced, runs the manager's update in its place at the
// same priority. The buttons go dead: a second ok would charge again.
void SkipLayer::startWinningSequence() {
    LevelManager* manager = LevelManager::sharedLevelManager();
    manager->levelCleared = true;
    manager->unscheduleUpdate();
    scheduleUpdate();
    menu_->setEnabled(false);
    skipping_ = true;
}

void SkipLayer::update(float dt) {
    LevelManager* manager = LevelManager::sharedLevelManager();
    // A replay starts the level afresh: nothing is left to sweep, and nothing was skipped.
    if (manager->levelCleared)
        manager->update(dt);
    else
        charge_ = 0;
    // Stops in the step of the win: a key that pauses the won level must not run it again.
    if (manager->levelState == LevelState::Won || !manager->levelCleared)
        unscheduleUpdate();
}

void SkipLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("buyCoinText", showsBuyCoinText());
    w.field("skipping", skipping_);
    w.endObject();
}
