// A recording of any bytes played the way the viewer plays one: parsed, stripped of the lines
// that would write files, scheduled, and a few hundred steps of the real game launched from
// its seed, level and stored values, on a store in memory.
#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/backend/HeadlessBackend.h"
#include "host/ScenarioRunner.h"
#include "tests/support/HeadlessGame.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

constexpr long long kMostSteps = 300;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    oxakit::ScenarioScript script =
        oxakit::parseScenario(std::string_view(reinterpret_cast<const char*>(data), size));
    if (script.error)
        return 0;
    script.removeFileCommands();
    oxakit::ScenarioSchedule schedule = oxakit::scheduleScenario(script);

    // One backend for every input, as a process has one: the textures cached for its renderer
    // stay valid, and each run needs no new renderer.
    static const std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    engine::FileUtils::getInstance().setResourceRoot(FEN_FUZZ_RESOURCE_ROOT);
    auto store = std::make_unique<engine::KeyValueStore>(":memory:");
    oxakit::loadStoredValues(script, *store);
    engine::KeyValueStore::setShared(std::move(store));
    {
        GameApplication app(
            GameApplication::Options{static_cast<long>(script.seed().value_or(1)), script.level()});
        app.applicationDidFinishLaunching();
        oxakit::ScenarioPlayer player(std::move(schedule), *backend, "fuzz");
        std::ostringstream err;
        engine::Director* director = engine::Director::getInstance();
        while (player.frame() < kMostSteps && player.beforeStep(err) && !director->hasEnded())
            director->step();
        headless::tearDown();
    }
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    return 0;
}
