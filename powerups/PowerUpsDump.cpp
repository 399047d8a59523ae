// The "powerups" member of the state dump.
#include "powerups/PowerUpsDump.h"

#include "chain/Ball.h"
#include "chain/LevelManager.h"
#include "framework/OxaBaseLayer.h"

namespace {

// Writes null for an empty slot, so a reader can tell a missing ball from one that is there but no
// longer alive.
void writeProjectile(oxakit::JsonWriter& w, const Ball* ball) {
    if (ball == nullptr) {
        w.null();
        return;
    }
    w.beginObject();
    w.field("ballType", ball->ballType());
    w.field("x", static_cast<double>(ball->getPositionX()));
    w.field("y", static_cast<double>(ball->getPositionY()));
    w.field("flyAngle", static_cast<double>(ball->flyAngle()));
    w.field("alive", ball->alive());
    w.endObject();
}

} // namespace

void PowerUpsDump::dumpState(oxakit::JsonWriter& w) const {
    LevelManager* manager = LevelManager::sharedLevelManager();
    w.beginObject();
    w.field("pauseTime", static_cast<double>(manager->pauseTime));
    w.field("backwardDistance", manager->backwardDistance);
    w.field("backwardPending", manager->backwardPending);
    w.field("functionBallTimer", static_cast<double>(manager->functionBallTimer));
    // No flag is kept for the slow-down: it counts as on while the callback that ends it is still
    // scheduled.
    w.field("slowDown", manager->isScheduled(&LevelManager::restoreRollingSpeed));
    w.field("slowDownClock", static_cast<double>(LevelManager::slowDownClock));
    w.key("dyeBall");
    writeProjectile(w, manager->dyeBall.get());
    w.key("lightningBalls").beginArray();
    for (const auto& ball : manager->lightningBalls)
        writeProjectile(w, ball.get());
    w.endArray();
    // Every gift box on the game screen: its kind and where it is.
    w.key("giftBoxes").beginArray();
    // Without a game layer the array is still written, only empty, so the dump keeps its shape.
    if (manager->gameLayer != nullptr) {
        for (const engine::Node* child : manager->gameLayer->getChildren()) {
            // The kind is the tag of the box's first child, so a tagged node without children is
            // passed over; front() on an empty list would be undefined.
            if (child->getTag() != LevelManager::kGiftBoxTag || child->getChildren().empty())
                continue;
            w.beginObject();
            w.field("kind", child->getChildren().front()->getTag());
            w.field("x", static_cast<double>(child->getPositionX()));
            w.field("y", static_cast<double>(child->getPositionY()));
            w.endObject();
        }
    }
    w.endArray();
    w.endObject();
}
