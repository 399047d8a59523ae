// The level simulation: the one LevelManager of the level being played owns its tracks,
// chains, flying, attracted and cached balls, the shooter reference, the path emitters and
// every level timer. Its balls are children of the game layer it is drawn on; it reports
// what happens through LevelEvents and drives the shooter through LevelShooter.
//
// The methods are split by concern, one file each:
//   LevelManager.cpp            object, reset, purge, level data, ball cache
//   LevelManagerMotion.cpp      feeding, fast and normal motion, pushes, warning, roll-out
//   LevelManagerFlight.cpp      flight, collision and insertion
//   LevelManagerMatching.cpp    matching, clearing, attraction and combos
//   LevelManagerFlow.cpp        level setup, path hint, sweep, win and loss, pause, replay
//   LevelManagerEffects.cpp     what each function ball does
//   LevelManagerGeneration.cpp  function balls appearing in chains and gift boxes
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "chain/ColorRule.h"
#include "chain/DLinkList.h"
#include "chain/GameStage.h"
#include "chain/LevelEvents.h"
#include "chain/LevelRandom.h"
#include "chain/LevelShooter.h"
#include "chain/NoLauncher.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"
#include "track/ChainMotion.h"
#include "track/CrossSections.h"

class Ball;
namespace engine {
class Node;
class ParticleSystem;
} // namespace engine
namespace oxakit {
class OxaBaseLayer;
}

// An insertion in progress: the sliding ball and the chain ball it keeps pushed clear.
struct PushPair {
    engine::RefPtr<Ball> inserting;
    engine::RefPtr<Ball> chainBall;
};

// The values are those of the state dump's "levelState".
enum class LevelState : int { Playing = 1, Lost = 2, Won = 3, Paused = 4 };

class LevelManager : public engine::Ref {
  public:
    // Motion constants, in track indices (2 px each) and ticks of 1/60 s.
    static constexpr int kBallSpacing = chainmotion::kBallSpacing;
    static constexpr int kFastSpeed = chainmotion::kFastSpeed;
    static constexpr int kBackwardStep = 4;
    static constexpr int kRollOutStep = 6;
    static constexpr int kLoseMargin = chainmotion::kLoseMargin;
    static constexpr int kWarningOnMargin = 420;
    static constexpr int kWarningOffMargin = 560;
    static constexpr float kPushClearance = 56.0f;
    // A flying ball strikes a chain ball whose track point lies within this distance.
    static constexpr float kHitRadius = 56.0f;
    static constexpr float kTick = chainmotion::kTick;
    static constexpr int kBallZOrder = stage::kBall;
    static constexpr int kCoveredBallZOrder = stage::kCoveredBall;
    static constexpr int kWarningZOrder = stage::kWarning;
    // Where balls out of play wait, off the screen.
    static constexpr engine::Vec2 kParkPosition{-1000, -600};

    static LevelManager* sharedLevelManager();
    // The singleton if it exists, without creating it.
    static LevelManager* existingLevelManager();
    // Tears the level down (timers, shooter, emitters, chains, cache, tracks) and releases
    // the singleton; the next sharedLevelManager() starts afresh. With the level's flow.
    static void purgeLevelManager();

    LevelManager();
    ~LevelManager() override;

    virtual bool init();
    void resetData();

    // The level manager's timers and per-frame update run on the director's scheduler.
    void schedule(void (LevelManager::*fn)(float), float interval);
    void unschedule(void (LevelManager::*fn)(float));
    bool isScheduled(void (LevelManager::*fn)(float)) const;
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    // Whether a shot can still be fired in this play: neither won, lost, sweeping nor rolling
    // out (a paused level counts by the state it was paused in). With the level's flow.
    bool isInPlay() const;
    // The level being played, set by the screen that starts it.
    int currentLevel() const;
    // The current level's covered index ranges (both ends inclusive).
    const std::vector<CrossSectionRange>& crossSections() const;
    // The balls the level feeds in all.
    int totalBalls() const;
    // The next clear pulls its seam shut whatever the colours beside it (after an effect).
    bool forceAttract() const;
    // The shooter's home on the current level.
    engine::Vec2 shooterPosition() const;
    // How the shooter is built on the game layer; set by the screen before initLevel.
    void makeShooterWith(std::function<LevelShooter*()> make);
    // Starts the level's random draws afresh from `gameSeed` and the current level.
    void seedRandom(long gameSeed);

    // Level data: tracks, counts, shooter position, colour-run band, cross sections.
    void initLevelData();
    void initCrossSectionDict();
    bool isUnderCrossSection(const Ball* ball) const;

