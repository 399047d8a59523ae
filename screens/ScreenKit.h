// The small pieces the menu screens and dialogs share: the click of a button, the answer of
// a locked card, the back button of the corner, the two audio switches and the scene
// changes of the screen flow.
#pragma once

#include <functional>
#include <string>

#include "engine/MenuItem.h"
#include "engine/Types.h"

namespace engine {
class MenuItemToggle;
class Node;
class Scene;
class Sprite;
class TransitionScene;
} // namespace engine

namespace screenkit {

constexpr const char* kClickSound = "sound/click.mp3";
constexpr const char* kWelcomeMusic = "sound/bg_welcome.mp3";
constexpr const char* kGameplayMusic = "sound/bg_gameplay.mp3";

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
// holds the bubble at `bubbleAt`, in its own space.
constexpr const char* kLockedSound = "sound/collision.mp3";
constexpr int kLockedHintTag = 911932;
constexpr int kShakeTag = 911933;
constexpr float kLockedHintSeconds = 2.5f;
void answerLockedPress(engine::Node* card, engine::Node* bubbleParent, const engine::Vec2& bubbleAt,
                       const std::string& howToUnlock);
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

// Every scene change of the screens goes through here, one at a time: from a request until
// its transition has finished, further requests (a second tap in the same frame, a key
// during the fade) are ignored, and the scene they would build is never built.
bool isSceneChanging();
using SceneBuilder = std::function<engine::Scene*()>;
using TransitionMaker = std::function<engine::TransitionScene*(engine::Scene*)>;
enum class SceneChange { Replace, Push };
// Builds the next scene and replaces (or covers) the running one through the transition
// `wrap` makes of it. False when another change is under way or the scene could not be
// built (nullptr); nothing changes then.
bool changeScene(const SceneBuilder& build, const TransitionMaker& wrap,
                 SceneChange how = SceneChange::Replace);
// changeScene through a fade to black of `seconds`.
bool replaceWithFade(float seconds, const SceneBuilder& build);
// Back to the scene below; false (nothing happens) while another change is under way.
bool popScene();

} // namespace screenkit
