// The --level hook: loads what the skipped loading screen would have loaded, then builds
// the game screen of the level.
#include "app/LevelEntry.h"

#include "screens/GameLayer.h"
#include "screens/LayerLoading.h"
#include "track/LevelTable.h"

engine::Scene* createLevelScene(int level) {
    if (level < 1 || level > kLevelCount)
        return nullptr;
    LayerLoading::preloadGameData();
    return GameLayer::scene();
}
