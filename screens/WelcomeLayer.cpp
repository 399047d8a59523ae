// The title screen: building it, its buttons and keys, and its music.
#include "screens/WelcomeLayer.h"

#include "engine/Actions.h"
#include "engine/EaseActions.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "screens/HintBubble.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/QuitLayer.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"
#include "screens/ShopLayer.h"
#include "screens/TitleChain.h"

namespace {

constexpr int kBackgroundZ = -1;
constexpr int kChainZ = 0; // over the painted track, under every button
constexpr int kMenuZ = 2;
constexpr float kMenuScale = 1.5f;

// One row of the button table. The menu's scale multiplies the position: {468, 90} at 1.5 ends up
// {702, 135} from the menu's origin.
struct TitleButton {
    const char* picture;
    engine::Vec2 position; // in the menu, before its scale
    void (WelcomeLayer::*handler)(engine::Ref*);
};

// The play button breathes slowly while a short chain rolls along the painted track.
constexpr float kBreathSeconds = 1.4f;
constexpr float kBreathScale = 1.05f;
// Index of the help row in kButtons. offerHelpOnce finds the button through it, so it must follow
// any reordering of the table.
constexpr int kHelpButton = 2;
constexpr float kHelpPulseSeconds = 0.6f;
constexpr float kHelpPulseScale = 1.12f;
constexpr engine::Vec2 kHelpOfferOffset{0, 36};

constexpr TitleButton kButtons[] = {
    {"buttonadventure.png", {468, 90}, &WelcomeLayer::menuPlayCallback},
    {"buttonstore.png", {478, 3}, &WelcomeLayer::menuShopCallback},
    {"buttonhelp2.png", {57, -33}, &WelcomeLayer::menuHelpCallback},
    {"buttonmore2.png", {467, -73}, &WelcomeLayer::menuMoreCallback},
};
constexpr engine::Vec2 kSoundSwitchPosition{-158, -40};
constexpr engine::Vec2 kMusicSwitchPosition{-58, -46};

} // namespace

engine::Scene* WelcomeLayer::scene() {
    return wrapInScene(create());
}

WelcomeLayer* WelcomeLayer::create() {
    auto* layer = new WelcomeLayer();
    return engine::autoreleased(layer, layer->init());
}

bool WelcomeLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    screenkit::addBackground(this, kBackground, getVisibleCenter(), kBackgroundZ);
    chain_ = TitleChain::create();
    // TitleChain::create gives nullptr when its track or a ball cannot be built. The title then
    // simply goes without the chain, and dumpState makes the same check.
    if (chain_ != nullptr)
        addChild(chain_, kChainZ);

    soundSwitch_ = screenkit::createAudioSwitch(
        screenkit::AudioSwitch::Sound, engine::MenuItem::bind(this, &WelcomeLayer::menuSoundCallBack));
    soundSwitch_->setPosition(kSoundSwitchPosition);
    musicSwitch_ = screenkit::createAudioSwitch(
        screenkit::AudioSwitch::Music, engine::MenuItem::bind(this, &WelcomeLayer::menuBGSoundCallBack));
    musicSwitch_->setPosition(kMusicSwitchPosition);
    engine::Menu* switches = engine::Menu::create({soundSwitch_, musicSwitch_});
    switches->setScale(kMenuScale);
    addChild(switches, kMenuZ);

    engine::Menu* buttons = engine::Menu::create();
    for (const TitleButton& button : kButtons) {
        engine::MenuItem* item = engine::MenuItemImage::createWithSpriteFrameNames(
            button.picture, button.picture, "", engine::MenuItem::bind(this, button.handler));
        item->setPosition(button.position);
        // The handler serves as the button's identity here and in the tests below, so the table
        // needs no extra column to mark the play or the more-games row.
        item->setPreferredFocus(button.handler == &WelcomeLayer::menuPlayCallback);
        // Without a page to show, "more games" would lead nowhere.
        item->setVisible(button.handler != &WelcomeLayer::menuMoreCallback ||
                         oxakit::OxaBridge::hasMoreGames());
        buttons->addChild(item);
        if (button.handler == &WelcomeLayer::menuPlayCallback)
            breathe(item);
    }
    buttons->setScale(kMenuScale);
    addChild(buttons, kMenuZ);
    // Comes after the loop and the scaling because it searches the finished buttons by position
    // and measures one of them through the menu's scale.
    offerHelpOnce(buttons);

    setKeypadEnabled(true);
    // The banner, promotion popup and version check of the advertising service would start
    // here; this game has none.
    oxakit::OxaBridge::startBanner();
    return true;
}

void WelcomeLayer::breathe(engine::Node* item) {
    item->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(kBreathSeconds, kBreathScale)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(kBreathSeconds, 1.0f)))));
}

