// Menu screens: building each one (what a scene change costs inside one step) and drawing
// one frame of it into the 1280 x 720 offscreen target.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"
#include "screens/LayerHelp.h"
#include "screens/LayerLoading.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/WelcomeLayer.h"

namespace {

// The resource folder is generated next to bin/ in the build directory.
std::string resourceRoot() {
    // Linux only, since it follows the /proc link to the running program. Taking the parent twice
    // drops the file name and then its folder: build/bin/bench gives build.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

struct Screen {
    const char* name;
    std::function<engine::Scene*()> build;
};

// The benchmark argument is an index into this table, 0 for the title to 3 for help. It is not
// checked, so DenseRange(0, 3) below has to change together with the rows.
const Screen kScreens[] = {
    {"title", WelcomeLayer::scene},
    {"themes", LayerThemeSelect::scene},
    {"levels", LevelSelectLayer::scene},
    {"help", [] { return LayerHelp::scene(0); }},
};

struct MenuBench {
    // As a member initializer this runs before the constructor body, so the backend exists by the
    // time the game data is preloaded.
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();

    MenuBench() {
        engine::FileUtils::getInstance().setResourceRoot(resourceRoot());
        engine::FileUtils::getInstance().setSearchPaths({"note2"});
        // The settings live in memory, so a run neither reads nor leaves a store file.
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
        LayerLoading::preloadGameData();
    }
};

MenuBench& bench() {
    // Built on the first call and then shared by both benchmarks, which call it ahead of their
    // loops to keep the setup out of the timing.
    static MenuBench instance;
    return instance;
}

void BM_BuildScreen(benchmark::State& state) {
    bench();
    const Screen& screen = kScreens[state.range(0)];
    state.SetLabel(screen.name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.build());
        // Draining inside the loop counts the release of pooled objects in the measured time and
        // stops them piling up over the iterations.
        engine::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_BuildScreen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_DrawScreen(benchmark::State& state) {
    MenuBench& b = bench();
    const Screen& screen = kScreens[state.range(0)];
    state.SetLabel(screen.name);
    engine::Director::getInstance()->replaceScene(screen.build());
    // The new scene gets two steps before the timing starts, so the loop measures drawing without
    // the change of screen.
    b.backend->step(2);
    for (auto _ : state)
        b.backend->renderFrame();
}
BENCHMARK(BM_DrawScreen)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
