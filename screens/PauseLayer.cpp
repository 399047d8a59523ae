// The pause dialog: the board and its buttons, the drop, and what each button does.
#include "screens/PauseLayer.h"

#include "chain/LevelManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"

namespace {

// Black at 200 of 255, so a little over a fifth of the game's brightness shows through.
constexpr engine::Color4B kShade{0, 0, 0, 200};
// The board and the help picture are children of the layer, so 10 puts the help above the board.
// kMenuZ orders the children of the board itself.
constexpr int kBoardZ = 1;
constexpr int kMenuZ = 2;
constexpr int kHelpZ = 10;
// Menu places relative to the board's lower-left corner.
constexpr engine::Vec2 kMainMenuPlace{300, 250};
constexpr engine::Vec2 kSmallMenuPlace{300, 60};
constexpr float kMainMenuPadding = 5;
constexpr float kSmallMenuPadding = 50;
// The shop and skip buttons on either side of the main column, their keys below them.
constexpr engine::Vec2 kShopPlace{85, 300};
constexpr engine::Vec2 kSkipPlace{515, 300};
constexpr float kKeysBelow = 62;
constexpr float kKeysScale = 0.5f;
constexpr float kKeysLineHeight = 24;

// The handler is a pointer to member, so one loop in init() can build and bind the whole main
// column.
struct BoardButton {
    const char* picture;
    const char* pressed;
    void (PauseLayer::*handler)(engine::Ref*);
};

// The order counts: init() gives the preferred focus to the entry at index 0, whichever button
// stands there.
constexpr BoardButton kMainButtons[] = {
    {"buttonresume.png", "buttonresumepressed.png", &PauseLayer::menuResumeCallback},
    {"buttonreplay.png", "buttonreplaypressed.png", &PauseLayer::menuReplayCallback},
    {"buttonmenu.png", "buttonmenupressed.png", &PauseLayer::menuMenuCallback},
};

// Worked out anew at each call, so the drop and the state dump use the visible area as it is at
// that moment.
engine::Vec2 visibleCentre() {
    const engine::Rect area = engine::Director::getInstance()->getVisibleDesignRect();
    return {area.getMidX(), area.getMidY()};
}

} // namespace

PauseLayer* PauseLayer::create() {
    auto* layer = new PauseLayer();
    return engine::autoreleased(layer, layer->init());
}

bool PauseLayer::init() {
    if (!initWithColor(kShade))
        return false;
    board_ = engine::Sprite::createWithSpriteFrameName("buttonpausebottom.png");
    board_->setAnchorPoint({0.5f, 0.5f});
    // This start height serves the first showing. Later ones begin where onExit() left the board.
    board_->setPosition(visibleCentre() + engine::Vec2(0, kFirstDropHeight));
    addChild(board_, kBoardZ, kBoardTag);

    engine::Menu* mainMenu = engine::Menu::create();
    for (const BoardButton& button : kMainButtons) {
        engine::MenuItem* item = engine::MenuItemImage::createWithSpriteFrameNames(
            button.picture, button.pressed, "", engine::MenuItem::bind(this, button.handler));
        // Resume, the first button, is where the keyboard and pad focus starts.
        item->setPreferredFocus(&button == &kMainButtons[0]);
        mainMenu->addChild(item);
    }
    // Aligned after the loop, because the alignment places the items the menu already holds.
    mainMenu->alignItemsVerticallyWithPadding(kMainMenuPadding);
    mainMenu->setPosition(kMainMenuPlace);

    // Both switches are kept in fields because dumpState() reads their pictures later.
    soundSwitch_ = screenkit::createAudioSwitch(screenkit::AudioSwitch::Sound,
                                                engine::MenuItem::bind(this, &PauseLayer::menuSoundCallBack));
    musicSwitch_ = screenkit::createAudioSwitch(
        screenkit::AudioSwitch::Music, engine::MenuItem::bind(this, &PauseLayer::menuBGSoundCallBack));
    engine::MenuItem* more = engine::MenuItemImage::createWithSpriteFrameNames(
        "buttonhelp2.png", "buttonhelp2.png", "",
        engine::MenuItem::bind(this, &PauseLayer::menuHelpCallback));
    engine::Menu* smallMenu = engine::Menu::create({soundSwitch_, musicSwitch_, more});
    smallMenu->alignItemsHorizontallyWithPadding(kSmallMenuPadding);
    smallMenu->setPosition(kSmallMenuPlace);

    // The menus are children of the board and so travel with it as it drops. Their priority number
    // is lower than the layer's, which lets them see a touch first; otherwise the layer would
    // swallow it and no button would react.
    for (engine::Menu* menu : {mainMenu, smallMenu}) {
        menu->setHandlerPriority(kMenuTouchPriority);
        board_->addChild(menu, kMenuZ);
    }
    addSideButton("buttonsetting.png", "buttonsettingpressed.png", "Key B\nPad Y", kShopPlace,
                  &PauseLayer::menuShopCallback);
    addSideButton("buttonskip.png", "buttonskippressed.png", "Key K\nPad R3", kSkipPlace,
                  &PauseLayer::menuSkipCallback);
    setTouchEnabled(true);
    // The advertising service's icon list would be shown in the lower-left corner here.
    return true;
}

