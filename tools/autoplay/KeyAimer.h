// The bot's hands on the keyboard alone (autoplay --keys): it turns the shooter with the
// turn keys only, as a player holds and taps them (the game's own rotation, never set by
// the bot), fires with Space, swaps with Tab and loads panel balls with the number keys.
#pragma once

#include <optional>

#include "engine/Input.h"

namespace engine {
class HeadlessBackend;
}

namespace autoplay {

class KeyAimer {
  public:
    explicit KeyAimer(engine::HeadlessBackend& backend) : backend_(backend) {}

    // One frame's keys toward pointing the shooter at `rotation` (degrees); true once it
    // points there and no turn key is held.
    bool turnToward(float rotation);
    // Lets go of a held turn key.
    void letGo();
    // A tap of `key`: down and up again at once.
    void tap(engine::KeyCode key);

    // Close enough to fire.
    static constexpr float kAimTolerance = 0.6f;

  private:
    engine::HeadlessBackend& backend_;
    std::optional<engine::KeyCode> held_;
    int heldFrames_ = 0;
};

} // namespace autoplay
