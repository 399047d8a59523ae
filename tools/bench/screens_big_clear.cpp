// A big clear on the game screen with the settings store on a real file, as the player has
// it: a combo clear of a long run on each of two tracks in the same step (six credits of
// score and gold), and the step that follows it, which stores what they earned. A memory
// store shows what the clear costs without the disk; one write of the score is for scale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "tests/support/HeadlessGame.h"

namespace {

// The resource folder is generated next to bin/ in the build directory.
std::filesystem::path buildRoot() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

constexpr int kTwoTrackLevel = 7;
constexpr int kRun = 12;
constexpr int kSpacing = LevelManager::kBallSpacing;

struct BigClear {
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    std::filesystem::path storeFile;
    LevelManager* manager = nullptr;
    bool ready = false;

    explicit BigClear(bool onDisk) {
        headless::prepare(buildRoot().string(), 1);
        // On the build's own disk: a memory-backed /tmp would hide the commit's cost.
        storeFile = buildRoot() / "bench-big-clear.sqlite";
        std::filesystem::remove(storeFile);
        engine::KeyValueStore::setShared(
            std::make_unique<engine::KeyValueStore>(onDisk ? storeFile.string() : ":memory:"));
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
        headless::startLevel(kTwoTrackLevel);
        manager = LevelManager::sharedLevelManager();
        manager->unscheduleAllSelectors();
        ready = manager->chains.size() == 2;
    }
    ~BigClear() {
        headless::tearDown();
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
        std::filesystem::remove(storeFile);
    }

    // Lays each chain as a blue ball, a run of red and a blue ball, touching, with the
    // cascade already one clear deep, so the red run's clear is a combo.
    void layRuns() {
        for (auto& chain : manager->chains) {
            for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
                n->ball->removeFromParent();
            chain->EmptyDLinkList();
            for (int i = 0; i < kRun + 2; ++i) {
                Ball* ball = Ball::create();
                manager->gameLayer->addChild(ball, LevelManager::kBallZOrder);
                chain->AppendNode(ball);
                ball->setCurrentPositionInCurve(200 + i * kSpacing);
                ball->resetBallType(i == 0 || i == kRun + 1 ? BallTypeColor1 : BallTypeColor3);
            }
        }
    }

    void clearBothRuns() {
        for (auto& chain : manager->chains) {
            manager->comboCount = 1;
            manager->clearCheck(chain->head->next->next, true);
        }
    }
};

// Arg 0: memory store; 1: the store on a file.
void BM_ComboClearOnTwoTracks(benchmark::State& state) {
    BigClear world(state.range(0) == 1);
    if (!world.ready) {
        state.SkipWithError("level 7 has not got its two tracks");
        return;
    }
    state.SetLabel(state.range(0) == 1 ? "file store" : "memory store");
    for (auto _ : state) {
        state.PauseTiming();
        world.layRuns();
        state.ResumeTiming();
        world.clearBothRuns();
        world.backend->step(1);
        state.PauseTiming();
        // Let the bursts and popups finish off the clock.
        world.backend->step(120);
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComboClearOnTwoTracks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// One scrambled write of the score, for scale.
void BM_OneScoreWrite(benchmark::State& state) {
    BigClear world(state.range(0) == 1);
    state.SetLabel(state.range(0) == 1 ? "file store" : "memory store");
    oxakit::OxaUserDefaultManager* store = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    int score = 0;
    for (auto _ : state)
        store->setCurrentScore(++score);
}
BENCHMARK(BM_OneScoreWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
