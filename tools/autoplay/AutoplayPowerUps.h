// The bot's use of the power-ups: it taps every gift box that falls, loads a ball from the
// function-ball panel when a chain comes close to its cave, and fires whatever function
// ball sits at the muzzle (its own, a lightning or arrow ball from a clear) into the chains.
#pragma once

#include <optional>

#include "engine/RefPtr.h"
#include "engine/Types.h"

class Ball;
namespace engine {
class HeadlessBackend;
}

namespace autoplay {

class PowerUpTactics {
  public:
    // `byKeys`: panel balls are loaded with their number keys instead of a tap.
    PowerUpTactics(engine::HeadlessBackend& backend, bool byKeys);
    ~PowerUpTactics();

    // Taps a gift box on the screen; true when it did (the tap is the frame's input).
    bool collectGiftBox();
    // With a colour ball at the muzzle and a chain in danger, presses the panel button of
    // the best kind in stock; true when it did.
    bool loadFromPanel();
    // Where to touch to fire the function ball at the muzzle into a chain, or nothing when
    // the muzzle holds a colour ball.
    std::optional<engine::Vec2> aimFunctionBall();

  private:
    // How far the most advanced chain has come, 0 at the entrance to 1 at the cave.
    static double danger();
    // The number key of the panel place that holds `kind`.
    void pressNumberKey(int kind);
    // Whether a shot toward `touch` strikes a chain ball, and which.
    Ball* strikes(const engine::Vec2& touch);
    // A touch that fires toward `target`, near the shooter where no button is.
    static engine::Vec2 nearTouch(const engine::Vec2& target);

    engine::HeadlessBackend& backend_;
    bool byKeys_;
    engine::RefPtr<Ball> probe_;
};

} // namespace autoplay
