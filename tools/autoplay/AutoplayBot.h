// A player for headless runs: each frame it looks at the chains and the shooter's queue,
// and when the shooter may fire it taps the screen the way a player does. It prefers a
// place where the loaded colour completes a run of three, swaps when the preview ball
// does better, and otherwise puts the ball where it does least harm (or nowhere at all).
#pragma once

#include <optional>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/Types.h"
#include "tools/autoplay/AutoplayPowerUps.h"
#include "tools/autoplay/BallSpeeds.h"
#include "tools/autoplay/FlightField.h"
#include "tools/autoplay/KeyAimer.h"

class Ball;
class LevelManager;
class Shooter;
namespace engine {
class HeadlessBackend;
class Node;
} // namespace engine

namespace autoplay {

class AutoplayBot {
  public:
    // `minShotFrames`: the bot waits at least this many frames between two shots. With
    // `keysOnly` it plays by the keyboard alone (KeyAimer): it turns to its shot with the
    // turn keys, and leaves gift boxes, which only a tap collects.
    AutoplayBot(engine::HeadlessBackend& backend, int minShotFrames, bool keysOnly = false);
    ~AutoplayBot();

    // Called once per frame before the step: may tap to swap and to shoot.
    void think();
    int shots() const { return shots_; }

  private:
    struct Choice {
        engine::Vec2 touch;
        double score = -1e18;
    };

    // A shot that a touch at some point asks for: the touch that fires it and where it goes.
    struct Shot {
        std::optional<engine::Vec2> touch; // none when buttons cover its whole ray
        Strike strike;
    };
    Shot shotToward(const engine::Vec2& wanted);
    // How good it is to put a ball of `colour` where `strike` says.
    double evaluate(const Strike& strike, int colour) const;
    // The best touch for a ball of `colour`, aiming at the chains or into empty space.
    Choice bestFor(int colour);
    // The shooter's spot and firing direction that a touch at `touch` would give.
    void aimFrom(const engine::Vec2& touch, engine::Vec2& spot, engine::Vec2& direction) const;
    // A touch on the screen that fires the same shot as `wanted` (a point on the same ray
    // from the shooter) but lands on no button, which would take the tap; none if the
    // whole ray is covered.
    std::optional<engine::Vec2> freeTouch(const engine::Vec2& spot, const engine::Vec2& direction,
                                          const engine::Vec2& wanted) const;
    // Fires toward `touch`: a tap, or by keys the turn there and Space.
    void shootToward(const engine::Vec2& spot, const engine::Vec2& touch);
    // By keys: one frame of the turn to the planned shot, fired once it points there.
    void carryOnAiming();
    // The screen rectangles of every button on the game screen now.
    void findButtons();
    // The shots every colour considers (along the slide, into empty space), each flown on
    // first use in a decision and then shared by both colours.
    void listSharedShots();

    engine::HeadlessBackend& backend_;
    int minShotFrames_;
    int framesSinceShot_ = 1 << 20;
    int shots_ = 0;
    engine::RefPtr<Ball> probe_;
    std::vector<engine::Rect> buttons_;
    std::vector<const engine::Node*> openNodes_; // findButtons' walk, kept between calls
    // Gift boxes, the panel and function balls at the muzzle (AutoplayPowerUps.cpp).
    PowerUpTactics powerUps_;
    BallSpeeds speeds_;
    FlightField field_;
    std::optional<KeyAimer> keys_;
    std::optional<float> aim_; // by keys: the rotation of the shot under way
    int aimFrames_ = 0;
    std::vector<engine::Vec2> sharedWanted_;
    std::vector<std::optional<Shot>> sharedShots_;
};

} // namespace autoplay
