// Where the screens send the player. A screen names the place it leaves and where the
// player goes; the router installed at launch knows which screen builds each place and
// with which transition. Without a router no scene changes.
#pragma once

namespace screenkit {

// The places of the screen flow.
enum class Screen { Loading, Title, Themes, Levels, Game, Result, Help };

struct Destination {
    Screen screen;
    // The result board's outcome and stars.
    bool won = false;
    int stars = 0;

    static constexpr Destination result(bool won, int stars) { return {Screen::Result, won, stars}; }
};

// How the player asked: the back key may leave a screen differently from its button.
enum class Via { Button, BackKey };

class SceneRouter {
  public:
    virtual ~SceneRouter() = default;
    // Builds `to` and changes to it the way the flow goes from `from`. False when another
    // change is under way or the scene could not be built; nothing changes then.
    virtual bool go(Screen from, const Destination& to, Via via) = 0;
    // Back to the scene below the running one (a screen pushed over another); false while
    // another change is under way.
    virtual bool back() = 0;
};

// The router the screens ask from now on (not owned; nullptr uninstalls it).
void installSceneRouter(SceneRouter* router);
bool goTo(Screen from, const Destination& to, Via via = Via::Button);
bool goBack();

} // namespace screenkit
