// A headless game for framework tests: a fresh store, the headless backend and one running
// scene to which a test adds its nodes.
#pragma once

#include "StoreFixture.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"

class HeadlessSceneTest : public FreshStoreTest {
  protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        engine::Director::purge();
        backend = engine::HeadlessBackend::create();
        ASSERT_TRUE(backend);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        engine::Director::purge();
        engine::NotificationCenter::purge();
        engine::AutoreleasePool::instance().drain();
        backend.reset();
        FreshStoreTest::TearDown();
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::Scene* scene = nullptr; // held by the director
};
