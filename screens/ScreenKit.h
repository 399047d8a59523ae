// The small pieces the menu screens and dialogs share: the click of a button, the answer of
// a locked card, the back button of the corner, the two audio switches and whether a scene
// change is under way, the disabled look of a button.
#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/Types.h"

namespace engine {
class MenuItemSprite;
class MenuItemToggle;
class Node;
class Sprite;
} // namespace engine

namespace screenkit {

constexpr const char* kClickSound = "sound/click.mp3";
constexpr const char* kWelcomeMusic = "sound/bg_welcome.mp3";
constexpr const char* kGameplayMusic = "sound/bg_gameplay.mp3";
// The one text font: every label of the screens and dialogs.
constexpr const char* kTextFont = "fonts/futura-48.fnt";

// The four shared atlases loading keeps for the whole run, and the theme cards' own.
constexpr const char* kSharedAtlases[] = {"balls.plist", "buttons.plist", "accessory.plist",
                                          "gameplay.plist"};
constexpr const char* kThemeAtlas = "themeSelect.plist";

// Tag of the corner back button and of a screen's title picture.
constexpr int kBackButtonTag = 10;
constexpr int kTitleTag = 911916;

// The screen's background picture at `centre`, z-order `z` and `scale` on `screen`, over
// its mirrored tiles (z − 1) that fill the bars of a window that is not 16:9; drawn opaque.
engine::Sprite* addBackground(engine::Node* screen, const std::string& file, engine::Vec2 centre, int z,
                              engine::Vec2 scale = {1, 1});

// Every button press but the two switches plays this first.
void playClick();

// A press on a locked card answers: the card shakes, the lock sounds and a bubble above it
// says how to unlock it (one bubble per parent; a new press replaces it). `bubbleParent`
// holds the bubble at `bubbleAt`, in its own space, moved in as far as the visible area needs.
constexpr const char* kLockedSound = "sound/collision.mp3";
constexpr int kLockedHintTag = 911932;
constexpr int kShakeTag = 911933;
constexpr float kLockedHintSeconds = 2.5f;
void answerLockedPress(engine::Node* card, engine::Node* bubbleParent, const engine::Vec2& bubbleAt,
                       const std::string& howToUnlock);
// Gives `item` (showing sprite frame `frame`) a disabled look: the same picture greyed and
// faded, shown while the item is disabled.
void addDisabledLook(engine::MenuItemSprite* item, const std::string& frame);
// Whether `worldPoint` falls on `node`'s picture (its content box, as drawn).
bool isOnNode(const engine::Node* node, const engine::Vec2& worldPoint);

// "buttonback.png" / "buttonbackpressed.png" at scale 1.2, placed at visible origin +
// (70, 50) (for a menu at (0, 0)), tag 10.
engine::MenuItem* createBackButton(const engine::Vec2& visibleOrigin, engine::MenuItem::Callback callback);

// "t%dtitle.png" of `theme` (from the theme atlas), anchor at its centre.
engine::Node* createThemeTitle(int theme);

// The sound switch ("soundon.png" / "soundoff.png") and the music switch ("musicon.png" /
// "musicoff.png"): two-state toggles that first show the off picture when muted.
enum class AudioSwitch { Sound, Music };
engine::MenuItemToggle* createAudioSwitch(AudioSwitch which, engine::MenuItem::Callback callback);
// The picture the switch shows now.
const char* audioSwitchPicture(AudioSwitch which, const engine::MenuItemToggle* toggle);
// What a press of the switch does: un-mutes when muted (music then plays `musicFile`; with
// none it only un-mutes, for a paused level whose music starts when it resumes), mutes
// otherwise. No click.
void flipAudioSwitch(AudioSwitch which, const std::string& musicFile);

// A scene change is pending or fading: a press that would change the scene now is ignored
// (every change goes one at a time through the scene router).
bool isSceneChanging();

} // namespace screenkit
