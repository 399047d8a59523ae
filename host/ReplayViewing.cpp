/*
 * Steers a replay around a ScenarioPlayer: which steps go undrawn, and when the viewing is over.
 * Both answers are latched, in watched_ and ended_, so a later scene change is drawn and the
 * player is not asked again after its script ended on a win. That win is read from the running
 * scene's children and the level manager.
 */
#include "host/ReplayViewing.h"

#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "host/ScenarioRunner.h"
#include "screens/GameLayer.h"
#include "screens/NextLevelLayer.h"

namespace oxakit {

bool ReplayViewing::skipping() {
    if (watched_)
        return false;
    engine::Director* director = engine::Director::getInstance();
    watched_ = player_.frame() >= player_.schedule().watchFrame && !director->isInTransition();
    return !watched_;
}

bool ReplayViewing::beforeStep(std::ostream& err) {
    if (ended_)
        return true;
    if (player_.beforeStep(err))
        return true;
    // A command that fails before the last step leaves the frame short of lastFrame, so it ends
    // the viewing.
    ended_ = holdsTheWinBoard_ && player_.frame() >= player_.schedule().lastFrame && showsAWin();
    return ended_;
}

bool showsAWin() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a transition the incoming scene counts, as it may already hold the board.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene))
        scene = transition->getInScene();
    if (scene == nullptr)
        return false;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* board = dynamic_cast<NextLevelLayer*>(child))
            return board->won;
        if (dynamic_cast<GameLayer*>(child) != nullptr) {
            const LevelManager* level = LevelManager::existingLevelManager();
            return level != nullptr && (level->levelCleared || level->levelState == LevelState::Won);
        }
    }
    return false;
}

} // namespace oxakit
