// A headless run of the real screens: the generated content loaded as loading loads it, a
// fresh in-memory store, a host that records the bridge's calls, and helpers that find
// buttons by their picture, tap them and step until a screen is running.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "chain/LevelManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TransitionScene.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/LayerLoading.h"
#include "screens/WelcomeLayer.h"
#include "tests/framework/RecordingHost.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RunScript.h"

namespace screentest {

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override { start({1280, 720}); }

    // Starts afresh on a frame of `frameSize` pixels (a fresh install unless told otherwise).
    void start(engine::Size frameSize) {
        resetGame();
        backend = engine::HeadlessBackend::create(engine::BackendOptions{frameSize});
        ASSERT_NE(backend, nullptr);
        headless::prepare(FEN_TEST_RESOURCE_ROOT, 7);
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        recording->boolAnswers["themeContentReady"] = true; // every theme's pictures at hand
        oxakit::OxaBridge::setHost(std::move(recording));
        // What loading loads, for tests that build a later screen directly.
        LayerLoading::preloadGameData();
    }

    void TearDown() override { resetGame(); }

    void resetGame() {
        headless::tearDown();
        host = nullptr;
        backend.reset();
    }

    // Runs a scenario script on this backend; a script the runner refuses fails the test.
    void run(const std::string& script) { headless::runScript(*backend, script); }

    // The launch's first scene, stepped until the title screen runs.
    void launchToTitle() {
        engine::Director::getInstance()->runWithScene(LayerLoading::scene());
        ASSERT_TRUE(stepUntil<WelcomeLayer>());
    }

    // Runs `scene` at once, in place of the one running.
    void runScreen(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
            backend->step();
        }
    }

    // The layer of type T in the running scene (not during a transition), or nullptr.
    template <class T> T* screen() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr)
            return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }

    // Steps until a T runs (at most `limit` steps); the steps taken, or -1.
    template <class T> int stepUntil(int limit = 600) {
        for (int steps = 0; steps <= limit; ++steps) {
            if (screen<T>() != nullptr && !engine::Director::getInstance()->isInTransition())
                return steps;
            backend->step();
        }
        return -1;
    }

    // The transition running now, if it is a TransitionKind.
    template <class TransitionKind> TransitionKind* transition() const {
        return dynamic_cast<TransitionKind*>(engine::Director::getInstance()->getRunningScene());
    }

    // The first menu item (depth first) whose normal picture is the sprite frame `frame`.
    static engine::MenuItemSprite* findButton(engine::Node* root, const std::string& frame) {
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        if (root == nullptr || wanted == nullptr)
            return nullptr;
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(root)) {
            if (auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
                picture != nullptr && picture->isFrameDisplayed(wanted))
                return item;
        }
        for (engine::Node* child : root->getChildren()) {
            if (engine::MenuItemSprite* found = findButton(child, frame))
                return found;
        }
        return nullptr;
    }
    engine::MenuItemSprite* button(const std::string& frame) const {
        return findButton(engine::Director::getInstance()->getRunningScene(), frame);
    }

    static bool shows(const engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }

    // The middle of a node in design coordinates.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    // Taps the button with picture `frame`; false when the running scene has none.
    bool tapButton(const std::string& frame) {
        engine::MenuItemSprite* item = button(frame);
        if (item == nullptr)
            return false;
        backend->tap(centreOf(item));
        return true;
    }

    void drag(engine::Vec2 from, engine::Vec2 to) {
        backend->touchBegan(from);
        backend->step();
        backend->touchMoved(to);
        backend->step();
        backend->touchEnded(to);
    }

    int callsOf(engine::AudioOp op, const std::string& file) const {
        int n = 0;
        for (const engine::AudioCall& call : engine::HeadlessAudio::current()->callsOf(op))
            n += call.file == file;
        return n;
    }
    int clicks() const { return callsOf(engine::AudioOp::PlayEffect, "sound/click.mp3"); }

    oxakit::OxaUserDefaultManager* settings() const {
        return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    }
    oxakit::OxaIAPHelper* helper() const { return oxakit::OxaIAPHelper::sharedOxaIAPHelper(); }

    std::unique_ptr<engine::HeadlessBackend> backend;
    RecordingHost* host = nullptr; // owned by the bridge
};

} // namespace screentest
