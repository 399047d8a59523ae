// The launch as the player sees it: from the application's launch steps to the first frame
// drawn into the 1280 × 720 offscreen target, with nothing decoded yet (every cache and the
// settings store empty, as in a fresh process). The steps to the title that follow run
// outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameApplication.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"

namespace {

// The resource folder is generated next to bin/ in the build directory.
std::string resourceRoot() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

void forgetEverything() {
    engine::Director::purge();
    engine::NotificationCenter::purge();
    engine::AutoreleasePool::instance().drain();
    oxakit::OxaBridge::reset();
    oxakit::OxaIAPHelper::purgeOxaIAPHelper();
    oxakit::OxaAudioManager::purgeOxaAudioManager();
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot());
    for (auto _ : state) {
        state.PauseTiming();
        forgetEverything();
        std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
        state.ResumeTiming();

        GameApplication(GameApplication::Options{1, std::nullopt}).applicationDidFinishLaunching();
        backend->renderFrame();

        state.PauseTiming();
        backend->step(150); // the hold, the fade and the title's first steps
        forgetEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
