// The game screen: building the level's screen, the head-up display, the buttons, touches
// and keys, the display services the simulation calls, and the hand-over to the result.
#include "screens/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chain/Ball.h"
#include "chain/LevelManager.h"
#include "chain/LevelScoring.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaNumber.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/EffectLayer.h"
#include "screens/KeyAim.h"
#include "screens/LayerFunctionBallPanel.h"
#include "screens/LayerHelp.h"
#include "screens/NextLevelLayer.h"
#include "screens/OnboardingHints.h"
#include "screens/PauseLayer.h"
#include "screens/PowerUpCountdown.h"
#include "screens/ReplayBanner.h"
#include "screens/SceneRouter.h"
#include "screens/ScorePopup.h"
#include "screens/ScreenKit.h"
#include "screens/ShopLayer.h"
#include "screens/SkipLayer.h"
#include "shooter/Shooter.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"

namespace {

constexpr const char* kAmountChanged = oxakit::OxaIAPHelper::kAmountChangedNotification;
constexpr int kHudItemZ = 300;
constexpr int kComboDigitZ = 300;
// The combo sign grows to this at first (not larger: at twice its size it would span the
// screen and cover the shooter wherever it stood).
constexpr float kComboPeakScale = 1.2f;
constexpr float kComboDigitsDepth = 75; // the "+100" below the picture
constexpr engine::Vec2 kComboCountPlace{150, -50};
constexpr float kShooterReach = 75; // the barrel and the loaded ball
constexpr int kNumberSpacing = 16;
// Room for the score's figures before the buttons of the top right corner, and the least
// space left between a figure and the next item of the bar.
constexpr float kHudScoreSlot = 160;
constexpr float kHudGap = 12;
constexpr engine::Vec2 kGoldPlace{-380, 0}; // on the bar, whose middle is the screen's
const char* const kNumberFormat = "number/default/%d.png";

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
}

engine::Sprite* spriteFromFrame(const std::string& name) {
    return engine::Sprite::createWithSpriteFrame(frameNamed(name));
}

oxakit::OxaAudioManager* audio() {
    return oxakit::OxaAudioManager::sharedOxaAudioManager();
}

oxakit::OxaUserDefaultManager* settings() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
}

int currentLevel() {
    return oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel();
}

oxakit::OxaNumber* hudNumber(int value) {
    return oxakit::OxaNumber::create(value, kNumberSpacing, kNumberFormat, true);
}

} // namespace

// The name doubles as the texture cache key by which init() drops other levels' pictures. Level 7
// gives "bg/bg7.jpg".
std::string GameLayer::backgroundFile(int level) {
    return "bg/bg" + std::to_string(level) + ".jpg";
}

engine::Scene* GameLayer::scene() {
    return wrapInScene(create());
}

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    return engine::autoreleased(layer, layer->init());
}

// A game screen that is destroyed without ever leaving the stage (it never entered) still
// holds the level's balls and shooter: tear the level down before they go.
GameLayer::~GameLayer() {
    // The gameLayer test keeps a screen that is destroyed late from purging a level that another
    // screen has taken over since.
    const LevelManager* manager = LevelManager::existingLevelManager();
    if (manager != nullptr && manager->gameLayer == this)
        LevelManager::purgeLevelManager();
}

bool GameLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    pauseLayer_ = nullptr;
    // A level still held by another game screen is torn down whole before this one is
    // built on the shared level manager.
    if (const LevelManager* held = LevelManager::existingLevelManager();
        held != nullptr && held->gameLayer != nullptr && held->gameLayer != this)
        LevelManager::purgeLevelManager();
    const int level = currentLevel();
    // Drops the background of each other level from the texture cache, so the pictures do not pile
    // up as the player moves through the levels.
    for (int other = 1; other <= kLevelCount; ++other) {
        if (other != level)
            engine::TextureCache::getInstance().removeTextureForKey(backgroundFile(other));
    }
    screenkit::addBackground(this, backgroundFile(level), getVisibleCenter(), kBackgroundZ, kBackgroundScale);

    // Fetched only now, because the purge above may have destroyed the manager the last screen
    // used. The layer, the event receiver, the level number and the shooter's factory are all set
    // before initLevel(), so the level is built with them in place.
    LevelManager* manager = LevelManager::sharedLevelManager();
    manager->gameLayer = this;
    manager->events = this;
    manager->level = level;
    oxakit::OxaBridge::levelStarted(level);
    // The callback both records the shooter and puts it on this layer, so the manager receives one
    // that is already part of the screen.
    manager->makeShooterWith([this, manager] {
        shooter_ = Shooter::create(this, manager);
        addChild(shooter_, Shooter::kShooterZ);
        return shooter_;
    });
    manager->initLevel();

    effectLayer_ = EffectLayer::create();
    effectLayer_->setAnchorPoint({0, 0});
    effectLayer_->setPosition(0, 0);
    addChild(effectLayer_, kEffectLayerZ);

    levelScore_ = 0;
    settings()->setCurrentScore(0);
    // From here on shownGold_ can run ahead of the store: addGold() raises it at once, while the
    // same amount waits in unstoredGold_ for storeEarnings().
    shownGold_ = settings()->getCurrentGold(false);

    initHud();
    scheduleUpdate();
    initExplosionStuff();
    // The buttons must exist before the panel and the replay display. The panel's placement
    // measures them to keep clear of them, and showAsReplay() walks the button menu.
    initButtons();
    initFunctionBallPanel();
    if (oxakit::OxaBridge::isReplayViewer())
        showAsReplay();
    if (PowerUpCountdown* countdown = PowerUpCountdown::create(this))
        addChild(countdown, PowerUpCountdown::kCountdownZ);
    if (OnboardingHints::isWanted(level)) {
        // The hints read the score through a callback, so they follow levelScore_ without being
        // told of each change.
        auto* hints = OnboardingHints::create([this] { return levelScore_; },
                                              engine::Rect(getVisibleOrigin(), getVisibleSize()));
        if (hints != nullptr)
            addChild(hints, OnboardingHints::kHintZ);
    }

    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Builds the bar as one node whose items are placed relative to its middle. Items that change
