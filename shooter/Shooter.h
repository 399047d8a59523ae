// The player's launcher: turns toward every touch and fires the ball at its muzzle, holds a
// queue of three balls (muzzle, preview, hidden reserve), swaps the first two on a tap on
// itself, and keeps the aim line, the pending arrow shots, the lightning bolts and the
// colour rule's reloads. A child of the stage node it is created for (the game layer); its
// queue balls are the stage's too. The level drives it through LevelShooter.
#pragma once

#include <array>

#include "chain/Ball.h"
#include "chain/GameStage.h"
#include "chain/LevelManager.h"
#include "chain/LevelShooter.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Types.h"
#include "framework/StateDump.h"

// It also writes the "shooting" part of the state dump: itself, the balls in flight, the
// combo counters, the attracted balls and the path emitters.
class Shooter : public engine::Sprite, public LevelShooter, public oxakit::StateDumpSource {
  public:
    static constexpr int kShooterZ = stage::kShooter;
    static constexpr int kQueueZ = stage::kQueue;
    static constexpr int kFlyingZ = stage::kBall;
    static constexpr int kTrailZ = stage::kTrail;
    static constexpr int kBarrelZ = 300; // within the shooter
    static constexpr int kLightningZ = stage::kPopup;
    static constexpr int kAimLineZ = stage::kAimLine;
    static constexpr int kAimLineTag = stage::kAimLineTag;
    static constexpr int kBaseMenuTag = stage::kBaseButtonTag;
    static constexpr int kBaseMenuZ = stage::kBaseButton;
    static constexpr float kReserveScale = 0.3f;
    static constexpr float kNextScale = 0.6f;
    static constexpr float kCurrentScale = 1.0f;
    static constexpr float kBarrelScale = 1.3f;
    // Half the side of the square around the shooter where a touch swaps instead of firing.
    static constexpr float kSwapHalfSide = 60;
    static constexpr float kMuzzleDistance = 50;
    static constexpr float kPreviewDistance = 10;
    static constexpr float kFireInterval = 0.1f;
    // Within this distance of its home the shooter counts as standing at home.
    static constexpr float kHomeTolerance = 10;
    static constexpr int kColorCount = Ball::kColorCount;

    // A shooter drawing itself and its queue on `stage`, firing into `level`.
    static Shooter* create(engine::Node* stage, LevelManager* level);
    // The shooter of the level being played; nullptr without one.
    static Shooter* current();
    bool init() override;
    // Places the queue balls along the barrel and keeps the aim line; also run with dt 0
    // right before a shot so the balls follow a new rotation at once.
    void update(float dt) override;

    // The game layer's touch: a tap in the square around the shooter swaps (and the touch is
    // not claimed); any other touch slides the shooter on slide levels, turns it toward the
    // touch and fires. Returns whether the touch is claimed.
    bool handleTouch(const engine::Vec2& location);
    // Turns the barrel toward `location` without moving or firing (the hovering mouse).
    void aimAt(const engine::Vec2& location);
    // Fires the way the barrel points now, the queue balls placed for it first.
    void fire();

    // Fires currentBall_ in the barrel's direction; nothing while canShoot_ is false.
    void shoot();
    // The loading move after a shot has brought `ball` to the muzzle.
    void shootFinishedCallback(engine::Ref* ball);
    void enableShooterCallback();
    // Exchanges currentBall_ and nextBall_; does not look at canShoot_.
    void swapBall();
    void swapBallFinishedCallback();

    // A new ball of a colour the level's colour rule allows (any colour while it is off).
    Ball* getAllowedColorBall() const;
    bool isBallTypeAllowed(const Ball* ball) const;

    // ---- LevelShooter ----
    void setCanShoot(bool allowed) override { canShoot_ = allowed; }
    Ball* loadedBall() const override { return currentBall_.get(); }
    std::array<Ball*, 3> queuedBalls() const override {
        return {currentBall_.get(), nextBall_.get(), reserveBall_.get()};
    }
    void finishLoading(Ball* ball) override { shootFinishedCallback(ball); }
    engine::Vec2 position() const override { return getPosition(); }
    float aimAngle() const override { return firingAngle(getRotation()); }
    void placeForLevel(engine::Vec2 home, const ShooterSecondPlace& place) override;
    void reloadDisallowedBalls() override;
    void removeFromStage() override;

    // The aim line: `seconds` more of it, tinted like the muzzle ball.
    void enableAim(float seconds) override;
    void setAimColor(engine::Sprite* line);
    void addArrowTimes(int n) override;
    // One animated bolt from the shooter, `rotation` degrees clockwise, for `duration` s.
    void createLightning(const engine::Color3B& colour, float duration, float rotation) override;
    // The aim line goes with the next placement.
    void forgetPowerUps() override;
    void holdCountdowns(bool held) override { countdownsHeld_ = held; }
    // Between the home spot and the second spot, with an elastic move of 0.5 s.
    void changeShooterPosition();
    // The base button of second-spot levels: moves the shooter, then marks the spot it is
    // not moving to.
    void onShooterPositionChangeMenu(engine::Ref* sender);
    bool isAtHome() const;

    // Geometry of the touch and the barrel, shared with the bot and the tests.
    static bool isInSwapSquare(const engine::Vec2& touch, const engine::Vec2& shooterPosition);
    // The rotation that points the muzzle from `from` at `to`.
    static float rotationToward(const engine::Vec2& from, const engine::Vec2& to);
    // Unit firing direction for a rotation: angle −r − 90 degrees counter-clockwise from +x.
    static engine::Vec2 firingDirection(float rotation);
    static float firingAngle(float rotation) { return -rotation - 90; }

    std::string dumpName() const override { return "shooting"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    // The queue: the ball at the muzzle, the preview and the hidden reserve (each may be
    // nullptr).
    Ball* currentBall() const { return currentBall_.get(); }
    Ball* nextBall() const { return nextBall_.get(); }
    Ball* reserveBall() const { return reserveBall_.get(); }
    engine::Sprite* barrelSprite() const { return barrelSprite_; }
    engine::Vec2 homePosition() const { return homePosition_; }
    // Second-spot level: the spot. Slide level: x the lowest, y the highest x. Else (0, 0).
    engine::Vec2 secondPosition() const { return secondPosition_; }
    bool canShoot() const { return canShoot_; }
    // Seconds of aim line left, and arrow shots left.
    float aimTime() const { return aimTime_; }
    int arrowTimes() const { return arrowTimes_; }
    // A slide level: the shooter slides along x.
    bool slideX() const { return slideX_; }

  protected:
    Shooter(engine::Node* stage, LevelManager* level) : stage_(stage), level_(level) {}

  private:
    engine::RefPtr<Ball> reserveBall_;
    engine::RefPtr<Ball> nextBall_;
    engine::RefPtr<Ball> currentBall_;
    engine::Sprite* barrelSprite_ = nullptr; // child
    engine::Vec2 homePosition_;
    engine::Vec2 secondPosition_;
    bool canShoot_ = false;
    float aimTime_ = 0;
    int arrowTimes_ = 0;
    bool slideX_ = false;
    bool slideY_ = false;

    // The barrel's jerk toward the muzzle and back over 0.2 s.
    void jerkBarrel();
    void setBarrelFrame(const char* frameName);
    engine::Node* layer() const;
    // Puts a new ball into a queue slot: scale, z-order 302 on the stage.
    void loadIntoSlot(Ball* ball, float scale) const;

    engine::Node* stage_; // not owned: the stage owns the shooter
    // Held so that a callback still due after the level is purged finds it whole.
    engine::RefPtr<LevelManager> level_;
    bool countdownsHeld_ = false;
};
