// One tick of the power-ups' sweeps over a full chain of level 70 (as many touching balls as
// its track holds short of the cave): the dye ball recolouring the balls near it and the
// three lightning balls looking for balls in their reach, every ball of the chain visited.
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

namespace {

constexpr int kLevel = 70;
constexpr float kTick = 1.0f / 60.0f;

struct SweptChain {
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    LevelManager* manager = nullptr;
    int balls = 0;

    SweptChain() {
        headless::prepare(
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string(), 1);
        headless::startLevel(kLevel);
        manager = LevelManager::sharedLevelManager();
        manager->unscheduleAllSelectors();
        DLinkList* chain = manager->chains.front().get();
        if (chain->curvePoints->size() < 1000)
            return; // the level's track is not there
        const int fits = (static_cast<int>(chain->curvePoints->size()) - 200) / LevelManager::kBallSpacing;
        for (int i = 1; i < fits; ++i) {
            Ball* ball = Ball::create();
            manager->gameLayer->addChild(ball, LevelManager::kBallZOrder);
            chain->AppendNode(ball);
        }
        int i = 0;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next, ++i)
            node->ball->setCurrentPositionInCurve(1 + i * LevelManager::kBallSpacing);
        balls = i;

        // The projectiles stand still, alive and off the chain: the dye ball over the middle
        // of the chain (it recolours there once, then only looks), the lightning balls where
        // no ball is in reach.
        const engine::Vec2 middle =
            (*chain->curvePoints)[chain->GetLength() / 2 * LevelManager::kBallSpacing].position;
        manager->dyeBall = Ball::create();
        manager->dyeBall->setPosition(middle);
        for (auto& slot : manager->lightningBalls) {
            slot = Ball::create();
            slot->setPosition({-50, -50});
        }
    }
    ~SweptChain() { headless::tearDown(); }
};

void BM_DyeAndLightningSweepsOnAFullChain(benchmark::State& state) {
    SweptChain level;
    if (level.balls == 0) {
        state.SkipWithError("level 70 has no track yet");
        return;
    }
    for (auto _ : state) {
        level.manager->dyeBallUpdate(kTick);
        level.manager->lightningBallUpdate(kTick);
    }
    state.counters["balls"] = static_cast<double>(level.balls);
}
BENCHMARK(BM_DyeAndLightningSweepsOnAFullChain);

} // namespace
