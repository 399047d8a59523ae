// The result screen: board, level name, stars dropping in one by one, the three figures,
// the buttons and the merge of the play into the level's saved record.
#include "screens/NextLevelLayer.h"

#include <algorithm>
#include <cstdio>

#include "chain/LevelManager.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaNumber.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/LevelSelectLayerRecords.h"
#include "screens/ReplayBanner.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"
#include "screens/WelcomeLayer.h"
#include "track/LevelTable.h"

namespace {

// Shows how a play ended and saves its outcome. create stores won and stars before init, which
// picks the board, buttons and figures by them. init takes the old best score from levelInfo
// first, then lets updateCurrentLevelInfo merge the play into the record, so the comparison for a
// new best still sees the old value. Methods that need the level ask playedLevel, because after a
// win the helper's current level is already the next one. The button callbacks leave through goTo,
// and dumpState reports the values init kept.
constexpr int kBackgroundZ = 0;
constexpr int kShadeZ = 1;
// 170 of 255 leaves about a third of the background's brightness.
constexpr std::uint8_t kShadeOpacity = 170;
constexpr float kBoardDrop = 103;
constexpr float kFigureX = 65;
constexpr float kComboY = -35;
constexpr float kBestScoreY = -83;
constexpr float kScoreY = -127;
// "NEW BEST" left of the best score's row, between it and the board's rim.
constexpr engine::Vec2 kNewBestOffset{-212, -70};
constexpr float kNewBestScale = 0.45f;
constexpr engine::Color3B kNewBestColour{255, 214, 64};
constexpr int kDigitSpacing = 16;
const char* const kDigitFormat = "number/default/%d.png";
constexpr engine::Vec2 kLabelOffset{-238, 46};
constexpr float kLabelScale = 0.6f;
constexpr float kMenuDrop = 210;
constexpr float kMenuDropAfterWin = 35;
constexpr float kMenuPadding = 30;
// With the spacing below, the stars stand at x -67, 30 and 127 from the centre.
constexpr engine::Vec2 kFirstStarOffset{-67, -170};
constexpr float kStarSpacing = 97;
constexpr float kStarStartScale = 10;
constexpr float kStarEndScale = 0.7f;
constexpr float kStarFirstDelay = 0.7f;
constexpr float kStarInterval = 0.5f;
constexpr int kOfferWallChance = 50;
constexpr int kOfferWallFromLevel = 5;

oxakit::OxaAudioManager* audio() {
    return oxakit::OxaAudioManager::sharedOxaAudioManager();
}
oxakit::OxaIAPHelper* helper() {
    return oxakit::OxaIAPHelper::sharedOxaIAPHelper();
}

} // namespace

engine::Scene* NextLevelLayer::scene(bool won, int stars) {
    return wrapInScene(create(won, stars));
}

NextLevelLayer* NextLevelLayer::create(bool won, int stars) {
    auto* layer = new NextLevelLayer();
    layer->won = won;
    // Limits the count to the board's three places, and a lost play gets no stars whatever the
    // caller passes.
    layer->stars = won ? std::clamp(stars, 0, 3) : 0;
    return engine::autoreleased(layer, layer->init());
}

// A win has already moved the current level on: current 8 means level 7 was played, and current 1
// means the last level was, the count having wrapped round. After a loss the current level is
// still the one played.
int NextLevelLayer::playedLevel() const {
    const int current = helper()->getCurrentLevel();
    if (!won)
        return current;
    return current <= 1 ? kLevelCount : current - 1;
}

// The text starts with a space. With twelve levels to a theme, level 12 gives " 1-12" and level 13
// gives " 2-1"; the - 1 before dividing keeps a theme's last level in its own theme.
std::string NextLevelLayer::levelName(int level) {
    const int theme = (level - 1) / kLevelsPerTheme + 1;
    char text[32];
    std::snprintf(text, sizeof text, " %d-%d", theme, level - kLevelsPerTheme * (theme - 1));
    return text;
}

