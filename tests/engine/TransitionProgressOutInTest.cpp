// The centre-out transition: when each scene's hooks run, touches dropped while it runs,
// the revealed rectangle as it grows, and pushing and popping scenes through it.
#include "engine/TransitionProgressOutIn.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/LayerColor.h"
#include "engine/backend/HeadlessBackend.h"

namespace {

using engine::Rect;
using engine::Scene;
using engine::TransitionProgressOutIn;

// A layer that logs its hooks and claims every touch.
struct HookLayer : engine::Layer {
    // The name goes in front of every line, which tells the two scenes' layers apart in one shared
    // log.
    static HookLayer* create(const std::string& name, enginetest::EventLog* log) {
        auto* layer = new HookLayer();
        layer->name = name;
        layer->log = log;
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        return true;
    }
    // In each hook the base class runs first and the line is added afterwards.
    void onEnter() override {
        Layer::onEnter();
        log->add(name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log->add(name + " enterDone");
    }
    void onExitTransitionDidStart() override {
        Layer::onExitTransitionDidStart();
        log->add(name + " exitStart");
    }
    void onExit() override {
        Layer::onExit();
        log->add(name + " exit");
    }
    bool onTouchBegan(engine::Touch*) override {
        log->add(name + " touch");
        return true;
    }
    std::string name;
    enginetest::EventLog* log = nullptr;
};

class TransitionProgressOutInTest : public enginetest::CoreFixture {
  protected:
    Scene* scene(const std::string& name) {
        Scene* s = Scene::create();
        s->addChild(HookLayer::create(name, &log));
        return s;
    }
    // A press and release in the middle of the 1280 × 720 area. The dispatcher is called directly,
    // so the result is in the log without a step, and only the press adds a line.
    void tap() {
        director()->getTouchDispatcher()->touchBegan(0, {640, 360});
        director()->getTouchDispatcher()->touchEnded(0, {640, 360});
    }
    enginetest::EventLog log;
};

TEST_F(TransitionProgressOutInTest, HooksRunAtStartAndEndAndTouchesWaitForTheEnd) {
    director()->runWithScene(scene("A"));
    // Drops the lines from A's own start, so the next comparison holds the transition's hooks
    // alone.
    log.take();
    auto* transition = TransitionProgressOutIn::create(0.5f, scene("B"));
    director()->replaceScene(transition);
    step();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"A exitStart", "B enter"}));
    EXPECT_TRUE(director()->isInTransition());

    // Its clock starts in the step that starts it: 0.5 s is 30 steps, that one included.
    EXPECT_NEAR(transition->getProgress(), 1 / 30.0f, 1e-4f);
    // Steps 2 to 29, each with a tap before it that must be dropped. The transition is read only
    // in this range, while it is still the running scene; step 30 ends it.
    for (int i = 2; i < 30; ++i) {
        tap();
        step();
        EXPECT_NEAR(transition->getProgress(), i / 30.0f, 1e-4f) << "step " << i;
    }
    EXPECT_TRUE(log.take().empty()); // no hook and no touch in between
    step();
    // The old scene leaves before the new one is told that the transition is done.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"A exit", "B enterDone"}));
    EXPECT_FALSE(director()->isInTransition());
    tap();
    EXPECT_EQ(log.take(), std::vector<std::string>{"B touch"});
}

TEST_F(TransitionProgressOutInTest, RevealGrowsFromTheCentre) {
    // The rectangle is the full size times the progress, centred on (640, 360). At 0.5 it is 640 ×
    // 360 with its corner at 640 - 320 = 320 and 360 - 180 = 180. A progress of 2 is held at the
    // full area.
    struct Case {
        float progress;
        Rect rect;
    } cases[] = {
        {0, {640, 360, 0, 0}}, {0.5f, {320, 180, 640, 360}}, {1, {0, 0, 1280, 720}}, {2, {0, 0, 1280, 720}}};
    for (const Case& c : cases)
        EXPECT_EQ(TransitionProgressOutIn::revealedRect(c.progress), c.rect) << c.progress;

    auto backend = engine::HeadlessBackend::create({});
    ASSERT_NE(backend, nullptr);
    Scene* red = Scene::create();
    red->addChild(engine::LayerColor::create({255, 0, 0, 255}));
    Scene* blue = Scene::create();
    blue->addChild(engine::LayerColor::create({0, 0, 255, 255}));
    director()->runWithScene(red);
    director()->replaceScene(TransitionProgressOutIn::create(0.5f, blue));
    // Progress is 15 / 30 = 0.5, so the new scene shows for x from 320 to 960 and y from 180 to
    // 540. The points at x = 200 and y = 100 each lie outside in one direction only, so a reveal
    // that grew along a single axis would fail.
    step(15); // half way
    backend->renderFrame();
    EXPECT_EQ(backend->pixelAt(640, 360).b, 255); // the middle shows the new scene
    EXPECT_EQ(backend->pixelAt(200, 360).r, 255); // the edges still the old one
    EXPECT_EQ(backend->pixelAt(640, 100).r, 255);
}

TEST_F(TransitionProgressOutInTest, PushAndPopThroughTransitions) {
    Scene* below = scene("A");
    director()->runWithScene(below);
    log.take();
    director()->pushScene(TransitionProgressOutIn::create(0.5f, scene("B")));
    step(30);
    // The hooks come in the same order as for a replacement: A exits although it stays on the
    // stack, which is why the count is 2.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"A exitStart", "B enter", "A exit", "B enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // Popping through a transition: pop, then show the scene below through one.
    director()->popScene();
    // No step runs between the pop and this call, and A must enter just once, through the
    // transition and not also from the pop.
    director()->replaceScene(TransitionProgressOutIn::create(0.5f, below));
    step(30);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"B exitStart", "A enter", "B exit", "A enterDone"}));
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // The finished transition has given way to the scene itself, the same object as at the start.
    EXPECT_EQ(director()->getRunningScene(), below);
    // A has exited and entered again by now, and it must take touches as before.
    tap();
    EXPECT_EQ(log.take(), std::vector<std::string>{"A touch"});
}

} // namespace
