// Shared set-up for the engine core tests: a fresh director and notification centre per
// test, 1/60 s steps, and small helpers to build a running scene and step it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

namespace enginetest {

class CoreFixture : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        engine::Director::purge();
        engine::NotificationCenter::purge();
        engine::AutoreleasePool::instance().drain();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int n = 1) { director()->step(n); }

    // A scene that runs at once.
    static engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }
};

// Collects what happened, in order, for assertions on sequences of events.
struct EventLog {
    std::vector<std::string> events;
    void add(const std::string& e) { events.push_back(e); }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

} // namespace enginetest