// later carry a tag, by which addScore(), addGold(), onCoinChanged() and updateProgressInfo() find
// them again; the fixed ones get kInvalidTag.
void GameLayer::initHud() {
    hudBar_ = engine::Node::create();
    auto addItem = [this](engine::Node* item, engine::Vec2 position, int tag) {
        item->setPosition(position);
        hudBar_->addChild(item, kHudItemZ, tag);
    };
    engine::Sprite* levelWord = spriteFromFrame("level.png");
    addItem(levelWord, {-200, 10}, engine::Node::kInvalidTag);
    addItem(hudNumber(currentLevel()), {-180, 0}, engine::Node::kInvalidTag);
    addItem(spriteFromFrame("score.png"), {180, 10}, engine::Node::kInvalidTag);
    oxakit::OxaNumber* score = hudNumber(levelScore_);
    score->setMaxWidth(kHudScoreSlot);
    addItem(score, {230, 0}, kScoreTag);
    engine::Sprite* coin = spriteFromFrame("coin/1.png");
    coin->setScale(0.7f);
    addItem(coin, {-400, 10}, kCoinTag);
    // The gold, however large, ends before the level's word.
    oxakit::OxaNumber* gold = hudNumber(shownGold_);
    // The room runs from the number's start to the left edge of the word, less the gap. For a word
    // 100 wide that edge is at -200 - 50 = -250, the limit is -262, and -262 + 380 leaves 118 for
    // the figures.
    gold->setMaxWidth(levelWord->getPositionX() - levelWord->getContentSize().width / 2 - kHudGap -
                      kGoldPlace.x);
    addItem(gold, kGoldPlace, kGoldTag);
    addItem(spriteFromFrame("progress1.png"), {0, 10}, engine::Node::kInvalidTag);
    engine::Sprite* fill = spriteFromFrame("progress2.png");
    // Anchored at its left edge, so a change of the horizontal scale moves only the right end.
    // updateProgressInfo() relies on this when it sets the scale to a fraction.
    fill->setAnchorPoint({0, 0.5f});
    // The bar starts full, waits one second and then empties to a hundredth of its width during
    // the next.
    fill->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             engine::ScaleTo::create(1.0f, 0.01f, 1.0f)));
    addItem(fill, {-79, 22}, kProgressTag);
    // Only the bar's own position depends on the visible area, so the offsets of its items hold
    // for any screen size.
    hudBar_->setPosition(getVisibleCenter().x, getVisibleOrigin().y + getVisibleSize().height - 40);
    addChild(hudBar_, kHudZ);
}

void GameLayer::initButtons() {
    auto button = [this](const char* normal, const char* pressed, void (GameLayer::*handler)(engine::Ref*)) {
        return engine::MenuItemSprite::create(spriteFromFrame(normal), spriteFromFrame(pressed),
                                              engine::MenuItem::bind(this, handler));
    };
    engine::MenuItem* pause = button("buttonpause.png", "buttonpausepressed.png", &GameLayer::onPausePressed);
    engine::MenuItem* setting =
        button("buttonsetting.png", "buttonsettingpressed.png", &GameLayer::onShopPressed);
    engine::MenuItem* skip = button("buttonskip.png", "buttonskippressed.png", &GameLayer::onSkipPressed);
    // Round pictures: a touch on a ball beside one, under the bar, is a shot, not a press.
    for (engine::MenuItem* item : {pause, setting, skip})
        item->setRound(true);
    buttonMenu_ = engine::Menu::create({pause, setting, skip});
    // The row is laid out while all three buttons are visible. Hiding two of them further down
    // therefore leaves pause where it is, at the left end, instead of centring it.
    buttonMenu_->alignItemsHorizontallyWithPadding(10);

    const engine::Vec2 origin = getVisibleOrigin();
    const engine::Size size = getVisibleSize();
    const float y = origin.y + size.height - 50;
    switch (buttonMenuPlacement(currentLevel())) {
    case ButtonMenuPlacement::TopLeftPauseOnly:
        buttonMenu_->setPosition(origin.x + 130, y);
        break;
    case ButtonMenuPlacement::RightEdgePauseOnly:
        // The middle of the row sits on the screen's edge itself. Pause, the leftmost of the
        // three, falls inside the screen, and the places of the two hidden buttons take up the
        // rest.
        buttonMenu_->setPosition(origin.x + size.width, y);
        break;
    case ButtonMenuPlacement::TopRight:
        buttonMenu_->setPosition(origin.x + size.width - 130, y);
        break;
    }
    // The two buttons are hidden, not removed. playHiddenByPanel() skips invisible items, so the
    // panel may use their places, and the shop and skip keys still work because they call the
    // handlers directly.
    if (buttonMenuPlacement(currentLevel()) != ButtonMenuPlacement::TopRight) {
        setting->setVisible(false);
        skip->setVisible(false);
    }
    addChild(buttonMenu_, kPopupZ);
}

void GameLayer::showAsReplay() {
    // The buttons become transparent instead of invisible. Cascading has to be on, since an item's
    // normal and pressed pictures are sprites of their own and would otherwise keep their opacity.
    for (engine::Node* item : buttonMenu_->getChildren()) {
        item->setCascadeOpacityEnabled(true);
        item->setOpacity(0);
    }
    if (ReplayBanner* banner =
            ReplayBanner::create(currentLevel(), engine::Rect(getVisibleOrigin(), getVisibleSize())))
        addChild(banner, kPopupZ);
    oxakit::OxaBridge::replayShowsLevel(currentLevel());
}

