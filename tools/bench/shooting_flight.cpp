// Shooting: one run of the collision service with 10 balls in flight against a chain of 300
// balls (none of the shots strikes, so every one scans the whole chain), and a whole level
// played headless by the autoplay bot, reported in steps per second and times real time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "tests/support/HeadlessGame.h"
#include "tools/autoplay/AutoplaySession.h"
#include "track/CurvePoint.h"

namespace {

// The resource folder is generated next to bin/ in the build directory.
std::string resourceRoot() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

constexpr int kChainBalls = 300;
constexpr int kFlyingBalls = 10;

struct CrowdedFlight {
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    LevelManager* manager = nullptr;
    bool ready = false;

    CrowdedFlight() {
        headless::prepare(resourceRoot(), 1);
        headless::startLevel(1);
        manager = LevelManager::sharedLevelManager();
        manager->unscheduleAllSelectors();
        DLinkList* chain = manager->chains.front().get();
        const int count = static_cast<int>(chain->curvePoints->size());
        if (count < kChainBalls)
            return; // the level's track is not there
        // 300 balls spread evenly over the uncovered track (closer than in play, to fit).
        const int first = 120;
        const int spacing = (count - first - 20) / kChainBalls;
        for (int i = 0; i < kChainBalls; ++i) {
            Ball* ball = i == 0 ? chain->rearmostBall() : Ball::create();
            if (i > 0) {
                manager->gameLayer->addChild(ball, LevelManager::kBallZOrder);
                chain->AppendNode(ball);
            }
            ball->setCurrentPositionInCurve(first + i * spacing);
        }
        // The shots stand off every track point by more than the hit radius.
        for (int i = 0; i < kFlyingBalls; ++i) {
            Ball* ball = Ball::create();
            manager->gameLayer->addChild(ball, LevelManager::kBallZOrder);
            ball->setPosition({2000.0f + 10 * i, 2000});
            manager->flyingBalls.emplace_back(ball);
        }
        ready = true;
    }
    ~CrowdedFlight() { headless::tearDown(); }
};

void BM_CollisionCheck10Against300(benchmark::State& state) {
    CrowdedFlight world;
    if (!world.ready) {
        state.SkipWithError("level 1's track is missing");
        return;
    }
    for (auto _ : state) {
        world.manager->checkFlyingBallUpdate(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CollisionCheck10Against300)->Unit(benchmark::kMicrosecond);

// The bot plays level `state.range(0)` from the path hint to its end.
void BM_BotPlaysALevel(benchmark::State& state) {
    autoplay::PlayOptions options;
    options.resourceRoot = resourceRoot();
    long steps = 0;
    // One step first, outside the timing: the shared atlases load on the first play.
    autoplay::PlayOptions warmUp = options;
    warmUp.maxSteps = 1;
    autoplay::playLevel(static_cast<int>(state.range(0)), 1, warmUp);
    for (auto _ : state) {
        const autoplay::PlayResult result = autoplay::playLevel(static_cast<int>(state.range(0)), 1, options);
        steps += result.steps;
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(steps) / 60.0, benchmark::Counter::kIsRate);
}
// 6, 19, 34 and 66 are the slide-shooter levels where the bot thinks longest.
BENCHMARK(BM_BotPlaysALevel)
    ->Arg(1)
    ->Arg(9)
    ->Arg(6)
    ->Arg(19)
    ->Arg(34)
    ->Arg(66)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
