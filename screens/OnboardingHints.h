// The first play of level 1 guides a new player: aim, fire, three of a colour, swap, and a
// power-up once the first one rolls in. Each hint stays until the player does what it says
// or taps it away; the words name the input in use. While the hint to aim or to fire
// waits, the chains wait with it: an idle newcomer is not lost before the first shot.
// Leaving the level stores the hints done; the others come back on the next play of level
// 1, and once all are done a stored flag keeps them away for good.
#pragma once

#include <functional>
#include <string>

#include "engine/InputKind.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

class Ball;
class HintBubble;

class OnboardingHints : public engine::Node {
  public:
    // The settings keys of the flag and of the hints done so far (one bit per Step).
    static constexpr const char* kShownKey = "onboardingShown";
    static constexpr const char* kDoneKey = "onboardingDone";
    static constexpr int kHintZ = 590;
    static constexpr int kHintTag = 911930;
    // A power-up hint the player does nothing about goes after this long.
    static constexpr float kPowerUpSeconds = 10;

    enum class Step { Aim, Fire, Match, Swap, PowerUp, Done };

    // Level 1 on a game that has not shown the hints yet.
    static bool isWanted(int level);
    // Hints for the level being played: `levelScore` tells the play's score so far (a first
    // score is the first match); the bubble stands at the bottom of `visibleArea`.
    using ScoreReader = std::function<int()>;
    static OnboardingHints* create(ScoreReader levelScore, const engine::Rect& visibleArea);
    bool initWithLevel(ScoreReader levelScore, const engine::Rect& visibleArea);

    void update(float dt) override;
    // Leaving the level after the hints began stores the hints done.
    void onExit() override;
    // A touch on the bubble dismisses its hint (true: the touch is taken).
    bool dismissAt(const engine::Vec2& worldPoint);
    // Whether the hint on screen holds the chains until it is done.
    static bool holdsChains(Step step);

    // The hint on screen; Done before the chains roll in and after the last hint.
    Step currentStep() const { return shown_; }
    // The words of a hint for an input.
    static std::string hintText(Step step, engine::InputKind input);
    // The bubble, or nullptr while no hint shows.
    const HintBubble* bubble() const;

  protected:
    OnboardingHints() = default;

  private:
    void watchPlayer();
    Step nextStep() const;
    void show(Step step);
    void markDone(Step step);
    bool isDone(Step step) const;
    void holdChains(bool hold);

    ScoreReader levelScore_;
    engine::Rect visibleArea_;
    HintBubble* bubble_ = nullptr;
    bool started_ = false;
    int done_ = 0; // one bit per Step done, the stored ones included
    float startRotation_ = 0;
    engine::RefPtr<Ball> lastCurrent_, lastNext_;
    engine::RefPtr<Ball> powerUp_; // the first function ball seen in a chain
    float powerUpSeconds_ = 0;
    Step shown_ = Step::Done;
    engine::InputKind shownInput_ = engine::InputKind::Mouse;
};