void GameLayer::initFunctionBallPanel() {
    LayerFunctionBallPanel* panel = LayerFunctionBallPanel::create(functionBallPanelLayout(currentLevel()));
    // Stored even when it is null: the methods that use functionBallPanel_ later test the cast
    // pointer first.
    functionBallPanel_ = panel;
    if (panel == nullptr)
        return;
    // The panel leaves the tracks, the caves and the buttons free: on the level's own side,
    // packed closer if need be, else on the other side; where the tracks reach both edges,
    // the place that hides least of them (never a cave when a place spares it).
    const int own = panel->getLayout();
    const int other = own == LayerFunctionBallPanel::kLeftColumn ? LayerFunctionBallPanel::kRightColumn
                                                                 : LayerFunctionBallPanel::kLeftColumn;
    // Listed in order of preference, each as a side and whether the buttons are packed closer. The
    // order decides between equally good places.
    const std::pair<int, bool> places[] = {{own, false}, {own, true}, {other, false}, {other, true}};
    std::pair<int, bool> best = places[0];
    int leastHidden = std::numeric_limits<int>::max();
    for (const auto& place : places) {
        // The panel really is moved to each place before it is measured, because
        // playHiddenByPanel() reads the button boxes from the current arrangement.
        panel->arrange(place.first, place.second);
        const int hidden = playHiddenByPanel(*panel);
        // Strictly less, so the earlier place wins a tie: counts of 40, 25, 25 and 60 choose the
        // second one.
        if (hidden < leastHidden) {
            leastHidden = hidden;
            best = place;
        }
        if (hidden == 0)
            break;
    }
    // The loop leaves the panel at the last place tried, which need not be the best, so the winner
    // is applied once more.
    panel->arrange(best.first, best.second);
    panel->onChosen = [this](int kind) { loadFunctionBall(kind); };
    // No stock left: the shop, where more can be bought.
    panel->onOutOfStock = [this] {
        if (LevelManager::sharedLevelManager()->isInPlay())
            onShopPressed(nullptr);
    };
    addChild(panel, kPopupZ);
}

void GameLayer::loadFunctionBall(int kind) {
    LevelManager* manager = LevelManager::sharedLevelManager();
    // A ball loaded now could never be fired: the stock stays as it is.
    if (!manager->isInPlay() || shooter_ == nullptr || !shooter_->currentBall() ||
        !oxakit::OxaIAPHelper::sharedOxaIAPHelper()->useFunctionBall(kind))
        return;
    // A stock ball there goes back through the level manager, any other function ball here.
    if (!shooter_->currentBall()->fromStock())
        LayerFunctionBallPanel::onChangeShooterBallType(shooter_->currentBall());
    manager->turnShooterBallInto(kind, true);
}

// Scores the panel's present place, where lower is better and 0 hides nothing. Each button box
// adds 1 for a track point it covers and 1000 for a cave or a visible menu button, so a box over
// 30 points and one cave adds 1030. A point under two boxes counts twice.
int GameLayer::playHiddenByPanel(const LayerFunctionBallPanel& panel) const {
    constexpr float kBallRadius = 28;
    constexpr float kCaveRadius = 64;
    constexpr int kCaveWeight = 1000; // a hidden cave outweighs any stretch of track
    const LevelManager* level = LevelManager::sharedLevelManager();
    // Widens the box by the reach on each side and tests the centre against it. With a box from x
    // 0 to 100 and a reach of 28, a ball centred at 127 is near and one at 128 is not.
    auto near = [](const engine::Rect& box, engine::Vec2 p, float reach) {
        return p.x > box.getMinX() - reach && p.x < box.getMaxX() + reach && p.y > box.getMinY() - reach &&
               p.y < box.getMaxY() + reach;
    };
    int hidden = 0;
    for (const engine::Rect& box : panel.buttonBoxes()) {
        for (const CurvePointArray* track : {&level->curvePoints, &level->secondCurvePoints}) {
            // A track ends at its cave, so the last point stands for it. The empty test guards
            // back() for a level that does not fill both tracks.
            if (!track->empty() && near(box, track->back().position, kCaveRadius))
                hidden += kCaveWeight;
            for (const CurvePoint& point : *track)
                hidden += near(box, point.position, kBallRadius) ? 1 : 0;
        }
        if (buttonMenu_ == nullptr)
            continue;
        for (const engine::Node* item : buttonMenu_->getChildren()) {
            const engine::Size size = item->getContentSize();
            // An item's position is relative to the menu, so it is converted to world space before
            // it is compared with the panel's boxes.
            const engine::Vec2 centre = buttonMenu_->convertToWorldSpace(item->getPosition());
            // Half of the longer side serves as the button's radius. Hidden buttons cost nothing.
            if (item->isVisible() && near(box, centre, std::max(size.width, size.height) / 2))
                hidden += kCaveWeight;
        }
    }
    return hidden;
}

// Builds the parts of the explosion once and parks them out of sight. PlayExplosion() then only
// moves them to the spot and restarts them, so an explosion loads nothing while the level runs.
void GameLayer::initExplosionStuff() {
    explosionTexture_ = engine::TextureCache::getInstance().addImage("ExplosionFrame.png");
    auto particles = [this](const char* file) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(file);
        // A particle file that gives no system leaves a null member, which PlayExplosion() skips.
        if (system == nullptr)
            return system;
        system->setBlendAdditive(true);
        // Stopped right after creation, so nothing is emitted until PlayExplosion() resets the
        // system.
        system->stopSystem();
        addChild(system, kParticleZ);
        return system;
    };
    smokeSystem_ = particles("Smoke.plist");
    lightSprite_ = engine::Sprite::create("Light.png");
    lightSprite_->setPosition(-1000, -1000);
    lightSprite_->setVisible(false);
    lightSprite_->setOpacity(180);
    addChild(lightSprite_, kLightZ);
    // Without the texture an empty sprite takes its place, because PlayExplosion() uses
    // explosionSprite_ without a null test.
    explosionSprite_ = explosionTexture_ != nullptr
                           ? engine::Sprite::createWithTexture(explosionTexture_, engine::Rect(0, 0, 1, 1))
                           : engine::Sprite::create();
    explosionSprite_->setScale(3);
    explosionSprite_->setPosition(-1000, -1000);
    addChild(explosionSprite_, kExplosionZ);
    sparkSystem_ = particles("SmallParticle.plist");
    secondSparkSystem_ = particles("SmallParticle2.plist");
}

// ---- life cycle --------------------------------------------------------------------------

void GameLayer::onEnter() {
    OxaBaseLayer::onEnter();
    // Ahead of the menu focus and of the screens' own handlers (priority 0).
    engine::Director::getInstance()->getInputDispatcher()->addHandler(this, -1);
    audio()->playBGSound("sound/bg_gameplay.mp3", true);
    // onExit() takes back both registrations made here, the input handler and this observer, so
    // the two methods have to be changed together.
    engine::NotificationCenter::getInstance()->addObserver(this, &GameLayer::onCoinChanged, kAmountChanged);
}

