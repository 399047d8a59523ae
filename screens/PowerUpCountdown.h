// The seconds a running pause or slow-down has left, shown under the head-up bar while it
// runs ("Pause 5", "Slow 3"), a plate each.
#pragma once

#include <array>

#include "engine/Node.h"

class GameLayer;
class HintBubble;

class PowerUpCountdown : public engine::Node {
  public:
    static constexpr int kCountdownZ = 322;
    static constexpr int kCountdownTag = 911935;

    static PowerUpCountdown* create(GameLayer* layer);
    bool initWithLayer(GameLayer* layer);
    void update(float dt) override;

    // The plate of the pause (0) or the slow-down (1); hidden while that power-up is off.
    const HintBubble* plate(int which) const { return plates_[which]; }

  protected:
    PowerUpCountdown() = default;

  private:
    GameLayer* layer_ = nullptr; // the parent
    std::array<HintBubble*, 2> plates_{};
    std::array<int, 2> shownSeconds_{-1, -1};
};
