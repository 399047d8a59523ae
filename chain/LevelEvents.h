// What the level reports to the screen it plays on. The level calls down into the engine
// and signals up only through this listener, implemented by the game screen; each report
// does nothing unless the listener overrides it, so a listener names only what it shows.
#pragma once

#include "engine/Types.h"

enum class LevelOutcome { Won, Lost };

class LevelEvents {
  public:
    virtual ~LevelEvents() = default;

    // `points` scored by a clear or the sweep at `at` (where the screen shows them).
    virtual void scored(int /*points*/, engine::Vec2 /*at*/) {}
    virtual void goldEarned(int /*amount*/) {}
    // A combo of `count` clears in a row, paying `bonus` points on top of its balls.
    virtual void combo(int /*count*/, int /*bonus*/) {}
    virtual void explosionWave(engine::Vec2 /*at*/) {}
    virtual void explosion(engine::Vec2 /*at*/) {}
    virtual void halo(engine::Vec2 /*at*/) {}
    // The share of the level's balls fed so far, 0 … 1.
    virtual void progress(float /*fraction*/) {}
    // A gift box of `kind` was tapped: one ball of the kind for the player's stock.
    virtual void giftCollected(int /*kind*/) {}
    // A ball of `kind` taken from the stock and never fired goes back to it.
    virtual void stockBallReturned(int /*kind*/) {}
    virtual void ended(LevelOutcome /*outcome*/) {}
    // A replay starts the level again as a new attempt: its score starts at 0.
    virtual void attemptStarted() {}
};