void GameLayer::onExit() {
    engine::Director::getInstance()->getInputDispatcher()->removeHandler(this);
    // Gold earned since the last update() is still waiting in unstoredGold_ and would be lost with
    // the layer.
    storeEarnings();
    engine::NotificationCenter::getInstance()->removeObserver(this, kAmountChanged);
    OxaBaseLayer::onExit();
    // The purge comes last on purpose. After the base class's onExit() the layer no longer runs,
    // so a stock ball handed back through stockBallReturned() goes into the stock without a reload
    // of the panel.
    LevelManager::purgeLevelManager();
}

// Runs once a frame: steers, stores what was earned, and then acts on an outcome that ended() may
// have left. The outcome is handled here so that the change of screen happens in one place.
void GameLayer::update(float dt) {
    steerShooter(dt);
    // The level's result is one commit: the last earnings, a skip's charge, the unlocks and
    // the record the result screen writes as it is built.
    engine::KeyValueStore::Batch result(engine::KeyValueStore::shared());
    storeEarnings();
    if (!outcome_)
        return;
    // outcome_ stays set, so without this a further update() would record the win and leave the
    // screen a second time.
    unscheduleUpdate();
    if (*outcome_ == LevelOutcome::Lost) {
        gameOver();
    } else {
        // recordWin() moves the current level on before the result screen is requested. The stars
        // are not affected, since getStarNum() works from levelScore_ and the level manager.
        recordWin();
        levelFinished();
    }
}

void GameLayer::ended(LevelOutcome outcome) {
    // Only notes the outcome. Leaving the screen here could purge the level manager while it is
    // still inside the call that reported the end, so update() does it.
    outcome_ = outcome;
}

void GameLayer::recordWin() {
    for (engine::Node* child : getChildren()) {
        // A skip is paid for at the win it brings about, not when it is chosen. The dialog is
        // still a child of this layer then, and its charge goes in as a negative amount.
        if (auto* skip = dynamic_cast<SkipLayer*>(child); skip != nullptr && skip->isSkipping())
            settings()->addCurrentGold(-skip->charge());
    }
    oxakit::OxaIAPHelper* helper = oxakit::OxaIAPHelper::sharedOxaIAPHelper();
    // Read before setCurrentLevel() changes it, because both the unlocked level and the next level
    // are derived from the one just played.
    const int level = helper->getCurrentLevel();
    settings()->setLevelUnlocked(scoring::levelUnlockedByWin(level));
    helper->setCurrentLevel(scoring::levelPlayedAfterWin(level));
    // The theme of the furthest level open now (an earlier win may have opened more).
    const int theme = themeOfLevel(settings()->getLevelUnlocked(false));
    // The unlocked theme only ever goes up here; replaying an early level leaves it alone.
    if (settings()->getThemeUnlocked(false) < theme)
        settings()->setThemeUnlocked(theme);
}

void GameLayer::scored(int points, engine::Vec2 at) {
    addScore(points);
    scorepopup::show(this, points, at);
}

void GameLayer::giftCollected(int kind) {
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->addFunctionBallNum(kind, 1);
    // Posted after the stock has been changed, so observers read the new amount. This layer is one
    // of them: its onCoinChanged() plays the coin sound and refreshes the gold.
    engine::NotificationCenter::getInstance()->postNotification(kAmountChanged);
    // The halo lands on the kind's panel button; aim and arrow balls have none.
    if (auto* panel = dynamic_cast<LayerFunctionBallPanel*>(functionBallPanel_)) {
        if (panel->hasButton(kind))
            displayHaloBlue(panel->getFunctionBallPosition(kind));
    }
}

void GameLayer::stockBallReturned(int kind) {
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->addFunctionBallNum(kind, 1);
    // A screen being left or torn down shows nothing any more.
    if (isRunning())
        reloadFunctionBallPanel();
}

void GameLayer::gameOver() {
    audio()->stopBGSound();
    const CurvePointArray& track = LevelManager::sharedLevelManager()->curvePoints;
    // The explosion goes off at the last point of the first track, its cave. An empty track has no
    // such point, and back() on it would be undefined.
    if (!track.empty())
        PlayExplosion(track.back().position);
    shakeScreen(10);
    screenkit::goTo(screenkit::Screen::Game, screenkit::Destination::result(false, 0));
}

void GameLayer::levelFinished() {
    audio()->stopBGSound();
    // Worked out before goTo(), while the level manager that knows the ball total is still there;
    // onExit() purges it.
    const int stars = getStarNum();
    screenkit::goTo(screenkit::Screen::Game, screenkit::Destination::result(true, stars));
}

// ---- input -------------------------------------------------------------------------------

void GameLayer::registerWithTouchDispatcher() {
    // The last argument makes the dispatcher swallow a touch that onTouchBegan() claims, so layers
    // behind this one do not react to it as well.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -1, true);
}

bool GameLayer::onTouchBegan(engine::Touch* touch) {
    // A tap on a first-play hint dismisses it; otherwise the shooter swaps on a tap beside
    // it and turns toward the touch and fires.
    auto* hints = getChildByTag<OnboardingHints>(OnboardingHints::kHintTag);
    if (hints != nullptr && hints->dismissAt(touch->getLocation()))
        return true;
    return shooter_ != nullptr && shooter_->handleTouch(touch->getLocation());
}

LayerFunctionBallPanel* GameLayer::panel() const {
    return dynamic_cast<LayerFunctionBallPanel*>(functionBallPanel_);
}

// The common gate for steering, pointer and key input: this screen must hold the level, the level
// must be playing and the shooter must exist. Code after a passed test may use shooter_ and the
// shared manager without checking them again.
bool GameLayer::takesPlayInput() const {
    const LevelManager* manager = LevelManager::existingLevelManager();
    return manager != nullptr && manager->gameLayer == this && manager->levelState == LevelState::Playing &&
           shooter_ != nullptr;
}

bool GameLayer::hidesMenuFocus() const {
    // The direction commands turn the shooter during play, so a menu focus has no use until this
    // layer stops taking play input.
    return takesPlayInput();
}