    // ---- chain motion (LevelManagerMotion.cpp) ----
    // One chain per track, each holding one ball at index 0 on `layer`.
    void initBall(oxakit::OxaBaseLayer* layer);
    // Fast roll-in, flight check and shooting start.
    void ballRollingIn();
    void moveBallFastUpdate(float dt);
    void moveBallNormalUpdate(float dt);
    // Moves `ball` and the balls touching it ahead by n indices (negative n: backward),
    // spreading overlaps ahead; then follows with the tail marker, the warning and the lose
    // trigger of the chain.
    void pushBallFrom(DLinkList* chain, Ball* ball, int n);
    void checkPushCollisionUpdate(float dt);
    // The lose trigger: the motion stops, the shooter is locked and every chain holding balls
    // rolls into its cave; the level is lost once one of them is empty, however emptied.
    void startRollingOut();
    void ballRollingOut(float dt);
    void endRollingOut();
    // Exploded and missed plain balls wait here for reuse, up to cacheCapacity.
    void addToCachedBallArray(Ball* ball);
    // A ball from the cache (or a new one) of `type`, or a random colour for 0; alive, at
    // index 0, already on the game layer.
    Ball* getBallFromCachedBallArray(int type);
    // Puts a tail marker into the chain's head node unless it has one.
    void attachTailMarker(DLinkList* chain);
    // Shows or takes down the chain's danger animation at its cave, switching the music.
    void updateDangerWarning(DLinkList* chain);
    // The dice of the function-ball timer after a chain's normal step.
    void rollFunctionBall(DLinkList* chain);
    // Colour of a ball fed behind the chain's rearmost ball (longRuns: the levels 1–3 draw).
    void chooseFedBallColor(DLinkList* chain, Ball* ball, bool longRuns);
    // Length of the rearmost ball's colour run; 10000 when it is not a colour, 0 for an
    // empty chain.
    int getSameColorBall(DLinkList* chain);
    // The colour rule starts on the tick that feeds the last ball.
    void checkColorAfterLastFeed(int toFeedBefore);
    // Once every ball is fed: notes the colours left in all the chains for the colour rule
    // and has the shooter replace the queued balls of other colours. Run after the last
    // feed, after each clear and after each effect.
    void checkColor();
    void updateProgress();

    // ---- function balls in chains and gift boxes (LevelManagerGeneration.cpp) ----
    // Tags of a gift box's menu and glow on the game layer.
    static constexpr int kGiftBoxTag = stage::kGiftBoxTag;
    static constexpr int kGiftGlowTag = stage::kGiftGlowTag;
    // Turns a ball of a chain (any but the front-most of a longer chain) into a function
    // ball of `kind`; the chain is drawn at random on two-track levels.
    void generateFunctionBall(int kind);
    // A kind a gift box may hold: one the panel offers (aim and arrow balls have no button,
    // so a box of them could never be used), each alike.
    int randomGiftBoxKind();
    // A gift box holding `kind` falls from above the screen to `target`, shakes and glows,
    // and fades away 14.5 s after the drop unless it is tapped.
    void dropFunctionBall(int kind, engine::Vec2 target);
    // A tap on a gift box: one ball of its kind into the stock, the notification, a halo on
    // the panel button and the box's opening.
    void onDropFunctionBallClicked(engine::Ref* sender);
    // Static: a box outliving the level manager still ends cleanly.
    static void removeFunctionBallCallback(engine::Node* node);

    // ---- function-ball effects (LevelManagerEffects.cpp; onFunctionBall is above) ----
    static constexpr int kBackwardRoll = 448;
    // Every chain ball whose sprite lies within `radius` of `point` bursts, unscored.
    void explodeBallInRange(engine::Vec2 point, float radius);
    // `centre` and up to count/2 balls on each side of it within count/2 × 56 + 5 burst,
    // whatever their colours.
    void explodeBallIgnoreType(Ball* centre, int count);
    // Every chain ball of `colour`, on every track, bursts (function balls without effect).
    void exploadeBallWithType(int colour);
    // Three invisible balls in a 60° fan from the shooter, each with its bolt, destroying
    // the chain balls along their paths.
    void lightningStrikeBall(float angle);
    void lightningBallUpdate(float dt);
    // An invisible ball of `colour` flies from the shooter at `angle` and recolours the
    // plain chain balls near its path; the muzzle ball takes the colour when it is gone.
    void dyeBallWithType(float angle, int colour);
    void dyeBallUpdate(float dt);
    // The normal motion at 1/30 s for 7 s (one shared clock; a second one adds nothing).
    void halfSpeedRolling();
    void restoreRollingSpeed(float dt);
    // What is left of a pause and of a slow-down, in seconds; 0 when none runs.
    float pauseSecondsLeft() const;
    float slowDownSecondsLeft() const;
    // The muzzle ball becomes a function ball of `kind` for good, with a halo; a stock ball
    // it replaces goes back to the stock. `fromStock`: the new ball was taken from the stock.
    void turnShooterBallInto(int kind, bool fromStock = false);
    // A ball taken from the stock and not fired goes back to it (any other ball: nothing).
    void giveBackStockBall(Ball* ball);
    // Every stock ball still in the shooter's queue goes back; with `asColours` the balls
    // stay in the queue as plain balls of a random colour (a replay plays on with them).
    void giveBackUnfiredStockBalls(bool asColours);
    // The muzzle ball, its loading move finished first if it is still under way.
    Ball* settleShooterBall();

