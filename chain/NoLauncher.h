// The launcher of a level played without one (a level built for its chains alone, as the
// chain's tests do): it stands where it is placed, points straight up and never holds a
// ball, so the level asks it like any launcher and what it is told to do changes nothing.
#pragma once

#include "chain/LevelShooter.h"

class NoLauncher final : public LevelShooter {
  public:
    void setCanShoot(bool /*canShoot*/) override {}
    Ball* loadedBall() const override { return nullptr; }
    std::array<Ball*, 3> queuedBalls() const override { return {}; }
    void finishLoading(Ball* /*ball*/) override {}
    engine::Vec2 position() const override { return home_; }
    float aimAngle() const override { return 90; }
    void placeForLevel(engine::Vec2 home, const ShooterSecondPlace& /*place*/) override { home_ = home; }
    void reloadDisallowedBalls() override {}
    void enableAim(float /*seconds*/) override {}
    void addArrowTimes(int /*n*/) override {}
    void createLightning(const engine::Color3B& /*colour*/, float /*duration*/, float /*rotation*/) override {
    }
    void forgetPowerUps() override {}
    void holdCountdowns(bool /*held*/) override {}
    void removeFromStage() override {}

  private:
    engine::Vec2 home_;
};