bool NextLevelLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    const engine::Vec2 centre = getVisibleCenter();

    // The board lies over the ground of the level it ends, dimmed.
    const int played = std::clamp(playedLevel(), 1, kLevelCount);
    // The clamp serves the picture alone; the record, the label and the replay below use the
    // unclamped level.
    screenkit::addBackground(this, GameLayer::backgroundFile(played), centre, kBackgroundZ,
                             GameLayer::kBackgroundScale);
    addChild(engine::LayerColor::create({0, 0, 0, kShadeOpacity}), kShadeZ);
    engine::Sprite* board =
        engine::Sprite::createWithSpriteFrameName(won ? "buttonboardgood.png" : "buttonboardbad.png");
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition({centre.x, centre.y - kBoardDrop});
    addChild(board, kBoardZ);

    auto* next =
        won ? engine::MenuItemImage::createWithSpriteFrameNames("buttonnext.png", "buttonnextpressed.png")
            : engine::MenuItemImage::createWithSpriteFrameNames("buttonretry.png", "buttonretrypressed.png");
    // Next and retry share one callback: both start the current level, which a win has moved on
    // and a loss has left alone.
    next->setCallback(engine::MenuItem::bind(this, &NextLevelLayer::menuNextCallback));
    next->setPreferredFocus(true);
    auto* menuButton =
        engine::MenuItemImage::createWithSpriteFrameNames("buttonmenu2.png", "buttonmenu2pressed.png");
    menuButton->setCallback(engine::MenuItem::bind(this, &NextLevelLayer::menuMenuCallback));
    auto* more = engine::MenuItemImage::createWithSpriteFrameNames("buttonmore.png", "buttonmorepressed.png");
    more->setCallback(engine::MenuItem::bind(this, &NextLevelLayer::menuLevelsCallback));
    const int level = playedLevel();
    // Must be read before updateCurrentLevelInfo raises the entry. A level outside the table
    // counts as having no best score.
    previousBest_ = level >= 1 && level <= LevelSelectLayerRecords::kRecordCount
                        ? LevelSelectLayerRecords::levelInfo[level - 1].bestScore
                        : 0;
    score_ = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getCurrentScore(false);
    // A win that beats the level's best score keeps the run; a kept run can be watched.
    if (won && score_ > previousBest_)
        oxakit::OxaBridge::keepBestRun(level);
    menu_ = engine::Menu::create({next, menuButton, more});
    // Asked after keepBestRun, so a run kept just now can count.
    watchOffered_ = oxakit::OxaBridge::hasBestRun(level);
    if (watchOffered_) {
        auto* watch =
            engine::MenuItemImage::createWithSpriteFrameNames("buttonwatch.png", "buttonwatchpressed.png");
        watch->setCallback(engine::MenuItem::bind(this, &NextLevelLayer::menuWatchCallback));
        menu_->addChild(watch);
    }
    // Done once the watch button is in or left out, so that three or four buttons are spread
    // evenly.
    menu_->alignItemsHorizontallyWithPadding(kMenuPadding);
    menu_->setAnchorPoint({0.5f, 0.5f});
    // The buttons hang 210 below the centre after a loss and 245 after a win.
    menu_->setPosition({centre.x, centre.y - kMenuDrop - (won ? kMenuDropAfterWin : 0)});
    addChild(menu_, kFiguresZ);
    if (oxakit::OxaBridge::isReplayViewer()) {
        if (ReplayBanner* banner =
                ReplayBanner::create(level, engine::Rect(getVisibleOrigin(), getVisibleSize())))
            addChild(banner, kFiguresZ);
    }

    // Any earlier and previousBest_ would already contain this play's score, so no win could count
    // as a new best.
    updateCurrentLevelInfo();

    maxCombo_ = LevelManager::sharedLevelManager()->maxCombo;
    comboNumber_ = addNumber(maxCombo_, kComboY);
    // A win above the best shows the new best, marked as such.
    newBest_ = won && score_ > previousBest_;
    // With an old best of 300, a win with 450 shows 450 and the mark; a win with 300 shows 300
    // without it, since equalling the best is not beating it.
    bestScoreNumber_ = addNumber(newBest_ ? score_ : previousBest_, kBestScoreY);
    if (newBest_)
        addNewBestMark();
    scoreNumber_ = addNumber(score_, kScoreY);

    levelLabel_ = engine::LabelBMFont::create(levelName(level), screenkit::kTextFont);
    // Without the label the screen still works, and dumpState then works the name out itself.
    if (levelLabel_ != nullptr) {
        levelLabel_->setScale(kLabelScale);
        levelLabel_->setPosition(centre + kLabelOffset);
        addChild(levelLabel_, kFiguresZ);
    }

    if (!won) {
        // The figures are hidden rather than left out, because dumpState reads the best score's
        // number after a loss too.
        for (oxakit::OxaNumber* number : {comboNumber_, bestScoreNumber_, scoreNumber_})
            number->setVisible(false);
    }
    initStar();
    // Both tests are strict: a roll of 50 or a current level of 5 shows nothing. After a win the
    // level tested is the next one, not the one played.
    if (oxakit::OxaUtility::randomNumber(1, 100) > kOfferWallChance &&
        helper()->getCurrentLevel() > kOfferWallFromLevel)
        oxakit::OxaBridge::showOfferWall();
    setKeypadEnabled(true);
    return true;
}

// The layer owns the number as its child; the pointer returned is for later use. yOffset counts
// from the visible centre, negative being further down.
oxakit::OxaNumber* NextLevelLayer::addNumber(int value, float yOffset) {
    oxakit::OxaNumber* number = oxakit::OxaNumber::create(value, kDigitSpacing, kDigitFormat, true);
    const engine::Vec2 centre = getVisibleCenter();
    number->setPosition({centre.x + kFigureX, centre.y + yOffset});
    addChild(number, kFiguresZ);
    return number;
}