    // ---- used here, defined with their own parts ----
    // LevelManagerFlight.cpp: the 1/60 s collision service.
    void checkFlyingBallUpdate(float dt);
    // LevelManagerFlow.cpp: level setup, the per-frame path hint and win sweep, the loss,
    // pausing.
    void initLevel();
    void update(float dt);
    void gameOver(float dt);
    void pauseGame();
    void resumeGame();

    // ---- flight, collision and insertion (LevelManagerFlight.cpp) ----
    // What flies now: the shots and the invisible dye and lightning balls of an effect.
    std::vector<Ball*> ballsInFlight() const;
    // Takes every ball in flight out of play, trails and all.
    void dropBallsInFlight();
    // The chain ball a flying ball strikes: the rearmost uncovered ball whose track point
    // lies within 56, or a function ball right beside it within 66; nullptr for none.
    Ball* checkCollision(Ball* flying);
    // The ball that takes a hit at `at` on the chain ball of `struck`: a function ball right
    // beside it within 66 when the two balls in contact are plain, else the struck ball.
    static Ball* ballTakingHit(const Ball* flying, const MyNode* struck, const DLinkList* chain,
                               const engine::Vec2& at);
    // Where a shot that has struck `struck` comes to rest: pulled back along its flight
    // until it just touches the struck ball's track point.
    engine::Vec2 settledPosition(const Ball* flying, const Ball* struck) const;
    // 1 to insert in front of the struck ball, 0 behind it (equal distances go behind).
    int insertSide(const engine::Vec2& settled, const Ball* struck) const;
    // Slides the settled shot in 0.2 s to the slot in front of (side 1) or behind (side 0)
    // the struck ball, keeping the balls ahead pushed clear meanwhile.
    void insertShootingBall(Ball* flying, Ball* struck, int side);
    // Links the slid ball into its chain, closes same-coloured gaps beside it and runs the
    // match check from it.
    void flyingBallInsertFinishedCallback(engine::Node* ball);
    // A shot sliding into its slot can be struck: each one whose slot lies within the hit
    // radius of `flying` (or, given the chain ball `struck`, within two spacings of it) ends
    // its slide now, so the flight strikes it in the chain. True when one did.
    bool settleSlidingShotsNear(const Ball* flying, const Ball* struck);
    // LevelManagerEffects.cpp: the effect of a fired function ball (flying) or of a function
    // ball struck or cleared in a chain (flying nullptr).
    void onFunctionBall(Ball* flying, Ball* struck);

    // ---- matching, clearing, attraction and combos (LevelManagerMatching.cpp) ----
    // Length of the run of start's colour through start (gaps over 29 end it when `clear`
    // is set); with `clear` a run of three or more is cleared.
    int clearCheck(MyNode* start, bool clear);
    // A shot has landed (slid into a chain or struck with its effect): it starts a cascade
    // of its own, so its first clear is no combo; a cascade whose seam is still closing keeps
    // its own count on the seam.
    void startShotCascade();
    // Removes a run (first = its rearmost node) with score, combo, sounds, function-ball
    // effects, the colour rule, and the pull at the seam.
    void clearBall(MyNode* first, const std::vector<engine::RefPtr<Ball>>& balls);
    // 10 points per ball, reported with where they were scored (the screen shows them there).
    void showClearBallScore(int n, engine::Vec2 at);
    // Pulls `ball` (and the balls touching it ahead) backward from 0.2 s on.
    void addToBallAttracted(Ball* ball);
    void doAttractBall(float dt);
    void attractBallUpdate(float dt);
    // After an effect: closes the gaps of one colour (and the gap to the tail marker).
    void doAttractBallCheck(DLinkList* chain);
    // Closes every gap of the chain, whatever the colours.
    void doAttractBallAnyway(DLinkList* chain);

