// One marble on screen: a colour ball, a function ball (a power-up that may carry a colour)
// or the tail marker behind a fully fed chain. The same sprite rolls in a chain, waits in the
// shooter's queue and flies when fired.
#pragma once

#include <functional>
#include <string>

#include "chain/BallType.h"
#include "chain/GameStage.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class Ball;
class DLinkList;

// What a ball asks of the level it plays in. The level manager fills these in while it
// exists; with no level a ball leaving play simply stays where it is and colours come from
// the process's stream.
struct BallLevelHooks {
    std::function<void(Ball*)> leftPlay; // flew out of play: off the flying list, into the cache
    std::function<void(Ball*)> burst;    // exploded: into the cache
    std::function<float()> uniformDraw;  // the level's own generator
};

class Ball : public engine::Sprite {
  public:
    static constexpr int kHaloTag = stage::kBallHaloTag;
    static constexpr int kRollingFrameCount = 120;
    static constexpr int kColorCount = BallTypeColor7 - BallTypeColor1 + 1;
    static constexpr float kDefaultFlySpeed = 35.0f;
    static constexpr float kRevertSeconds = 16.0f;
    // Outside this box (strictly) a flying ball leaves play.
    static constexpr float kPlayLeft = -60, kPlayRight = 1340, kPlayBottom = -60, kPlayTop = 780;

    static BallLevelHooks levelHooks;

    // A ball of a random colour; nullptr when initialisation fails.
    static Ball* create();
    // A ball of `type`; a function type gives a plain ball of a random colour (it becomes a
    // function ball only through resetBallType afterwards).
    static Ball* createWithType(int type);

    static int getRandomBallType();               // 51 … 57
    static int getRandomFunctionBallType();       // 2 … 11, each 0.1
    static bool isFunctionBall(int type);         // 2 … 11
    static bool isFunctionBall(const Ball* ball); // on its functionType; false for nullptr
    static bool isColorBallType(int type);        // 51 … 57
    static engine::Color3B getColor(int type);    // tint of icons, trails, aim lines, bolts
    // Unit vector of a flight heading in degrees counter-clockwise from +x.
    static engine::Vec2 heading(float degrees);
    // "b0%d%02d"-style rolling frame of colour k (1 … 7) at frame index f (0 … 119).
    static std::string rollingFrameName(int colour, int frameIndex_);
    // The still picture of a ball kind: tail marker, colour ball, function ball with or
    // without colour (ballType 0).
    static std::string pictureName(int ballType_, int functionType_);

    Ball();
    explicit Ball(int type);

    bool init() override;
    // One flight step of a fired ball (35 px per frame, not scaled by dt).
    void update(float dt) override;

    void initBallWithType(int type);
    // Stops actions and timers, drops the children, then initBallWithType(type).
    void resetBallType(int type);
    // Back to a neutral plain ball for the level manager's cache.
    void resetData();
    // Places the ball on its chain's track at `index` and rolls its frames by the distance.
    void setCurrentPositionInCurve(int index);
    void nextFrame(int n);
    void previousFrame(int n);
    // Leaves play once: plain balls burst into shards and go to the cache, function balls
    // are removed.
    void explode();
    // Shrinks to nothing in 0.1 s, then leaves its parent.
    void shrink();
    // Drops the flight trail held as the ball's user object, if any.
    void removeStreak();

    // Function-ball lifetime: the 16 s start once the ball is 56 px inside every edge.
    void checkBoundaryUpdate(float dt);
    void restoreBallTypeUpdate(float dt);

    void shrinkCallback(engine::Node* node);

    // What the ball is and where it stands; the chain, the shooter and the power-up code
    // read and set them.
    int ballType() const { return ballType_; } // 51 … 57 colour, 1 tail marker, 0 colourless function ball
    void setBallType(int type) { ballType_ = type; }
    int functionType() const { return functionType_; } // 2 … 11 for a function ball
    void setFunctionType(int type) { functionType_ = type; }
    bool movingToMuzzle() const { return movingToMuzzle_; }
    void setMovingToMuzzle(bool moving) { movingToMuzzle_ = moving; }
    bool atMuzzle() const { return atMuzzle_; }
    void setAtMuzzle(bool at) { atMuzzle_ = at; }
    // Place on the chain's track; −1 for an unplaced tail marker.
    int curveIndex() const { return curveIndex_; }
    void setCurveIndex(int index) { curveIndex_ = index; }
    int frameIndex() const { return frameIndex_; }
    void setFrameIndex(int index) { frameIndex_ = index; }
    int frameCount() const { return frameCount_; }
    float flyAngle() const { return flyAngle_; } // degrees counter-clockwise from +x
    void setFlyAngle(float degrees) { flyAngle_ = degrees; }
    float flySpeed() const { return flySpeed_; }
    bool alive() const { return alive_; }
    void setAlive(bool alive) { alive_ = alive; }
    // The chain it belongs or last belonged to; not owned.
    DLinkList* chain() const { return chain_; }
    void setChain(DLinkList* chain) { chain_ = chain; }
    float functionTime() const { return functionTime_; }
    void setFunctionTime(float seconds) { functionTime_ = seconds; }
    bool canRevert() const { return canRevert_; }
    void setCanRevert(bool can) { canRevert_ = can; }
    // Loaded from the player's stock and not fired yet: it goes back if it is not fired.
    bool fromStock() const { return fromStock_; }
    void setFromStock(bool from) { fromStock_ = from; }

  private:
    int ballType_;
    int functionType_ = 0;
    bool movingToMuzzle_ = false;
    bool atMuzzle_ = false;
    int curveIndex_ = 0;
    int frameIndex_ = 0;
    int frameCount_ = kRollingFrameCount;
    float flyAngle_ = 0;
    float flySpeed_ = kDefaultFlySpeed;
    bool alive_ = true;
    DLinkList* chain_ = nullptr;
    float functionTime_ = 0;
    bool canRevert_ = true;
    bool fromStock_ = false;

    void showRollingFrame();
};
