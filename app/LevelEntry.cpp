// The --level hook: loads what the skipped loading screen would have loaded, then builds
// the game screen of the level.
#include "app/LevelEntry.h"

#include "engine/Audio.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "screens/GameLayer.h"
#include "screens/LevelSelectLayerRecords.h"
#include "track/LevelTable.h"

engine::Scene* createLevelScene(int level) {
    if (level < 1 || level > kLevelCount)
        return nullptr;
    for (const char* atlas : {"balls.plist", "buttons.plist", "accessory.plist", "gameplay.plist"}) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    }
    engine::TextureCache::getInstance().addImage("halfdoor.jpg");
    LevelSelectLayerRecords::loadLevelInfo();
    for (const char* music : {"sound/bg_gameplay.mp3", "sound/bg_welcome.mp3"}) {
        engine::Audio::current().preloadBackgroundMusic(music);
    }
    return GameLayer::scene();
}