void NextLevelLayer::addNewBestMark() {
    engine::LabelBMFont* mark = engine::LabelBMFont::create("NEW BEST", screenkit::kTextFont);
    if (mark == nullptr)
        return;
    mark->setScale(kNewBestScale);
    mark->setColor(kNewBestColour);
    // Anchored at its right edge, so the text ends at the offset and reaches left from there.
    mark->setAnchorPoint({1, 0.5f});
    mark->setPosition(getVisibleCenter() + kNewBestOffset);
    addChild(mark, kFiguresZ);
}

void NextLevelLayer::initStar() {
    const engine::Vec2 centre = getVisibleCenter();
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("star.png");
        star->setScale(kStarStartScale);
        // Invisible at first, or the star would cover the screen at ten times its size while it
        // waits its turn.
        star->setOpacity(0);
        star->setPosition({centre.x + kFirstStarOffset.x + kStarSpacing * i, centre.y + kFirstStarOffset.y});
        addChild(star, kStarZ);
        // The steps run one after another. The third star (i = 2) waits 0.7 + 2 * 0.5 = 1.7 s,
        // fades in for 0.1 s, sounds, and then shrinks into place over 0.5 s, done at about 2.3 s.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(kStarFirstDelay + kStarInterval * i), engine::FadeIn::create(0.1f),
            engine::CallFunc::create([this] { playStarSound(); }),
            engine::ScaleTo::create(0.5f, kStarEndScale)));
        starSprites_.push_back(star);
    }
}

void NextLevelLayer::updateCurrentLevelInfo() {
    const int level = playedLevel();
    // Guards the index into levelInfo and keeps a record from being stored for a level the table
    // does not have.
    if (level < 1 || level > LevelSelectLayerRecords::kRecordCount)
        return;
    // An unreadable record is rewritten from this play.
    const LevelRecord stored = LevelSelectLayerRecords::storedOrFresh(level);
    // A reference into the shared table, so a level grid built later in this run shows the new
    // stars without loading again.
    LevelRecord& entry = LevelSelectLayerRecords::levelInfo[level - 1];
    // An entry the load never reached would otherwise be written under "level_0".
    entry.level = level;
    // Stars and score are merged separately, so a poorer play lowers neither: a stored 3 stars and
    // 300 with a play of 2 stars and 450 becomes 3 stars and 450.
    entry.stars = std::max(stored.stars, stars);
    const int score = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getCurrentScore(false);
    entry.bestScore = std::max(stored.bestScore, score);
    LevelSelectLayerRecords::storeRecord(entry);
}

void NextLevelLayer::playStarSound() {
    audio()->playSound("sound/star.mp3");
}

// ---- life cycle and buttons ---------------------------------------------------------------

void NextLevelLayer::onEnter() {
    OxaBaseLayer::onEnter();
    oxakit::OxaBridge::showBanner();
    audio()->playSound(won ? "sound/win.mp3" : "sound/lose.mp3");
}

void NextLevelLayer::menuNextCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    // Hidden by hand on this way out; the level grid hides the banner itself when it enters.
    oxakit::OxaBridge::hideBanner();
    screenkit::goTo(screenkit::Screen::Result, {screenkit::Screen::Game});
}

void NextLevelLayer::menuMenuCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    // The back key leads to this same handler, so it is switched off once the change begins.
    setKeypadEnabled(false);
    screenkit::goTo(screenkit::Screen::Result, {screenkit::Screen::Title});
}

void NextLevelLayer::menuWatchCallback(engine::Ref*) {
    screenkit::playClick();
    // The played level, not the current one, which after a win is a step ahead of the run to be
    // shown.
    oxakit::OxaBridge::watchBestRun(playedLevel());
}

void NextLevelLayer::menuLevelsCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    setKeypadEnabled(false);
    // The grid reads the current theme when it is built, so this comes before goTo. It returns to
    // the theme just played: with twelve levels to a theme, winning level 12 opens theme 1
    // although the current level is already 13.
    helper()->setCurrentTheme((playedLevel() - 1) / kLevelsPerTheme + 1);
    // The music starts only when goTo reports success.
    if (screenkit::goTo(screenkit::Screen::Result, {screenkit::Screen::Levels}))
        audio()->playBGSound(screenkit::kWelcomeMusic, true); // the menus' music, stopped by the level
}

void NextLevelLayer::keyBackClicked() {
    menuMenuCallback(nullptr);
}

void NextLevelLayer::keyMenuClicked() {
    oxakit::OxaBridge::showOfferWall();
}

// ---- state dump ---------------------------------------------------------------------------

void NextLevelLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("won", won);
    w.field("stars", stars);
    w.field("level", playedLevel());
    w.field("levelName", levelLabel_ != nullptr ? levelLabel_->getString() : levelName(playedLevel()));
    w.field("maxCombo", maxCombo_);
    w.field("previousBest", previousBest_);
    w.field("newBest", newBest_);
    // Needs the number that init creates, so the dump is for a layer whose init has succeeded.
    w.field("bestShown", bestScoreNumber_->getCurrentNumber());
    w.field("score", score_);
    w.field("figuresShown", comboNumber_ != nullptr && comboNumber_->isVisible());
    w.field("firstButton", won ? "next" : "retry");
    w.field("watchOffered", watchOffered_);
    w.endObject();
}
