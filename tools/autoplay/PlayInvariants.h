// What must hold of a level after every step, whatever the player does: the chains in track
// order and spaced, every ball drawn where it stands, no ball on screen that nothing owns,
// shots that move or land, a shooter that unlocks once play goes on, the tail marker behind
// the rearmost ball, the win sweep right after the last ball leaves, a level that stands
// still under a dialog, and a score and gold explained by clears, combos and the sweep.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chain/LevelEvents.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

class Ball;
class LevelManager;

namespace autoplay {

class PlayInvariants : private LevelEvents {
  public:
    // Listens to the level's reports (passing each on to the screen) from now on.
    PlayInvariants();
    ~PlayInvariants() override;
    PlayInvariants(const PlayInvariants&) = delete;
    PlayInvariants& operator=(const PlayInvariants&) = delete;

    struct Broken {
        std::string invariant; // its short name
        std::string what;      // what was seen, in words
    };
    // After each step: the invariants broken in it.
    std::vector<Broken> check();

  private:
    // LevelEvents, noted for the step and passed on.
    void scored(int points, engine::Vec2 at) override;
    void goldEarned(int amount) override;
    void combo(int count, int bonus) override;
    void explosionWave(engine::Vec2 at) override;
    void explosion(engine::Vec2 at) override;
    void halo(engine::Vec2 at) override;
    void progress(float fraction) override;
    void giftCollected(int kind) override;
    void stockBallReturned(int kind) override;
    void ended(LevelOutcome outcome) override;
    void attemptStarted() override;

    std::optional<std::string> chainsInOrder();
    std::optional<std::string> ballsOnTheirTrack();
    std::optional<std::string> noStrayBall();
    std::optional<std::string> shotsMove();
    std::optional<std::string> shooterUnlocks();
    std::optional<std::string> markerLast();
    std::optional<std::string> sweepStarts();
    std::optional<std::string> stillUnderDialog();
    std::optional<std::string> earningsExplained();

    // Everything of the level that must not change while a dialog is open, as text.
    std::string levelPicture() const;
    int chainBallCount() const;

    LevelManager& level_;
    LevelEvents* screen_;
    // This step's reports.
    std::vector<int> scores_, golds_, combos_;
    bool attemptStarted_ = false;
    // What the last step left.
    std::map<const Ball*, engine::Vec2> shotPlaces_;
    std::string pausedPicture_;
    bool wasPaused_ = false;
    int chainBalls_ = 0;
    int lockedSteps_ = 0;
    int clearedSteps_ = 0;
};

} // namespace autoplay