bool GameLayer::showsPauseDialogAlone() const {
    // pauseLayer_ keeps its dialog after it has been taken off the screen, so the pointer alone
    // says nothing. Only the parent tells whether the dialog is showing.
    if (pauseLayer_ == nullptr || pauseLayer_->getParent() != this)
        return false;
    const auto& over = pauseLayer_->getChildren();
    return std::none_of(over.begin(), over.end(),
                        [](engine::Node* n) { return dynamic_cast<LayerHelp*>(n); });
}

// Returns true for a command this layer claims. The release of a claimed key is claimed too but
// does nothing, so no other handler sees half of a key press.
bool GameLayer::onInputCommand(engine::InputCommand command, bool pressed) {
    using engine::InputCommand;
    // The shop and skip keys work in play and from the pause dialog, as its buttons do.
    if ((command == InputCommand::Shop || command == InputCommand::Skip) &&
        (takesPlayInput() || showsPauseDialogAlone())) {
        if (pressed && command == InputCommand::Shop)
            onShopPressed(nullptr);
        else if (pressed)
            onSkipPressed(nullptr);
        return true;
    }
    if (!takesPlayInput())
        return false;
    Shooter* shooter = shooter_;
    if (!pressed)
        return true;
    switch (command) {
    case InputCommand::Left:
    case InputCommand::Right:
        // A press turns the shooter by one fine step at once and restarts the hold clock.
        // steerShooter() takes over only after kHoldDelay, so a tap nudges the aim and a held key
        // sweeps it.
        turnHeldTime_ = 0;
        shooter->setRotation(shooter->getRotation() +
                             (command == InputCommand::Left ? -kFineTurn : kFineTurn));
        break;
    case InputCommand::AimPrevious:
    case InputCommand::AimNext:
        // Without a matching target there is no rotation, and the aim stays where it is.
        if (const std::optional<float> rotation = keyaim::rotationToNextMatch(
                *LevelManager::sharedLevelManager(), *shooter, command == InputCommand::AimNext))
            shooter->setRotation(*rotation);
        break;
    case InputCommand::Up:
    case InputCommand::Down:
        // Both commands do the same: they call the shooter's position handler, and only where its
        // base menu is present.
        if (getChildByTag(Shooter::kBaseMenuTag) != nullptr)
            shooter->onShooterPositionChangeMenu(nullptr);
        break;
    case InputCommand::Confirm:
        shooter->fire();
        break;
    case InputCommand::Swap:
        shooter->swapBall();
        break;
    case InputCommand::PreviousBall:
    case InputCommand::NextBall: {
        // Stepping starts from the kind already in the shooter, or from 0 when an ordinary ball is
        // loaded.
        const int loaded =
            Ball::isFunctionBall(shooter->currentBall()) ? shooter->currentBall()->functionType() : 0;
        const int kind =
            LayerFunctionBallPanel::kindInStockAfter(loaded, command == InputCommand::NextBall ? 1 : -1);
        // A result of 0 or the kind already loaded changes nothing. Otherwise the choice goes
        // through the panel, like a number key's, and not straight to loadFunctionBall().
        if (kind != 0 && kind != loaded && panel() != nullptr)
            panel()->pressKind(kind);
        break;
    }
    default: {
        // The subtraction is unsigned, so a command that comes before PanelBall1 wraps round to a
        // huge index and the single size test rejects it too. PanelBall1 gives 0 and the command
        // after it 1, which needs these commands to be consecutive and in the order of kButtons.
        const auto index =
            static_cast<std::size_t>(command) - static_cast<std::size_t>(InputCommand::PanelBall1);
        if (index < LayerFunctionBallPanel::kButtons.size() && panel() != nullptr)
            panel()->pressKind(LayerFunctionBallPanel::kButtons[index].ballType);
        break;
    }
    }
    return true;
}

void GameLayer::steerShooter(float dt) {
    engine::InputDispatcher* input = engine::Director::getInstance()->getInputDispatcher();
    if (!takesPlayInput())
        return;
    const bool left = input->isHeld(engine::InputCommand::Left);
    const bool right = input->isHeld(engine::InputCommand::Right);
    float turn = 0;
    // Both keys held cancel each other and also stop the hold clock. The clock is reset by the
    // next press in onInputCommand(), not by letting go.
    if (left != right) {
        turnHeldTime_ += dt;
        // The delay is subtracted, so turnSpeed() counts from the moment the sweep begins and not
        // from the key press.
        if (turnHeldTime_ > kHoldDelay)
            turn = (left ? -1.0f : 1.0f) * keyaim::turnSpeed(turnHeldTime_ - kHoldDelay);
    }
    // The stick steers in proportion once past its dead zone, keys or not.
    if (input->stickX() != 0)
        turn = input->stickX() * keyaim::kSteadySpeed;
    if (turn != 0) {
        // The turn is a speed in degrees per second, and dt makes it independent of the frame
        // rate: 90 degrees per second over a frame of 0.02 seconds is 1.8 degrees.
        shooter_->setRotation(shooter_->getRotation() + turn * dt);
    }
}

bool GameLayer::onPointerMoved(const engine::Vec2& point) {
    if (!takesPlayInput())
        return false;
    // Over the shooter itself a click swaps; the barrel keeps pointing where it did.
    if (!Shooter::isInSwapSquare(point, shooter_->getPosition()))
        shooter_->aimAt(point);
    return true;
}

bool GameLayer::onSecondaryClick(const engine::Vec2&) {
    if (!takesPlayInput())
        return false;
    shooter_->swapBall();
    return true;
}

void GameLayer::keyMenuClicked() {
    onPausePressed(nullptr);
}

