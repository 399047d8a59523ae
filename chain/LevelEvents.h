// What the level reports to the screen it plays on. The level calls down into the engine
// and signals up only through this interface, implemented by the game screen.
#pragma once

#include "engine/Types.h"

enum class LevelOutcome { Won, Lost };

class LevelEvents {
  public:
    virtual ~LevelEvents() = default;

    virtual void scored(int points) = 0;
    virtual void goldEarned(int amount) = 0;
    // A combo of `count` clears in a row (the screen credits its bonus).
    virtual void combo(int count) = 0;
    virtual void explosionWave(engine::Vec2 at) = 0;
    virtual void explosion(engine::Vec2 at) = 0;
    virtual void halo(engine::Vec2 at) = 0;
    // The share of the level's balls fed so far, 0 … 1.
    virtual void progress(float fraction) = 0;
    // A gift box of `kind` was tapped: one ball of the kind for the player's stock.
    virtual void giftCollected(int kind) = 0;
    // A ball of `kind` taken from the stock and never fired goes back to it.
    virtual void stockBallReturned(int kind) = 0;
    virtual void ended(LevelOutcome outcome) = 0;
    // A replay starts the level again as a new attempt: its score starts at 0.
    virtual void attemptStarted() = 0;
};
