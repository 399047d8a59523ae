// One tick of the chain motion on a full chain of level 70 (all 260 balls fed, as many
// touching balls as its track holds short of the cave): the normal motion's push of
// the whole chain, then the push-ahead step of an insertion in the middle of it.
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

struct FullChain {
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    LevelManager* manager = nullptr;
    DLinkList* chain = nullptr;
    std::vector<Ball*> balls; // rear to front
    Ball* inserting = nullptr;

    FullChain() {
        // The resource folder is generated next to bin/ in the build directory.
        headless::prepare(
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string(), 1);
        headless::startLevel(kLevel);
        manager = LevelManager::sharedLevelManager();
        manager->unscheduleAllSelectors();
        chain = manager->chains.front().get();
        if (chain->curvePoints->size() < 1000)
            return; // the level's track is not there
        manager->remainingBalls = 0;
        manager->functionBallTimer = 1e9f;
        const int fits = (static_cast<int>(chain->curvePoints->size()) - 200) / LevelManager::kBallSpacing;
        for (int i = 0; i < std::min(manager->totalBalls(), fits); ++i) {
            Ball* ball = i == 0 ? chain->rearmostBall() : Ball::create();
            if (i > 0) {
                manager->gameLayer->addChild(ball, LevelManager::kBallZOrder);
                chain->AppendNode(ball);
            }
            balls.push_back(ball);
        }
        manager->attachTailMarker(chain);
        inserting = Ball::create();
        manager->gameLayer->addChild(inserting, LevelManager::kBallZOrder);
        manager->pushPairs.push_back({inserting, balls[balls.size() / 2]});
        lay();
    }
    ~FullChain() { headless::tearDown(); }

    // Every ball back in contact from index 1 on, and the inserting ball 20 indices behind
    // the middle ball, so the push-ahead step has to move the front half.
    void lay() {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->setCurrentPositionInCurve(1 + static_cast<int>(i) * LevelManager::kBallSpacing);
        }
        chain->tailMarker()->setCurveIndex(-1);
    }
    void aimInsertion() {
        Ball* middle = balls[balls.size() / 2];
        inserting->setPosition((*chain->curvePoints)[middle->curveIndex() - 20].position);
    }
};

void BM_ChainTickOnAFullChain(benchmark::State& state) {
    FullChain level;
    if (level.balls.empty()) {
        state.SkipWithError("level 70 has no track yet");
        return;
    }
    int ticks = 0;
    for (auto _ : state) {
        level.aimInsertion();
        level.manager->moveBallNormalUpdate(kTick);
        level.manager->checkPushCollisionUpdate(kTick);
        if (++ticks == 10) {
            state.PauseTiming();
            level.lay();
            ticks = 0;
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = static_cast<double>(level.balls.size());
}
BENCHMARK(BM_ChainTickOnAFullChain);

} // namespace
