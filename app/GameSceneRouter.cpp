/*
 * Turns a screen's request for another place into a built scene, a transition and a call on the
 * director. The request is refused while a scene change is under way; otherwise the target is
 * built first, then the transition is chosen from the two places and the way of asking, and the
 * scene replaces the running one or is pushed over it. Going back pops what a push has covered.
 * Both requests answer false when nothing was changed.
 */
#include "app/GameSceneRouter.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionProgressOutIn.h"
#include "screens/GameLayer.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/ScreenKit.h"
#include "screens/WelcomeLayer.h"

using screenkit::Destination;
using screenkit::Screen;
using screenkit::Via;

namespace {

struct Transition {
    enum class Kind { Fade, ProgressOutIn } kind = Kind::Fade;
    float seconds = GameSceneRouter::kFade;
    bool push = false; // covers the running scene instead of replacing it
};

// Only the exceptions are listed; every other way falls through to the defaults, a one-second fade
// that replaces the scene. Themes to title takes the half-second progress out-in by the back key,
// but the plain fade by any other means.
Transition transitionFor(Screen from, const Destination& to, Via via) {
    using R = GameSceneRouter;
    switch (to.screen) {
    case Screen::Title:
        if (from == Screen::Themes && via == Via::BackKey)
            return {Transition::Kind::ProgressOutIn, R::kThemesToTitleByBackKey};
        break;
    case Screen::Themes:
        if (from == Screen::Title)
            return {Transition::Kind::Fade, R::kTitleToThemes};
        break;
    case Screen::Game:
        if (from == Screen::Result)
            return {Transition::Kind::Fade, R::kResultToGame};
        break;
    case Screen::Result:
        return {Transition::Kind::Fade, to.won ? R::kGameToResultWon : R::kGameToResultLost};
    case Screen::Help:
        // The third value is `push`: the scene underneath stays on the director's stack, which
        // gives back() something to return to.
        return {Transition::Kind::Fade, R::kTitleToHelp, true};
    case Screen::Loading:
    case Screen::Levels:
        break;
    }
    return {};
}

engine::TransitionScene* wrap(const Transition& how, engine::Scene* scene) {
    if (how.kind == Transition::Kind::ProgressOutIn)
        return engine::TransitionProgressOutIn::create(how.seconds, scene);
    return engine::TransitionFade::create(how.seconds, scene);
}

// The scene of a place; nullptr when it cannot be built.
engine::Scene* build(const Destination& to) {
    switch (to.screen) {
    case Screen::Loading:
        return nullptr; // only the launch starts there
    case Screen::Title:
        return WelcomeLayer::scene();
    case Screen::Themes:
        return LayerThemeSelect::scene();
    case Screen::Levels:
        return LevelSelectLayer::scene();
    case Screen::Game:
        return GameLayer::scene();
    case Screen::Result:
        return NextLevelLayer::scene(to.won, to.stars);
    case Screen::Help:
        return LayerHelp::scene(LayerHelp::kFromTitle);
    }
    return nullptr;
}

// Has static lifetime because install() hands out its address.
GameSceneRouter router;

} // namespace

void GameSceneRouter::install() {
    screenkit::installSceneRouter(&router);
}

bool GameSceneRouter::go(Screen from, const Destination& to, Via via) {
    // One change at a time: a request while another is pending or fading builds nothing.
    if (screenkit::isSceneChanging())
        return false;
    engine::Scene* scene = build(to);
    // Tested before any transition is made, so a place that cannot be built, such as Loading,
    // leaves the running scene untouched.
    if (scene == nullptr)
        return false;
    const Transition how = transitionFor(from, to, via);
    engine::Director* director = engine::Director::getInstance();
    if (how.push)
        director->pushScene(wrap(how, scene));
    else
        director->replaceScene(wrap(how, scene));
    return true;
}

bool GameSceneRouter::back() {
    if (screenkit::isSceneChanging())
        return false;
    engine::Director::getInstance()->popScene();
    return true;
}