// Each side button gets a menu of its own, since it stands apart from the aligned column, with the
// same touch priority as the others. If the label cannot be made, the button stays without its
// keys.
void PauseLayer::addSideButton(const char* picture, const char* pressed, const char* keys, engine::Vec2 place,
                               void (PauseLayer::*handler)(engine::Ref*)) {
    engine::MenuItem* item = engine::MenuItemImage::createWithSpriteFrameNames(
        picture, pressed, "", engine::MenuItem::bind(this, handler));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(place);
    menu->setHandlerPriority(kMenuTouchPriority);
    board_->addChild(menu, kMenuZ);
    if (engine::LabelBMFont* label =
            engine::LabelBMFont::create(keys, screenkit::kTextFont, engine::TextAlignment::Center)) {
        label->setScale(kKeysScale);
        // With the button at y 300 the label goes to 300 − (62 + 24 / 2) = 226.
        label->setPosition(place - engine::Vec2(0, kKeysBelow + kKeysLineHeight / 2));
        board_->addChild(label, kMenuZ);
    }
}

// The callback is set from outside and may be empty; calling an empty std::function would throw,
// so the press then does nothing.
void PauseLayer::menuShopCallback(engine::Ref*) {
    if (onShop_)
        onShop_();
}

void PauseLayer::menuSkipCallback(engine::Ref*) {
    if (onSkip_)
        onSkip_();
}

void PauseLayer::onEnter() {
    engine::LayerColor::onEnter();
    oxakit::OxaBridge::showBanner();
    // The move has a fixed goal but starts from wherever the board stands: 570 above the centre
    // the first time, normally 1120 above it after that. The elastic easing carries it past the
    // centre before it settles.
    board_->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(kDropTime, visibleCentre()),
                                                     kDropElasticPeriod));
}

// The drop is stopped first, so that an unfinished one cannot pull the board down again or compete
// with the next showing's drop. The lift is added to the current position: a board resting at y
// 480 goes to 1600.
void PauseLayer::onExit() {
    board_->stopAllActions();
    board_->setPosition(board_->getPosition() + engine::Vec2(0, kLiftOnExit));
    engine::LayerColor::onExit();
}

// The last argument makes the layer swallow the touches it claims, and onTouchBegan() claims each
// one by returning true. Both are needed to keep the game underneath from reacting.
void PauseLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool PauseLayer::onTouchBegan(engine::Touch*) {
    return true;
}

// The dialog does not remove itself here: without a close callback the press just plays the click.
void PauseLayer::menuResumeCallback(engine::Ref*) {
    screenkit::playClick();
    if (onClose_)
        onClose_();
}

// A press during a scene change is ignored, so the level is not restarted while its scene is being
// left. onClose_ is not run on this path. The removal comes last because it may release this
// layer, and no member is touched after it.
void PauseLayer::menuReplayCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    LevelManager::sharedLevelManager()->replayLevel();
    removeFromParent();
}

void PauseLayer::menuMenuCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    // The music is changed just when goTo() accepts the change; if it refuses, the player stays in
    // the dialog and the level's music is left alone.
    if (screenkit::goTo(screenkit::Screen::Game, {screenkit::Screen::Themes})) {
        // The paused level's music would otherwise be resumed by the title later on.
        oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
        audio->stopBGSound();
        audio->playBGSound(screenkit::kWelcomeMusic, true);
    }
}

// The help is added as a child of this layer, so it leaves the screen together with the dialog.
void PauseLayer::menuHelpCallback(engine::Ref*) {
    screenkit::playClick();
    if (LayerHelp* help = LayerHelp::create(LayerHelp::kOverDialog))
        addChild(help, kHelpZ);
}

void PauseLayer::menuSoundCallBack(engine::Ref*) {
    screenkit::flipAudioSwitch(screenkit::AudioSwitch::Sound, "");
}

void PauseLayer::menuBGSoundCallBack(engine::Ref*) {
    screenkit::flipAudioSwitch(screenkit::AudioSwitch::Music, ""); // the level is paused
}

// The board's height is written beside its resting height, so a reader of the dump can tell a
// finished drop, where the two agree, from one still under way.
void PauseLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("boardY", static_cast<double>(board_->getPositionY()));
    w.field("boardRestingY", static_cast<double>(visibleCentre().y));
    w.field("soundSwitch", screenkit::audioSwitchPicture(screenkit::AudioSwitch::Sound, soundSwitch_));
    w.field("musicSwitch", screenkit::audioSwitchPicture(screenkit::AudioSwitch::Music, musicSwitch_));
    w.endObject();
}