void WelcomeLayer::offerHelpOnce(engine::Menu* buttons) {
    oxakit::OxaUserDefaultManager* settings = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    if (settings->getBoolForKey(kHelpOfferedKey))
        return;
    // The flag is set before anything is shown, so the offer counts as made even if the button is
    // not found or the bubble cannot be created.
    settings->setBoolForKey(kHelpOfferedKey, true);
    engine::Node* help = nullptr;
    for (engine::Node* item : buttons->getChildren()) {
        // An exact comparison of floats works here because init set the item's position from this
        // same table entry and nothing has moved it since. Two buttons must not share a position,
        // or the later one would be taken.
        if (item->getPosition() == kButtons[kHelpButton].position)
            help = item;
    }
    if (help == nullptr)
        return;
    // This pulse runs on the button's scale without an end of its own: 0.6 seconds up to 1.12 and
    // 0.6 back, quicker and wider than the play button's breath.
    help->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kHelpPulseSeconds, kHelpPulseScale),
                                 engine::ScaleTo::create(kHelpPulseSeconds, 1.0f))));
    HintBubble* offer = HintBubble::create("New here? See how to play");
    if (offer == nullptr)
        return;
    // The middle of the button's top edge, taken through the menu's scale into world coordinates.
    // The bubble is a child of this layer, not of the menu, so the menu's scale does not enlarge
    // it; the world point fits as its position as long as the layer sits unscaled at the world
    // origin.
    const engine::Vec2 at =
        help->convertToWorldSpace({help->getContentSize().width / 2, help->getContentSize().height});
    offer->setPosition(at + kHelpOfferOffset);
    addChild(offer, kMenuZ, kHelpOfferTag);
    offer->appear();
}

void WelcomeLayer::onEnter() {
    OxaBaseLayer::onEnter();
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    // With music muted nothing is started here; menuBGSoundCallBack passes the same track when the
    // switch is tapped.
    if (!audio->isBGSoundMuted())
        audio->enableBGSound(screenkit::kWelcomeMusic);
    oxakit::OxaBridge::showBanner();
}

void WelcomeLayer::onExit() {
    engine::TextureCache::getInstance().removeTextureForKey(kBackground);
    OxaBaseLayer::onExit();
}

void WelcomeLayer::menuPlayCallback(engine::Ref*) {
    // A second tap while the scene is already changing must not ask for another change. The click
    // sound comes after this test, so a dropped tap stays silent.
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    screenkit::goTo(screenkit::Screen::Title, {screenkit::Screen::Themes});
}

void WelcomeLayer::menuShopCallback(engine::Ref*) {
    screenkit::playClick();
    // The shop opens as a child of this layer instead of a new scene, which is how keyBackClicked
    // can find it and close it.
    if (ShopLayer* shop = ShopLayer::create())
        addChild(shop, ShopLayer::kDialogZ);
}

void WelcomeLayer::menuHelpCallback(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    screenkit::goTo(screenkit::Screen::Title, {screenkit::Screen::Help});
}

void WelcomeLayer::menuMoreCallback(engine::Ref*) {
    screenkit::playClick();
    oxakit::OxaBridge::showMore();
}

void WelcomeLayer::menuSoundCallBack(engine::Ref*) {
    screenkit::flipAudioSwitch(screenkit::AudioSwitch::Sound, "");
}

void WelcomeLayer::menuBGSoundCallBack(engine::Ref*) {
    screenkit::flipAudioSwitch(screenkit::AudioSwitch::Music, screenkit::kWelcomeMusic);
}

// The topmost dialog closes first (as its own close or cancel button would); on the bare
// title the key asks before the game ends.
void WelcomeLayer::keyBackClicked() {
    // This is a reference to the live child list. Closing a dialog can change that list and make
    // the iterators invalid, so each branch returns straight after its close call. Walking
    // backwards meets the child at the end of the list first, and one press closes one dialog.
    const std::vector<engine::Node*>& children = getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto* shop = dynamic_cast<ShopLayer*>(*child)) {
            shop->menuClose(nullptr);
            return;
        }
        if (auto* question = dynamic_cast<QuitLayer*>(*child)) {
            question->menuCancelCallback(nullptr);
            return;
        }
    }
    // Reached only when neither a shop nor a quit question is open, so repeated presses do not
    // stack up questions: the next press cancels this one.
    if (QuitLayer* question = QuitLayer::create())
        addChild(question, QuitLayer::kDialogZ);
}

void WelcomeLayer::keyMenuClicked() {
    oxakit::OxaBridge::showOfferWall();
}

void WelcomeLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("soundSwitch", screenkit::audioSwitchPicture(screenkit::AudioSwitch::Sound, soundSwitch_));
    w.field("musicSwitch", screenkit::audioSwitchPicture(screenkit::AudioSwitch::Music, musicSwitch_));
    w.key("chainBalls").beginArray();
    if (chain_ != nullptr) {
        // One track index per ball, head first, with -1 for a ball off the track. Without a chain
        // the array is still written, but empty.
        for (int index : chain_->ballIndices())
            w.value(index);
    }
    w.endArray();
    w.endObject();
}
