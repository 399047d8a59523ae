/*
 * Shows how many seconds of a running pause or slow-down remain, one plate for each. Both plates
 * are made once, hidden, and the node then polls the level manager on every scheduled update
 * instead of being told when a power-up starts or ends. The last number shown for each plate
 * decides whether its text is rebuilt and whether it makes an entrance.
 */
#include "screens/PowerUpCountdown.h"

#include <cmath>
#include <string>

#include "chain/LevelManager.h"
#include "screens/GameLayer.h"
#include "screens/HintBubble.h"

namespace {

constexpr const char* kNames[] = {"Pause", "Slow"};
// Below the head-up bar, the two plates side by side.
constexpr float kBelowTop = 96;
constexpr float kPlateGap = 82;

} // namespace

PowerUpCountdown* PowerUpCountdown::create(GameLayer* layer) {
    auto* countdown = new PowerUpCountdown();
    return engine::autoreleased(countdown, countdown->initWithLayer(layer));
}

bool PowerUpCountdown::initWithLayer(GameLayer* layer) {
    if (!Node::init() || layer == nullptr)
        return false;
    layer_ = layer;
    setTag(kCountdownTag);
    for (int which = 0; which < 2; ++which) {
        plates_[which] = HintBubble::create(std::string(kNames[which]) + " 0");
        if (plates_[which] == nullptr)
            return false;
        plates_[which]->setVisible(false);
        addChild(plates_[which]);
    }
    scheduleUpdate();
    return true;
}

void PowerUpCountdown::update(float) {
    // Without a level manager both times count as 0, so both plates hide.
    const LevelManager* manager = LevelManager::existingLevelManager();
    const float left[2] = {manager != nullptr ? manager->pauseSecondsLeft() : 0,
                           manager != nullptr ? manager->slowDownSecondsLeft() : 0};
    const engine::Vec2 top =
        layer_->getVisibleOrigin() +
        engine::Vec2(layer_->getVisibleSize().width / 2, layer_->getVisibleSize().height - kBelowTop);
    const bool both = left[0] > 0 && left[1] > 0;
    for (int which = 0; which < 2; ++which) {
        HintBubble* plate = plates_[which];
        // Rounds up, so 2.1 seconds left reads 3 and the plate goes only once the time has run
        // out.
        const int seconds = left[which] > 0 ? static_cast<int>(std::ceil(left[which])) : 0;
        if (seconds == 0) {
            plate->setVisible(false);
            // −1 marks the plate as off, so the next start calls appear() again.
            shownSeconds_[which] = -1;
            continue;
        }
        if (seconds != shownSeconds_[which]) {
            plate->setText(std::string(kNames[which]) + " " + std::to_string(seconds));
            if (shownSeconds_[which] < 0)
                plate->appear();
            shownSeconds_[which] = seconds;
        }
        plate->setVisible(true);
        // When both run, the plates sit 82 left and right of the centre; one alone is centred.
        const float shift = both ? (which == 0 ? -kPlateGap : kPlateGap) : 0;
        plate->setPosition(top + engine::Vec2(shift, 0));
    }
}
