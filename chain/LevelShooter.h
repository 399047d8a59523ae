// What the level asks of the player's launcher. The shooter implements it; the level knows
// the launcher only through it.
#pragma once

#include <array>

#include "engine/Types.h"
#include "track/LevelScreenLayout.h"

class Ball;

class LevelShooter {
  public:
    virtual ~LevelShooter() = default;

    virtual void setCanShoot(bool canShoot) = 0;
    // The ball at the muzzle; nullptr when none is loaded.
    virtual Ball* loadedBall() const = 0;
    // The queue: muzzle, preview and hidden reserve (each may be nullptr).
    virtual std::array<Ball*, 3> queuedBalls() const = 0;
    // Ends the loading move of `ball` to the muzzle at once.
    virtual void finishLoading(Ball* ball) = 0;
    virtual engine::Vec2 position() const = 0;
    // The firing heading, degrees counter-clockwise from +x.
    virtual float aimAngle() const = 0;
    // Puts the launcher at `home` for a level, with the base button of a second spot or the
    // range of a slide as `place` says.
    virtual void placeForLevel(engine::Vec2 home, const ShooterSecondPlace& place) = 0;
    // Replaces the queued balls the colour rule no longer allows.
    virtual void reloadDisallowedBalls() = 0;

    // Power-ups: `seconds` more of the aim line, n more arrow shots, one lightning bolt.
    virtual void enableAim(float seconds) = 0;
    virtual void addArrowTimes(int n) = 0;
    virtual void createLightning(const engine::Color3B& colour, float duration, float rotation) = 0;
    // A new attempt: no arrow shots pending, no aim line.
    virtual void forgetPowerUps() = 0;
    // While held (the level paused by a dialog) the aim line's time does not run out.
    virtual void holdCountdowns(bool held) = 0;

    // Takes the launcher and its queue off the screen for good.
    virtual void removeFromStage() = 0;
};
