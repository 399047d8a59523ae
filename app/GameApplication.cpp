// GameApplication: the launch steps and the background/foreground hooks.
#include "app/GameApplication.h"

#include "app/FirstScene.h"
#include "app/GameSceneRouter.h"
#include "app/LaunchConfig.h"
#include "app/LevelEntry.h"
#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "framework/BuildSettings.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBaseLayer.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "framework/UnsavedProgressNotice.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

// The launch walks this table from top to bottom, so an entry's place here is its place in the
// launch. The first scene stays last: it uses the inventory helper and builds screens that need
// the search path, the texture key and the router in place.
const std::vector<GameApplication::LaunchStep>& GameApplication::launchSteps() {
    static const std::vector<LaunchStep> steps = {
        {"fit", &GameApplication::fitDesignResolution},
        {"search path", &GameApplication::setSearchPath},
        {"content scale", &GameApplication::setContentScale},
        {"statistics off", &GameApplication::hideFrameStatistics},
        {"frame interval", &GameApplication::setFrameInterval},
        {"random seed", &GameApplication::seedRandom},
        {"texture key", &GameApplication::handOverTextureKey},
        {"bridge", &GameApplication::initBridge},
        {"settings store", &GameApplication::initSettingsStore},
        {"inventory", &GameApplication::initInventory},
        {"scene router", &GameApplication::installSceneRouter},
        {"first scene", &GameApplication::runFirstScene},
    };
    return steps;
}

GameApplication::GameApplication(Options options) : options_(options) {}

bool GameApplication::applicationDidFinishLaunching() {
    for (const LaunchStep& step : launchSteps()) {
        (this->*step.run)();
        // Told only after the step has returned: at "first scene" the director already has its
        // scene. Without an observer the launch runs just the same.
        if (observer_)
            observer_(step.name);
    }
    return true;
}

// The drawing view is the backend's; the cover fit follows from its frame size.
void GameApplication::fitDesignResolution() {
    engine::Director::getInstance()->setDesignResolutionSize({kDesignWidth, kDesignHeight});
}

void GameApplication::setSearchPath() {
    engine::FileUtils::getInstance().setSearchPaths({kResourceFolder});
}

void GameApplication::setContentScale() {
    // The smaller of the two ratios wins. With the present constants both are 1 (720 / 720 and
    // 1280 / 1280), so the factor is 1.
    engine::Director::getInstance()->setContentScaleFactor(
        std::min(kProfileHeight / kDesignHeight, kProfileWidth / kDesignWidth));
}

void GameApplication::hideFrameStatistics() {
    engine::Director::getInstance()->setDisplayStats(false);
}

void GameApplication::setFrameInterval() {
    engine::Director::getInstance()->setAnimationInterval(kFrameInterval);
}

void GameApplication::seedRandom() {
    // A given seed makes the random draws repeatable. The clock counts whole seconds, so two
    // launches within the same second start from the same seed.
    oxakit::OxaUtility::seedRandom(options_.seed.value_or(static_cast<long>(time(nullptr))));
}

void GameApplication::handOverTextureKey() {
    std::array<uint32_t, 4> parts = oxakit::textureKeyParts();
    oxakit::OxaBaseLayer::initKeyPart(parts[0], parts[1], parts[2], parts[3]);
}

void GameApplication::initBridge() {
    oxakit::OxaBridge::init(launchBridgeConfig());
}

void GameApplication::initSettingsStore() {
    oxakit::OxaUserDefaultManager::init();
    oxakit::UnsavedProgressNotice::watch();
}

void GameApplication::initInventory() {
    oxakit::OxaIAPHelper::init();
}

void GameApplication::installSceneRouter() {
    GameSceneRouter::install();
}

void GameApplication::runFirstScene() {
    engine::Scene* scene = nullptr;
    // With no level asked for, or when createLevelScene() returns nullptr for a number out of
    // range, `scene` stays null, startedInLevel_ stays false and the usual first scene is shown.
    if (options_.level) {
        // Must come before the scene is built: createLevelScene() checks the number but does not
        // pass it on to GameLayer::scene().
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(*options_.level);
        scene = createLevelScene(*options_.level);
        startedInLevel_ = scene != nullptr;
    }
    if (!scene)
        scene = createFirstScene();
    engine::Director::getInstance()->runWithScene(scene);
}

void GameApplication::applicationDidEnterBackground() {
    // The process may be ended out there: what the play has earned goes to the store now.
    // A level under way pauses with its dialog, so the player comes back to it on purpose.
    LevelManager* level = LevelManager::existingLevelManager();
    // Each link may be absent: no level manager yet, no game layer, or a layer that is not a
    // GameLayer. dynamic_cast turns a null pointer into null, so all these cases skip the block.
    if (auto* game = level != nullptr ? dynamic_cast<GameLayer*>(level->gameLayer) : nullptr) {
        // Stands outside the test for Playing, so the earnings of a level that is already paused
        // are stored too.
        game->storeEarnings();
        if (level->levelState == LevelState::Playing)
            game->keyBackClicked(); // opens the pause dialog, without a click
    }
    engine::Director::getInstance()->stopAnimation();
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    // The same test stands on the way back, so muted music is neither paused here nor started by
    // the return.
    if (!audio->isBGSoundMuted())
        audio->pauseBGSound();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    // A paused level's music waits for the level to resume.
    const LevelManager* level = LevelManager::existingLevelManager();
    // The Paused state counts only while a game layer exists; without one it does not hold back
    // the music of another screen.
    const bool levelPaused =
        level != nullptr && level->gameLayer != nullptr && level->levelState == LevelState::Paused;
    if (!audio->isBGSoundMuted() && !levelPaused)
        audio->resumeBGSound();
}
