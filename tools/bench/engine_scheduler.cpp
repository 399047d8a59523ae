// One fixed step of the engine with 1,000 interval timers and 1,000 running actions on
// 1,000 nodes of a running scene: the scheduler's and action manager's own cost per step.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

constexpr int kNodes = 1000;

// Timers at a spread of intervals (every step, every other step, ...) so that some fire
// and some only accumulate, as in a level.
void populate(Scene* scene, float* sink) {
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule([sink](float dt) { *sink += dt; }, "tick", static_cast<float>(i % 4) / 60.0f);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.25f, 90), MoveBy::create(0.5f, {-10, 0}))));
    }
}

void BM_SchedulerStep(benchmark::State& state) {
    Director::purge();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    float sink = 0;
    populate(scene, &sink);
    director->step(); // settle: the pool drained, every action started
    for (auto _ : state)
        director->step();
    benchmark::DoNotOptimize(sink);
    state.counters["timers"] = static_cast<double>(director->getScheduler()->timerCount());
    state.counters["actions"] = static_cast<double>(director->getActionManager()->numberOfRunningActions());
    Director::purge();
}
BENCHMARK(BM_SchedulerStep)->Unit(benchmark::kMicrosecond);

} // namespace