    // ---- level flow (LevelManagerFlow.cpp) ----
    void startEmitter();
    void initCave();
    // Creates the shooter once per game screen (makeShooter) and places it for the current
    // level, with its base button on second-spot levels and its range on slide levels.
    void initShooter();
    void levelFinishedAnimation();
    // The win, reported to the screen (which records the unlocks).
    void levelFinished();
    void replayLevel();
    // The sweep's step counters of track 1 and 2; −1 while no sweep runs on the track.
    static std::array<int, 2> sweepSteps;

    // Fields; the other parts read and write them directly. The values of an attempt are
    // set by resetData (at construction and on a replay).
    int level = 1;
    int fastBallCount;
    int remainingBalls;
    // The count of the cascade whose clear runs now (a shot's own cascade between clears).
    int comboCount;
    int maxCombo;
    std::vector<PushPair> pushPairs;
    std::vector<engine::RefPtr<Ball>> cachedBalls;
    oxakit::OxaBaseLayer* gameLayer = nullptr; // the screen the level is drawn on; not owned
    // The screen's listener (not owned); without a screen nobody listens (noListener).
    LevelEvents* events = &noListener;
    // The game layer's launcher (its child); without one the level asks noLauncher.
    LevelShooter* shooter = &noLauncher;
    ColorRule colorRule;
    LevelState levelState;
    bool levelCleared;
    std::vector<engine::RefPtr<Ball>> flyingBalls;
    std::vector<engine::RefPtr<DLinkList>> chains;
    std::vector<engine::RefPtr<Ball>> attractedBalls;
    engine::RefPtr<engine::ParticleSystem> firstEmitter;
    engine::RefPtr<engine::ParticleSystem> secondEmitter;
    int sameColorRunLength;
    float pauseTime;
    // The chains stand still (a first-play hint waits for the player); the rest runs on.
    bool chainsHeld = false;
    float functionBallTimer;
    int backwardDistance;
    bool backwardPending;
    engine::RefPtr<Ball> dyeBall;
    std::array<engine::RefPtr<Ball>, 3> lightningBalls;
    CurvePointArray curvePoints;
    CurvePointArray secondCurvePoints;

    // Class-wide clocks, in seconds: the fast roll-in's deceleration and the slow-down.
    static float decelerationClock;
    static float slowDownClock;

  private:
    std::vector<CrossSectionRange> crossSections_;
    int totalBalls_ = 0;
    bool forceAttract_;
    std::function<LevelShooter*()> makeShooter_;
    engine::Vec2 shooterPosition_{440, 460};
    // Every random draw of the level; initLevel seeds it from the game's seed and the level.
    LevelRandom random;
    // The band of colour-run lengths fed on this level.
    int sameColorRunMax;
    int sameColorRunMin;
    // A seam being pulled shut into a run that will clear: the ball pulled to it and the
    // count of the cascade it belongs to, which the clear at its contact counts on from.
    struct ClosingSeam {
        engine::RefPtr<Ball> pulled;
        int count;
    };
    std::vector<ClosingSeam> closingSeams;
    // The shots sliding into their slots, not linked yet.
    std::vector<engine::RefPtr<Ball>> slidingShots;
    // The chains that held balls when the roll-out began.
    std::vector<engine::RefPtr<DLinkList>> rollingOutChains;
    int cacheCapacity = 10;
    LevelState savedState = LevelState::Playing; // the state a pause came from
    LevelEvents noListener;
    NoLauncher noLauncher;

    // While the level is paused by a dialog: the timers and actions of its nodes on the game
    // layer (every ball but the shooter's queue, the shots, the gift boxes and their glow)
    // stand still, so function balls, boxes, slides and flights count level time only.
    void holdLevelNodes();
    void releaseLevelNodes();
    std::vector<engine::RefPtr<engine::Node>> heldNodes;

    // Takes the path-hint emitters and every chain (its balls, tail marker, cave and danger
    // animation) off the game layer and empties the chains.
    void removeChainsAndEmitters();

    static LevelManager* instance_;
};

// Defined out of the class so that the class body reads as declarations only.
inline LevelManager* LevelManager::existingLevelManager() {
    return instance_;
}

inline int LevelManager::currentLevel() const {
    return level;
}

inline const std::vector<CrossSectionRange>& LevelManager::crossSections() const {
    return crossSections_;
}

inline int LevelManager::totalBalls() const {
    return totalBalls_;
}

inline bool LevelManager::forceAttract() const {
    return forceAttract_;
}

inline engine::Vec2 LevelManager::shooterPosition() const {
    return shooterPosition_;
}

inline void LevelManager::makeShooterWith(std::function<LevelShooter*()> make) {
    makeShooter_ = std::move(make);
}

inline void LevelManager::seedRandom(long gameSeed) {
    random.seed(gameSeed, level);
}

inline float LevelManager::pauseSecondsLeft() const {
    return pauseTime > 0 ? pauseTime : 0;
}
