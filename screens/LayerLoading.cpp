// The loading screen: logo first, preloads while it holds, and the timed hand-over to the
// title.
#include "screens/LayerLoading.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "screens/LevelSelectLayer.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"
#include "screens/WelcomeLayer.h"

namespace {

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr const char* kMusicFiles[] = {screenkit::kGameplayMusic, screenkit::kWelcomeMusic};
constexpr const char* kHalfDoor = "halfdoor.jpg";

} // namespace

engine::Scene* LayerLoading::scene() {
    // Creation fails when the logo has no texture, and the caller then gets no scene at all, so
    // the result has to be checked for null.
    LayerLoading* layer = create();
    if (layer == nullptr)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    // Added before the layer, so the white lies behind the logo.
    scene->addChild(engine::LayerColor::create(kWhite));
    scene->addChild(layer);
    return scene;
}

LayerLoading* LayerLoading::create() {
    auto* layer = new LayerLoading();
    return engine::autoreleased(layer, layer->init());
}

bool LayerLoading::init() {
    if (!OxaBaseLayer::init())
        return false;
    engine::Sprite* logo = engine::Sprite::create("logo.png");
    if (logo->getTexture() == nullptr)
        return false;
    logo->setPosition(getVisibleCenter());
    addChild(logo, 0);
    // Asked for before the timers are set, so the requests are already made when finishLoading
    // comes to need the atlases and the picture.
    startDecoding();
    // Two independent timers: the hand-over does not ask whether loading has finished, so
    // kLoadDelay has to stay shorter than kHandOverDelay for the data to be in place first.
    scheduleOnce(&LayerLoading::finishLoading, kLoadDelay);
    scheduleOnce(&LayerLoading::enterNextScene, kHandOverDelay);
    return true;
}

void LayerLoading::startDecoding() {
    engine::SpriteFrameCache::getInstance().prefetchPages(
        std::vector<std::string>(std::begin(screenkit::kSharedAtlases), std::end(screenkit::kSharedAtlases)));
    // The title's background is only prefetched; preloadGameData does not add it to the cache
    // itself, as it does the half door.
    engine::TextureCache::getInstance().prefetch({kHalfDoor, WelcomeLayer::kBackground});
}

// Puts in place what later screens share: atlas frames, the door picture, the level information
// and the music.
void LayerLoading::preloadGameData() {
    // Repeats the request from init, so this method does not depend on init having run.
    startDecoding();
    for (const char* atlas : screenkit::kSharedAtlases)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    engine::TextureCache::getInstance().addImage(kHalfDoor);
    LevelSelectLayer::loadLevelInfo();
    for (const char* music : kMusicFiles)
        engine::Audio::current().preloadBackgroundMusic(music);
}

// Gives the timer the signature it calls; the elapsed time is not used.
void LayerLoading::finishLoading(float) {
    preloadGameData();
}

// The advertising service's interstitial and icon list, asked for here on the original
// platform, have no counterpart in this game.
void LayerLoading::enterNextScene(float) {
    screenkit::goTo(screenkit::Screen::Loading, {screenkit::Screen::Title});
}

void LayerLoading::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    // Asks the scheduler directly, so no separate flag has to be kept in step with the timer.
    w.field("handOverPending", isScheduled(&LayerLoading::enterNextScene));
    w.endObject();
}