// Takes one step back: it pauses a running level, and in a paused one it closes what is on top. It
// is also the close handler of the pause, shop and skip dialogs, so their buttons and the back key
// resume the level the same way.
void GameLayer::keyBackClicked() {
    LevelManager* manager = LevelManager::sharedLevelManager();
    if (manager->levelState == LevelState::Paused) {
        // The help picture over the pause dialog is the topmost: it goes first.
        if (pauseLayer_ != nullptr) {
            for (engine::Node* child : pauseLayer_->getChildren()) {
                if (auto* help = dynamic_cast<LayerHelp*>(child)) {
                    help->menuBackMain(nullptr);
                    // Only the help picture goes; the pause dialog stays up and the level stays
                    // paused.
                    return;
                }
            }
        }
        // A skip already under way runs to its win; a shop or skip dialog left open over a
        // running level would keep swallowing its touches, so the key closes it too.
        for (engine::Node* child : std::vector<engine::Node*>(getChildren())) {
            if (auto* skip = dynamic_cast<SkipLayer*>(child); skip != nullptr && skip->isSkipping())
                return;
        }
        // Walks a copy of the child list, because removeFromParent() changes the real one during
        // the loop.
        for (engine::Node* child : std::vector<engine::Node*>(getChildren())) {
            if (dynamic_cast<ShopLayer*>(child) != nullptr || dynamic_cast<SkipLayer*>(child) != nullptr)
                child->removeFromParent();
        }
        // Only taken off the screen. The pointer is kept, and the next pause shows the same dialog
        // again.
        if (pauseLayer_ != nullptr && pauseLayer_->getParent() == this)
            pauseLayer_->removeFromParent();
        manager->resumeGame();
        // Music switched on while paused has nothing to resume: it starts now.
        audio()->playBGSound(screenkit::kGameplayMusic, true);
    } else {
        pauseWithDialog(false);
    }
}

void GameLayer::onPausePressed(engine::Ref*) {
    pauseWithDialog(true);
}

void GameLayer::pauseWithDialog(bool withClick) {
    if (withClick)
        audio()->playSound("sound/click.mp3");
    LevelManager* manager = LevelManager::sharedLevelManager();
    // Keeps a pause button or menu key from stacking a dialog on a level that is already paused or
    // over.
    if (manager->levelState != LevelState::Playing)
        return;
    // Made on the first pause and reused afterwards, so its callbacks are set just once. They lead
    // back into this layer's own handlers, as the keys do.
    if (pauseLayer_ == nullptr) {
        auto* pause = PauseLayer::create();
        if (pause != nullptr) {
            pause->setOnClose([this] { keyBackClicked(); });
            pause->setOnShop([this] { onShopPressed(nullptr); });
            pause->setOnSkip([this] { onSkipPressed(nullptr); });
        }
        pauseLayer_ = pause;
    }
    // Two conditions must hold: a draw above 50 and a level of 6 or higher. The pause itself does
    // not depend on either.
    if (oxakit::OxaUtility::randomNumber(1, 100) > 50 && currentLevel() > 5)
        oxakit::OxaBridge::showOfferWall();
    // Should there be no dialog, the level is paused all the same, and the back key resumes it.
    if (pauseLayer_ != nullptr)
        addChild(pauseLayer_, kPopupZ);
    manager->pauseGame();
}

void GameLayer::onShopPressed(engine::Ref*) {
    ShopLayer* shop = ShopLayer::create();
    if (shop != nullptr)
        shop->setOnClose([this] { keyBackClicked(); });
    openDialog(shop);
}

bool GameLayer::offersSkip() const {
    return !LevelManager::sharedLevelManager()->isScheduled(&LevelManager::ballRollingOut);
}

void GameLayer::onSkipPressed(engine::Ref*) {
    // A level rolling out to its loss stays lost (a won or lost one opens no dialog at all).
    if (!offersSkip())
        return;
    SkipLayer* skip = SkipLayer::create();
    if (skip != nullptr)
        skip->setOnClose([this] { keyBackClicked(); });
    openDialog(skip);
}

// Shared by the shop and the skip. It opens a dialog over a level in play or in place of a bare
// pause dialog; in other states, such as with another dialog already open, the new one is not
// added.
void GameLayer::openDialog(engine::Node* dialog) {
    audio()->playSound("sound/click.mp3");
    storeEarnings(); // the shop and the skip spend from the stored gold
    LevelManager* manager = LevelManager::sharedLevelManager();
    // From the pause dialog the new one takes its place; the level stays paused.
    const bool fromPause = showsPauseDialogAlone();
    if (manager->levelState != LevelState::Playing && !fromPause)
        return;
    // fromPause had to be read before this line, since removing the dialog would turn the answer
    // to false.
    if (fromPause)
        pauseLayer_->removeFromParent();
    if (dialog != nullptr)
        addChild(dialog, kPopupZ);
    // Coming from the pause dialog this is a second call on a paused level, so pauseGame() has to
    // stand being repeated.
    manager->pauseGame();
}

// ---- display services ----------------------------------------------------------------------

void GameLayer::addScore(int points) {
    // Changes only the counter and the figure on the bar. The stored score follows when update()
    // next calls storeEarnings().
    levelScore_ += points;
    if (auto* score = hudBar_->getChildByTag<oxakit::OxaNumber>(kScoreTag))
        score->setNumberWithAnimation(levelScore_);
}

// Sets the score back to zero in the counter, on the bar and in the store. Gold is left alone, so
// what an earlier attempt earned is kept.
void GameLayer::attemptStarted() {
    levelScore_ = 0;
    if (auto* score = hudBar_->getChildByTag<oxakit::OxaNumber>(kScoreTag))
        score->setNumber(0);
    settings()->setCurrentScore(0);
}

// Books the gold at once but shows it late: the figure changes when the flying coin lands after
// half a second and calls onCoinChanged(). storeEarnings() may have stored the amount by then,
// which does not alter the total.
void GameLayer::addGold(int amount) {
    shownGold_ += amount;
    unstoredGold_ += amount;
    engine::Node* icon = hudBar_->getChildByTag(kCoinTag);
    engine::Sprite* coin = spriteFromFrame("coin/1.png");
    coin->setPosition(getVisibleCenter());
    // The icon's position is relative to the bar and the coin flies in the layer's space, so the
    // two positions are added. Without an icon the coin flies to the middle of the bar.
    const engine::Vec2 target =
        hudBar_->getPosition() + (icon != nullptr ? icon->getPosition() : engine::Vec2());
    coin->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, target),
                                             engine::CallFunc::create([this] { onCoinChanged(nullptr); }),
                                             engine::RemoveSelf::create()));
    addChild(coin, kPopupZ);
    if (icon != nullptr) {
        engine::Animation* spin = engine::Animation::create();
        for (int i = 1; i <= 8; ++i)
            spin->addSpriteFrameWithName("coin/" + std::to_string(i) + ".png");
        // The first picture comes again at the end, so the icon rests on it. Nine frames of 0.1
        // seconds make a turn of 0.9, and two turns start as the flying coin lands.
        spin->addSpriteFrameWithName("coin/1.png");
        spin->setDelayPerUnit(0.1f);
        icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::Repeat::create(engine::Animate::create(spin), 2)));
    }
}

