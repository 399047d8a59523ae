// A headless game for tests: the offscreen backend, the generated resource folder with its
// atlases, an in-memory settings store, a fixed random seed, and helpers that build a level's
// game screen and hold its level manager still so ticks can be driven by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RunScript.h"

namespace gametest {

constexpr float kTick = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::purge();
        backend = engine::HeadlessBackend::create();
        ASSERT_NE(backend, nullptr);
        headless::prepare(FEN_TEST_RESOURCE_ROOT, 7);
    }

    void TearDown() override { headless::tearDown(); }

    // Runs the game screen of `level`; the level manager's timers keep running.
    GameLayer* startLevel(int level) {
        layer = headless::startLevel(level);
        return layer;
    }

    // Runs the game screen of `level` with every timer of the level manager stopped, so a
    // test calls the ticks itself.
    LevelManager* holdLevel(int level) {
        startLevel(level);
        manager()->unscheduleAllSelectors();
        return manager();
    }

    // Runs a scenario script on this backend; a script the runner refuses fails the test.
    void run(const std::string& script) { headless::runScript(*backend, script); }

    LevelManager* manager() { return LevelManager::sharedLevelManager(); }
    DLinkList* chain(int i = 0) { return manager()->chains[i].get(); }
    engine::HeadlessAudio& audio() { return *engine::HeadlessAudio::current(); }

    // The chain's balls' indices, rear to front.
    static std::vector<int> indices(const DLinkList* chain) {
        std::vector<int> result;
        for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
            result.push_back(n->ball->curveIndex());
        return result;
    }

    // Children of the game layer showing the sprite frame `frame`.
    int spritesShowing(const std::string& frame) {
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        int n = 0;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && dynamic_cast<Ball*>(child) == nullptr && wanted != nullptr &&
                sprite->isFrameDisplayed(wanted))
                ++n;
        }
        return n;
    }

    // Replaces the chain's balls with fresh ones at `at` (rear to front), on the game layer.
    void layChain(DLinkList* chain, const std::vector<int>& at) {
        for (MyNode* n = chain->head->next; n != nullptr; n = n->next)
            n->ball->removeFromParent();
        chain->EmptyDLinkList();
        for (int index : at) {
            Ball* ball = Ball::create();
            layer->addChild(ball, LevelManager::kBallZOrder);
            chain->AppendNode(ball);
            ball->setCurrentPositionInCurve(index);
        }
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    GameLayer* layer = nullptr;
};

} // namespace gametest
