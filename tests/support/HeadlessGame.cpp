/*
 * Sets up and takes down the process-wide state that a game without a window runs on. A play goes
 * from restart to startLevel and then to stepping the returned backend. Because the state sits in
 * shared instances, one game can exist at a time, and restart tears down before it prepares.
 */
#include "tests/support/HeadlessGame.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameSceneRouter.h"
#include "chain/LevelManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"

namespace headless {

void prepare(const std::string& resourceRoot, long seed) {
    // Root and search path come first, since the atlases below are given as bare file names.
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot);
    engine::FileUtils::getInstance().setSearchPaths({"note2"});
    const std::vector<std::string> atlases{"balls.plist", "buttons.plist", "accessory.plist",
                                           "gameplay.plist"};
    engine::SpriteFrameCache::getInstance().prefetchPages(atlases); // their pages decode side by side
    for (const std::string& atlas : atlases)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    // Purged after the store is swapped, so that managers made later start on the new one.
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    oxakit::OxaAudioManager::purgeOxaAudioManager();
    oxakit::OxaUtility::seedRandom(seed);
    GameSceneRouter::install();
}

std::unique_ptr<engine::HeadlessBackend> restart(const std::string& resourceRoot, long seed) {
    // In `backend = restart(...)` the caller's old backend outlives this teardown, as the
    // assignment happens after the return.
    tearDown();
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    if (backend)
        prepare(resourceRoot, seed);
    return backend;
}

GameLayer* startLevel(int level) {
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(level);
    engine::Scene* scene = GameLayer::scene();
    // Relies on the game layer being the scene's first child; with another type in front the
    // result is nullptr.
    auto* layer = dynamic_cast<GameLayer*>(scene->getChildren().front());
    engine::Director::getInstance()->runWithScene(scene);
    return layer;
}

void tearDown() {
    LevelManager::purgeLevelManager();
    engine::Director::purge();
    engine::NotificationCenter::purge();
    // Objects still waiting in the pool are released while the singletons purged below exist.
    engine::AutoreleasePool::instance().drain();
    oxakit::OxaIAPHelper::purgeOxaIAPHelper();
    oxakit::OxaAudioManager::purgeOxaAudioManager();
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    oxakit::OxaBridge::reset();
    screenkit::installSceneRouter(nullptr);
}

} // namespace headless