void GameLayer::storeEarnings() {
    // Both setters write only what changed; the two writes are one commit.
    engine::KeyValueStore::Batch batch(engine::KeyValueStore::shared());
    settings()->setCurrentScore(levelScore_);
    settings()->addCurrentGold(unstoredGold_);
    // Cleared as soon as it is handed over. update() calls this method each frame, and the same
    // gold would otherwise be added again.
    unstoredGold_ = 0;
}

// Runs when a coin lands and when the amount-changed notification arrives. It works the total out
// afresh instead of adding to it, so purchases and spending show up as well as earnings.
void GameLayer::onCoinChanged(engine::Ref*) {
    audio()->playSound("sound/getcoin.mp3");
    // Stored and waiting gold are added, so the moment of storing does not matter: 100 stored and
    // 5 waiting give 105, and so do 105 stored and none waiting.
    shownGold_ = settings()->getCurrentGold(false) + unstoredGold_;
    if (auto* gold = hudBar_->getChildByTag<oxakit::OxaNumber>(kGoldTag))
        gold->setNumberWithAnimation(shownGold_);
}

// Chooses the sign's centre: the middle of the screen if the shooter is clear of it, else just
// below the shooter, else just above it.
engine::Vec2 GameLayer::comboSignPlace(const engine::Node& sign) const {
    // The sign's reach from its centre at its largest (the "+100" hangs below the picture).
    const engine::Size size = sign.getContentSize();
    const float up = size.height * 0.5f * kComboPeakScale;
    const float down = (size.height * 0.5f + kComboDigitsDepth) * kComboPeakScale;
    const float halfWidth = size.width * 0.5f * kComboPeakScale;
    const engine::Vec2 centre = getVisibleCenter();
    if (shooter_ == nullptr)
        return centre;
    const engine::Vec2 p = shooter_->getPosition();
    // A gap in one direction is enough: to the side, with the shooter under the sign, or with the
    // shooter over it. For a picture 400 wide the half width is 240, so a shooter more than 315 to
    // the side is clear.
    const bool clear = std::abs(p.x - centre.x) > halfWidth + kShooterReach ||
                       centre.y - down > p.y + kShooterReach || centre.y + up < p.y - kShooterReach;
    if (clear)
        return centre;
    // For a picture 100 high, up is 60 and down is 150. With the shooter at y 320 the centre would
    // be 320 - 75 - 60 = 185, and the sign ends at 35, above a screen bottom of 0. With the
    // shooter at 250 it would end at -35, so the sign goes above, to 250 + 75 + 150 = 475.
    const float below = p.y - kShooterReach - up;
    if (below - down >= getVisibleOrigin().y)
        return {centre.x, below};
    return {centre.x, p.y + kShooterReach + down};
}

void GameLayer::displayCombos(int comboCount) {
    engine::Sprite* sign = spriteFromFrame("combobonus.png");
    // The pictures spell "+100". They become children of the sign, placed in its own space, so
    // they grow, drift and fade with it.
    const std::pair<const char*, engine::Vec2> digits[] = {{"number/n4/plus.png", {260, -50}},
                                                           {"number/n4/1.png", {310, -50}},
                                                           {"number/n4/0.png", {360, -50}},
                                                           {"number/n4/0.png", {410, -50}}};
    for (const auto& [picture, position] : digits) {
        engine::Sprite* digit = spriteFromFrame(picture);
        digit->setPosition(position);
        sign->addChild(digit, kComboDigitZ);
    }
    // Which combo it is, before the points.
    if (engine::LabelBMFont* count =
            engine::LabelBMFont::create("x" + std::to_string(comboCount), "fonts/futura-48.fnt")) {
        count->setPosition(kComboCountPlace);
        sign->addChild(count, kComboDigitZ);
    }
    // Without cascading, the fade would reach only the sign's picture and leave the digits fully
    // visible.
    sign->setCascadeOpacityEnabled(true);
    // Clear of the shooter and its loaded ball, drifting away from them as it fades.
    const engine::Vec2 at = comboSignPlace(*sign);
    // A sign below the shooter drifts down and any other drifts up, so it does not cross the
    // shooter on its way.
    const float drift = shooter_ != nullptr && at.y < shooter_->getPositionY() ? -200.0f : 200.0f;
    sign->setPosition(at);
    // Grows to its peak, shrinks to 0.6, then drifts and fades for two seconds, and removes itself
    // after 2.4 seconds in all. comboSignPlace() reckons with the same peak scale.
    sign->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, kComboPeakScale), engine::ScaleTo::create(0.2f, 0.6f),
        engine::Spawn::create(engine::MoveBy::create(2.0f, {0, drift}), engine::FadeOut::create(2.0f)),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
    addChild(sign, kPopupZ);
}

void GameLayer::displayExplodeWave(engine::Vec2 point) {
    engine::Sprite* wave = spriteFromFrame("explodewave.png");
    wave->setAnchorPoint({0.5f, 0.5f});
    wave->setPosition(point);
    // The wave grows to 40 times its size in half a second, and the callback then takes it off the
    // layer.
    wave->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 40.0f),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
    addChild(wave, kPopupZ);
}

void GameLayer::displayHaloBlue(engine::Vec2 point) {
    engine::Sprite* halo = spriteFromFrame("haloblue.png");
    halo->setAnchorPoint({0.5f, 0.5f});
    // Starts at 20 times its size and shrinks to normal, so the ring closes in on the point
    // instead of spreading from it.
    halo->setScale(20.0f);
    halo->setPosition(point);
    halo->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::CallFuncN::create([this](engine::Node* node) { spriteActionCallback(node); })));
    addChild(halo, kPopupZ);
}

