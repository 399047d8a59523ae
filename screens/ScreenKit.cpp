// The shared pieces of the menu screens: click, back button, titles, switches, fades.
#include "screens/ScreenKit.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/Sprite.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBarFill.h"
#include "screens/HintBubble.h"

namespace screenkit {
namespace {

constexpr float kBackButtonScale = 1.2f;
// Added to the visible origin, so the button keeps its distance from the visible corner when that
// origin is not (0, 0).
constexpr engine::Vec2 kBackButtonOffset{70, 50};
// Above the cards and the screen's titles.
constexpr int kLockedHintZ = 400;

struct SwitchPictures {
    const char* on;
    const char* off;
};

// Both the building of a switch and the naming of its current picture go through here, so the two
// cannot disagree on the file names.
SwitchPictures picturesOf(AudioSwitch which) {
    return which == AudioSwitch::Sound ? SwitchPictures{"soundon.png", "soundoff.png"}
                                       : SwitchPictures{"musicon.png", "musicoff.png"};
}

bool isMuted(AudioSwitch which) {
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    return which == AudioSwitch::Sound ? audio->isSoundMuted() : audio->isBGSoundMuted();
}

// A state of a switch: one picture, normal and pressed alike.
engine::MenuItem* switchState(const char* frame) {
    // The pressed look repeats the normal one; the picture changes only when the toggle moves to
    // its other state.
    return engine::MenuItemImage::createWithSpriteFrameNames(frame, frame);
}

// These indices must match the order in which createAudioSwitch hands its two states to the
// toggle: on first, off second.
constexpr unsigned kOnState = 0;
constexpr unsigned kOffState = 1;

} // namespace

engine::Sprite* addBackground(engine::Node* screen, const std::string& file, engine::Vec2 centre, int z,
                              engine::Vec2 scale) {
    // The bar fill is optional: when none is created, the picture is added alone. It goes one
    // z-order lower, so the picture covers it wherever the two overlap.
    if (oxakit::OxaBarFill* fill = oxakit::OxaBarFill::create(file, centre, scale))
        screen->addChild(fill, z - 1);
    engine::Sprite* background = engine::Sprite::create(file);
    background->setBlendMode(engine::BlendMode::Opaque); // a photo: nothing behind it shows
    background->setPosition(centre);
    background->setScale(scale.x, scale.y);
    screen->addChild(background, z);
    return background;
}

void answerLockedPress(engine::Node* card, engine::Node* bubbleParent, const engine::Vec2& bubbleAt,
                       const std::string& howToUnlock) {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound(kLockedSound);
    // A card that is still shaking gets no second shake, so quick presses don't add their swings
    // together. The sound and the bubble are still renewed.
    if (card->getActionByTag(kShakeTag) == nullptr) {
        constexpr float kStep = 0.05f, kSwing = 7;
        // The moves are relative and sum to zero (7 - 14 + 14 - 7), so after 0.3 s the card is
        // back where it stood. A changed swing must keep that sum, or each press would shift the
        // card.
        engine::Action* shake = engine::Sequence::create(
            engine::MoveBy::create(kStep, {kSwing, 0}), engine::MoveBy::create(2 * kStep, {-2 * kSwing, 0}),
            engine::MoveBy::create(2 * kStep, {2 * kSwing, 0}), engine::MoveBy::create(kStep, {-kSwing, 0}));
        card->runAction(shake)->setTag(kShakeTag);
    }
    // The old bubble goes before the new one is made, so the tag belongs to one bubble at a time.
    bubbleParent->removeChildByTag(kLockedHintTag);
    HintBubble* bubble = HintBubble::create(howToUnlock);
    if (bubble == nullptr)
        return;
    // The whole bubble stays inside the visible area, however near its edge the card stands.
    constexpr float kEdgeMargin = 12;
    const engine::Rect visible = engine::Director::getInstance()->getVisibleDesignRect();
    // The visible corners are converted into the parent's space because the bubble is positioned
    // there; a moved or scaled parent would otherwise give wrong limits.
    const engine::Vec2 low = bubbleParent->convertToNodeSpace(visible.origin);
    const engine::Vec2 high = bubbleParent->convertToNodeSpace(
        visible.origin + engine::Vec2(visible.size.width, visible.size.height));
    const engine::Size half = bubble->getContentSize() * 0.5f;
    // The lower limit is applied last, so it wins if the bubble is too large for the range. With
    // limits 112 and 848, a card at 40 puts the bubble at 112 and one at 900 puts it at 848.
    auto inside = [](float at, float from, float to) { return std::max(from, std::min(at, to)); };
    bubble->setPosition(
        {inside(bubbleAt.x, low.x + half.width + kEdgeMargin, high.x - half.width - kEdgeMargin),
         inside(bubbleAt.y, low.y + half.height + kEdgeMargin, high.y - half.height - kEdgeMargin)});
    bubbleParent->addChild(bubble, kLockedHintZ, kLockedHintTag);
    bubble->appear();
    // The bubble removes itself after the wait and a 0.3 s fade, so callers have nothing to clean
    // up.
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kLockedHintSeconds),
                                               engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

// The disabled picture is a separate sprite, so the grey and the fade leave the item's normal and
// pressed pictures untouched.
void addDisabledLook(engine::MenuItemSprite* item, const std::string& frame) {
    constexpr engine::Color3B kGrey{120, 120, 120};
    constexpr std::uint8_t kFaded = 150;
    engine::Sprite* look = engine::Sprite::createWithSpriteFrameName(frame);
    look->setColor(kGrey);
    look->setOpacity(kFaded);
    item->setDisabledImage(look);
}

// The point is tested in the node's own space, so the node's position and scale are already
// accounted for. Points exactly on the border count as inside.
bool isOnNode(const engine::Node* node, const engine::Vec2& worldPoint) {
    const engine::Vec2 local = node->convertToNodeSpace(worldPoint);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void playClick() {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound(kClickSound);
}

engine::MenuItem* createBackButton(const engine::Vec2& visibleOrigin, engine::MenuItem::Callback callback) {
    engine::MenuItem* back = engine::MenuItemImage::createWithSpriteFrameNames(
        "buttonback.png", "buttonbackpressed.png", "", std::move(callback));
    back->setScale(kBackButtonScale);
    back->setPosition(visibleOrigin + kBackButtonOffset);
    back->setTag(kBackButtonTag);
    return back;
}

engine::Node* createThemeTitle(int theme) {
    return engine::Sprite::createWithSpriteFrameName("t" + std::to_string(theme) + "title.png");
}

// The starting state is read from the audio manager once, here; a mute changed elsewhere later
// does not move an existing toggle.
engine::MenuItemToggle* createAudioSwitch(AudioSwitch which, engine::MenuItem::Callback callback) {
    const SwitchPictures pictures = picturesOf(which);
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
        std::move(callback), {switchState(pictures.on), switchState(pictures.off)});
    toggle->setSelectedIndex(isMuted(which) ? kOffState : kOnState);
    return toggle;
}

// Reads the toggle rather than the audio manager, so it names what is on screen even if the two
// differ.
const char* audioSwitchPicture(AudioSwitch which, const engine::MenuItemToggle* toggle) {
    const SwitchPictures pictures = picturesOf(which);
    return toggle->getSelectedIndex() == kOffState ? pictures.off : pictures.on;
}

// Changes the audio manager only; the toggle's picture is not touched here.
void flipAudioSwitch(AudioSwitch which, const std::string& musicFile) {
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    if (which == AudioSwitch::Sound) {
        if (audio->isSoundMuted())
            audio->enableSound();
        else
            audio->disableSound();
    } else {
        // The case without a file must be tested first, since the next branch would take any muted
        // state and pass on an empty file name.
        if (audio->isBGSoundMuted() && musicFile.empty())
            audio->enableBGSoundWithoutPlay();
        else if (audio->isBGSoundMuted())
            audio->enableBGSound(musicFile);
        else
            audio->disableBGSound();
    }
}

// A change counts from the moment it is requested, through `isSceneChangePending`, until its
// transition has ended.
bool isSceneChanging() {
    const engine::Director* director = engine::Director::getInstance();
    return director->isSceneChangePending() || director->isInTransition();
}

} // namespace screenkit
