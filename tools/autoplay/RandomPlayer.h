// A careless player for headless runs: each frame it may fire at a random spot or at a ball
// of its own colour (sometimes twice at once), swap, load a power-up, tap a gift box, pause
// and resume, open and close the shop or the skip dialog, and replay from the pause dialog.
// Its dice are its own, so the game's draws stay those of the seed.
#pragma once

#include <optional>
#include <random>
#include <string>

#include "engine/Input.h"
#include "engine/Types.h"

namespace engine {
class HeadlessBackend;
}

namespace autoplay {

class RandomPlayer {
  public:
    RandomPlayer(engine::HeadlessBackend& backend, unsigned seed);

    // Called once per frame before the step: gives at most one input.
    void act();
    int shots() const { return shots_; }
    int replays() const { return replays_; }

  private:
    bool chance(double p);
    engine::Vec2 randomSpot();
    // The track point of a chain ball of the loaded colour, or none.
    std::optional<engine::Vec2> ownColourTarget();
    // A key tap: down now, up before the next frame's input.
    void tapKey(const char* name);
    // The screen centre of the visible button showing `picture`, or none.
    static std::optional<engine::Vec2> buttonShowing(const std::string& picture);
    void fire(engine::Vec2 at);
    // With the level paused by a dialog: waits a while, then closes it or replays.
    void actInDialog();

    engine::HeadlessBackend& backend_;
    std::mt19937 dice_;
    std::optional<engine::KeyCode> keyDown_;
    std::optional<engine::Vec2> secondShot_; // the quick second shot at the same spot
    int secondShotIn_ = 0;
    int dialogFrames_ = 0;
    int shots_ = 0;
    int replays_ = 0;
};

} // namespace autoplay
