// The game's screen flow: which screen builds each place and the transition of each way
// from one place to another. Installed at launch (and by the headless kit of the tests).
#pragma once

#include "screens/SceneRouter.h"

class GameSceneRouter final : public screenkit::SceneRouter {
  public:
    // Fade seconds of the ways that do not take the usual one.
    static constexpr float kFade = 1.0f;
    static constexpr float kTitleToThemes = 0.5f;
    static constexpr float kTitleToHelp = 0.5f;            // pushed over the title
    static constexpr float kThemesToTitleByBackKey = 0.5f; // a progress out-in, not a fade
    static constexpr float kResultToGame = 2.0f;
    static constexpr float kGameToResultWon = 0.3f;
    static constexpr float kGameToResultLost = 2.5f;

    // The one router of the game, installed for the screens.
    static void install();

    bool go(screenkit::Screen from, const screenkit::Destination& to, screenkit::Via via) override;
    bool back() override;
};