void GameLayer::spriteActionCallback(engine::Node* node) {
    if (node != nullptr)
        removeChild(node, true);
}

// Moves the parts made by initExplosionStuff() to the point and restarts them. There is a single
// set, so a second explosion during the first pulls it over to the new place.
void GameLayer::PlayExplosion(engine::Vec2 point) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(sparkSystem_), static_cast<engine::Node*>(secondSparkSystem_),
          static_cast<engine::Node*>(smokeSystem_), static_cast<engine::Node*>(explosionSprite_),
          static_cast<engine::Node*>(lightSprite_)}) {
        if (node != nullptr)
            node->setPosition(point);
    }
    explosionSprite_->setVisible(true);
    lightSprite_->setVisible(false);
    // Varies the look from one explosion to the next. A draw of 0.5 gives a scale of 4.5, and in
    // the next line a rotation of 180 degrees.
    explosionSprite_->setScale(3 + 3 * oxakit::OxaUtility::uniformRandom());
    explosionSprite_->setRotation(360 * oxakit::OxaUtility::uniformRandom());
    for (engine::ParticleSystem* system : {sparkSystem_, secondSparkSystem_, smokeSystem_}) {
        if (system != nullptr)
            system->resetSystem();
    }
    engine::Animation* animation = engine::Animation::create();
    if (explosionTexture_ != nullptr) {
        // Cuts the texture into four rows of four frames, each 64 by 64. Frame 6 is in column 2 of
        // row 1, at (128, 64).
        for (int i = 0; i < 16; ++i) {
            animation->addSpriteFrame(engine::SpriteFrame::create(
                explosionTexture_, engine::Rect((i % 4) * 64.0f, (i / 4) * 64.0f, 64, 64)));
        }
    }
    animation->setDelayPerUnit(0.0375f);
    animation->setRestoreOriginalFrame(true);
    // Ends a run that is still going, so two animations do not fight over the sprite's picture.
    explosionSprite_->stopAllActions();
    explosionSprite_->runAction(engine::Animate::create(animation));
    audio()->playSound("sound/explosion.wav");
    // The 16 frames of 0.0375 seconds last 0.6 seconds, so the sprite is hidden just as its
    // animation ends. A change to either number needs the other to follow.
    scheduleOnce(&GameLayer::PostExplosion, 0.6f);
    shakeScreen(10);
}

void GameLayer::PostExplosion(float) {
    explosionSprite_->setVisible(false);
    lightSprite_->setVisible(false);
}

void GameLayer::shakeScreen(float strength) {
    const float s = strength;
    // The moves go to fixed positions and end at (0, 0), so overlapping shakes cannot leave the
    // layer displaced. This holds only while the layer's resting place is the origin.
    engine::Sequence* round = engine::Sequence::create(
        engine::MoveTo::create(0.05f, {s, 0}), engine::MoveTo::create(0.05f, {-s, 0}),
        engine::MoveTo::create(0.05f, {0, s}), engine::MoveTo::create(0.05f, {0, -s}),
        engine::MoveTo::create(0.05f, {0, 0}));
    // One round takes 0.25 seconds and five take 1.25; the vibration starts after the last.
    runAction(engine::Sequence::create(engine::Repeat::create(round, 5),
                                       engine::CallFunc::create([] { oxakit::OxaBridge::vibrate(1000); })));
}

void GameLayer::updateProgressInfo(float fraction) {
    // The level is set up in init() before initHud() makes the bar, so the bar is tested for null
    // here.
    engine::Node* fill = hudBar_ != nullptr ? hudBar_->getChildByTag(kProgressTag) : nullptr;
    // An unchanged fraction is not written again, which spares the node a needless update.
    if (fill != nullptr && fill->getScaleX() != fraction)
        fill->setScaleX(fraction);
}

void GameLayer::reloadFunctionBallPanel() {
    if (auto* panel = dynamic_cast<LayerFunctionBallPanel*>(functionBallPanel_))
        panel->reloadFunctionBallNumber(nullptr);
}

int GameLayer::getStarNum() const {
    return scoring::starsForScore(levelScore_, LevelManager::sharedLevelManager()->totalBalls());
}

// ---- state dump ----------------------------------------------------------------------------

void GameLayer::dumpState(oxakit::JsonWriter& w) const {
    const LevelManager* lm = LevelManager::sharedLevelManager();
    w.beginObject();
    w.field("level", currentLevel());
    w.field("levelState", static_cast<int>(lm->levelState));
    w.field("levelCleared", lm->levelCleared);
    w.field("score", levelScore_);
    w.field("gold", shownGold_);
    w.field("remainingBalls", lm->remainingBalls);
    w.field("totalBalls", lm->totalBalls());
    w.field("fastBallCount", lm->fastBallCount);
    w.field("pauseTime", static_cast<double>(lm->pauseTime));
    w.field("chainsHeld", lm->chainsHeld);
    w.field("backwardDistance", lm->backwardDistance);
    w.field("cachedBalls", static_cast<int>(lm->cachedBalls.size()));
    w.key("chains").beginArray();
    for (const auto& chain : lm->chains) {
        // Rear to front, in parallel arrays so each reads on one line.
        w.beginObject();
        // A chain without a track reports 0 points.
        w.field("trackPoints",
                chain->curvePoints != nullptr ? static_cast<int>(chain->curvePoints->size()) : 0);
        w.key("types").beginArray();
        // Reading starts at head->next, because head only anchors the list and is not one of the
        // balls reported. The two loops below do the same, so an index means the same ball in all
        // three arrays.
        for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
            w.value(n->ball->ballType());
        w.endArray();
        w.key("functions").beginArray();
        for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
            w.value(n->ball->functionType());
        w.endArray();
        w.key("indices").beginArray();
        for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
            w.value(n->ball->curveIndex());
        w.endArray();
        // A chain without a tail marker writes null, so the member is present for each chain.
        if (const Ball* marker = chain->tailMarker()) {
            w.field("tailMarker", marker->curveIndex());
        } else {
            w.key("tailMarker").null();
        }
        w.field("warning", chain->warningSprite != nullptr);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}
