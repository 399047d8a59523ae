// The director: cover fit geometry, the scene stack's hook order, the fade transition's
// timing with input blocked, ending, stopping the loop, and the pool drained per step.
#include "engine/Director.h"
#include "engine/backend/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/TransitionFade.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;

// Drives the director one step at a time and checks what it does to scenes, touches, timers and
// pooled objects. Probe scenes write their lifecycle hooks and draws into a shared event log,
// which the tests empty between phases so that each comparison covers one phase. Scene changes
// asked for while a scene runs are only requests: a step has to follow before hooks appear in the
// log. Fades are followed by counting steps of 1/60 s.
class ProbeScene : public Scene {
  public:
    static ProbeScene* create(const std::string& name, EventLog* log) {
        auto* s = new ProbeScene();
        s->name_ = name;
        s->log_ = log;
        return autoreleased(s, s->init());
    }
    void draw(Renderer&, const AffineTransform&) override { log_->add("draw " + name_); }
    // The hooks log before they call the base class, so whatever the base call sets off comes
    // later in the log.
    void onEnter() override { log_->add(name_ + ":enter"), Scene::onEnter(); }
    void onEnterTransitionDidFinish() override {
        log_->add(name_ + ":finish"), Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->add(name_ + ":exitStart"), Scene::onExitTransitionDidStart();
    }
    void onExit() override { log_->add(name_ + ":exit"), Scene::onExit(); }
    void cleanup() override { log_->add(name_ + ":cleanup"), Scene::cleanup(); }

  private:
    std::string name_;
    EventLog* log_ = nullptr;
};

using Events = std::vector<std::string>;

// ---- fit --------------------------------------------------------------------------------

struct FitCase {
    Size frame;
    // Frame pixels per design unit, the smaller of width / 1280 and height / 720. A 1024x768 frame
    // gives min(0.8, 1.067) = 0.8.
    float scale;
    // The frame size divided by the scale: 1024 / 0.8 = 1280 and 768 / 0.8 = 960.
    Size visible;
    // Bottom left of the visible area, which is centred on the design area: (720 - 960) / 2 =
    // -120. It is zero or negative, since the visible area is at least as large as the design
    // area.
    Vec2 origin;
};

class Fit : public CoreFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fit, ScaleVisibleAreaAndConversions) {
    const FitCase& c = GetParam();
    director()->setFrameSize(c.frame);
    EXPECT_NEAR(director()->getFitScale(), c.scale, 1e-4);
    EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-3);
    EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-3);
    // The design size stays the same whatever the frame is; only the visible area grows around it.
    EXPECT_EQ(director()->getWinSize(), Size(1280, 720));
    EXPECT_EQ(director()->getVisibleDesignRect(), Rect(0, 0, 1280, 720)) << "the whole design area shows";

    // The frame's top left pixel is the visible area's top left; round trip through pixels.
    Vec2 topLeft = director()->convertFrameToDesign({0, 0});
    EXPECT_NEAR(topLeft.x, c.origin.x, 1e-3);
    // Frame y runs down and design y runs up, so the top edge is origin plus height: for 1024x768,
    // -120 + 960 = 840.
    EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-3);
    // The design centre must land on the frame's centre and come back, for 1024x768 through pixel
    // (512, 384).
    Vec2 pixel = director()->designToFrameTransform().apply(Vec2{640, 360});
    Vec2 back = director()->convertFrameToDesign(pixel);
    EXPECT_NEAR(back.x, 640, 1e-3);
    EXPECT_NEAR(back.y, 360, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, Fit,
                         ::testing::Values(FitCase{{1280, 720}, 1, {1280, 720}, {0, 0}},
                                           FitCase{{1920, 1080}, 1.5f, {1280, 720}, {0, 0}},
                                           FitCase{{1024, 768}, 0.8f, {1280, 960}, {0, -120}},
                                           FitCase{{2560, 1080}, 1.5f, {1706.667f, 720}, {-213.333f, 0}},
                                           FitCase{{720, 1280}, 0.5625f, {1280, 2275.556f}, {0, -777.778f}}));

TEST_F(CoreFixture, BadFrameSizeKeepsThePreviousOne) {
    testing::internal::CaptureStderr();
    director()->setFrameSize({0, 600});
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(director()->getFrameSize(), Size(1280, 720));
}

// ---- scene stack ------------------------------------------------------------------------

class Scenes : public CoreFixture {
  protected:
    // The scene is autoreleased, so it has to reach the director before the pool drains at the end
    // of a step.
    ProbeScene* scene(const std::string& name) { return ProbeScene::create(name, &log); }
    EventLog log;
};

TEST_F(Scenes, StackHooksInOrder) {
    director()->runWithScene(scene("A"));
    EXPECT_EQ(log.take(), (Events{"A:enter", "A:finish"})); // at once: nothing ran before

    director()->pushScene(scene("B"));
    EXPECT_TRUE(log.take().empty()); // waits for the next step
    step();
    EXPECT_EQ(log.take(), (Events{"A:exitStart", "A:exit", "B:enter", "B:finish"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // The popped scene is cleaned up because it will not return, whereas A above was only covered
    // by B and got no cleanup.
    director()->popScene();
    step();
    EXPECT_EQ(log.take(), (Events{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:finish"}));

    director()->replaceScene(scene("C"));
    step();
    EXPECT_EQ(log.take(), (Events{"A:exitStart", "A:exit", "A:cleanup", "C:enter", "C:finish"}));
    EXPECT_EQ(director()->getSceneCount(), 1u);

    director()->popScene(); // the last scene: the director ends
    step();
    EXPECT_EQ(log.take(), (Events{"C:exitStart", "C:exit", "C:cleanup"}));
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(Scenes, ReplacingFromATimerSwitchesAtTheEndOfThatStep) {
    Scene* a = scene("A");
    director()->runWithScene(a);
    Scene* b = scene("B");
    int bTicks = 0;
    // Scheduled before b runs, so the timer has to wait until b has become the running scene.
    b->schedule([&](float) { ++bTicks; }, "tick");
    // A delay of 0 fires in the very next step, in the middle of the scheduler's work, when
    // switching scenes at once would pull a away under its own timer.
    a->scheduleOnce([&](float) { director()->replaceScene(b); }, "go", 0);
    log.take();
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(bTicks, 0); // its timers start with the next step
    step();
    EXPECT_EQ(bTicks, 1);
}

TEST_F(Scenes, PopToRootCleansUpTheScenesInBetween) {
    director()->runWithScene(scene("A"));
    director()->pushScene(scene("B"));
    step();
    director()->pushScene(scene("C"));
    step();
    log.take();
    director()->popToRootScene();
    step();
    // B already had its exit hooks when C covered it, so it only needs cleanup. C is still running
    // and goes through the full exit before A enters again.
    EXPECT_EQ(log.take(), (Events{"B:cleanup", "C:exitStart", "C:exit", "C:cleanup", "A:enter", "A:finish"}));
}

// ---- transitions ------------------------------------------------------------------------

class TouchProbe : public Layer {
  public:
    static TouchProbe* create(int* began) {
        auto* l = new TouchProbe();
        l->began_ = began;
        return autoreleased(l, l->init());
    }
    // Returning true claims the touch; the counter is shared with the test, so it shows whether a
    // tap arrived at all.
    bool onTouchBegan(Touch*) override { return ++*began_, true; }

  private:
    int* began_ = nullptr;
};

class Transitions : public Scenes {
  protected:
    void SetUp() override {
        Scenes::SetUp();
        // 32x18 has the 16:9 shape of the design area, and is small because the tests look at draw
        // events, not pixels.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 18, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SdlRenderer::createSoftware(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go before the surface is freed.
        renderer.reset();
        SDL_FreeSurface(surface);
        Scenes::TearDown();
    }
    // Which scenes the current frame draws.
    Events drawn() {
        // Drops the hooks logged so far, so that the result holds draw events alone.
        log.take();
        director()->drawScene(*renderer);
        return log.take();
    }
    // Taps once and says whether a touch handler got it.
    bool tapReaches(int& began) {
        const int before = began;
        // Static, so each tap gets a new touch id; the end below uses the same id, and no touch
        // stays open for the next tap.
        static int id = 0;
        director()->getTouchDispatcher()->touchBegan(++id, {10, 10});
        director()->getTouchDispatcher()->touchEnded(id, {10, 10});
        return began > before;
    }

    SDL_Surface* surface = nullptr;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(Transitions, FadeRunsHooksAtStartAndEndAndBlocksTouches) {
    // Both layers count into this one variable, so a blocked tap means that neither the old nor
    // the new scene got it.
    int began = 0;
    ProbeScene* a = scene("A");
    TouchProbe* inA = TouchProbe::create(&began);
    inA->setTouchEnabled(true);
    a->addChild(inA);
    TouchProbe* inB = TouchProbe::create(&began);
    inB->setTouchEnabled(true);
    director()->runWithScene(a);
    EXPECT_TRUE(tapReaches(began));

    ProbeScene* b = scene("B");
    b->addChild(inB);
    log.take();
    director()->replaceScene(TransitionFade::create(1.0f, b));
    step();
    // A has only begun to leave: its exit and cleanup wait for the end of the fade, since it is
    // still drawn in the first half.
    EXPECT_EQ(log.take(), (Events{"A:exitStart", "B:enter"}));
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(tapReaches(began));
    EXPECT_EQ(drawn(), (Events{"draw A"})); // first half: the old scene under the darkening overlay

    // The step that started the fade counts too: 1 + 29 = 30 of 60 steps, exactly half of the
    // second.
    step(29);
    EXPECT_EQ(drawn(), (Events{"draw B"})); // half way: the new scene under the lightening overlay
    // Now 59 of 60 steps have run, the last moment at which no closing hook may appear and touches
    // are still blocked.
    step(29);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(tapReaches(began));

    step(); // the 60th step: one second
    EXPECT_EQ(log.take(), (Events{"A:exit", "A:cleanup", "B:finish"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(tapReaches(began));
    EXPECT_EQ(drawn(), (Events{"draw B"}));
}

TEST_F(Transitions, PushedThroughAFadeThenPoppedBack) {
    director()->runWithScene(scene("A"));
    director()->pushScene(TransitionFade::create(0.5f, scene("B")));
    // Half a second is 30 steps, so this one call runs the fade from start to end. A exits without
    // cleanup because it stays on the stack below B.
    step(30);
    EXPECT_EQ(log.take(), (Events{"A:enter", "A:finish", "A:exitStart", "B:enter", "A:exit", "B:finish"}));
    EXPECT_EQ(director()->getSceneCount(), 2u);
    director()->popScene();
    step();
    EXPECT_EQ(log.take(), (Events{"B:exitStart", "B:exit", "B:cleanup", "A:enter", "A:finish"}));
}

TEST_F(Transitions, ReplacedWhileRunningStillCompletesEveryHook) {
    director()->runWithScene(scene("A"));
    director()->replaceScene(TransitionFade::create(1.0f, scene("B")));
    // 10 of the fade's 60 steps, so both A and B are still in the middle of their hooks when C is
    // asked for.
    step(10);
    director()->replaceScene(scene("C"));
    step();
    // The fade is brought to its end first, with A leaving and B finishing its entry, and only
    // then does B exit for C. No scene is left with half of its hooks.
    EXPECT_EQ(log.take(), (Events{"A:enter", "A:finish", "A:exitStart", "B:enter", "A:exit", "A:cleanup",
                                  "B:finish", "B:exitStart", "B:exit", "B:cleanup", "C:enter", "C:finish"}));
    // The fade had switched touch dispatch off; cut short, it still has to switch it on again, or
    // C would get no input.
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
}

// ---- the loop ---------------------------------------------------------------------------

TEST_F(Scenes, EndExitsEverySceneAndStopsStepping) {
    director()->runWithScene(scene("A"));
    director()->pushScene(scene("B"));
    step();
    log.take();
    // Like a scene change, ending waits for the next step, so hasEnded is still false right after
    // the call.
    director()->end();
    EXPECT_FALSE(director()->hasEnded());
    step();
    // A exited when B was pushed, so it gets cleanup alone.
    EXPECT_EQ(log.take(), (Events{"B:exitStart", "B:exit", "B:cleanup", "A:cleanup"}));
    EXPECT_TRUE(director()->hasEnded());
    const auto frames = director()->getTotalFrames();
    step(3);
    EXPECT_EQ(director()->getTotalFrames(), frames);
}

TEST_F(Scenes, StoppedAnimationRunsNoStepsAndPauseRunsNoScheduler) {
    Scene* a = scene("A");
    director()->runWithScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    step(5);
    // A stopped loop does not count frames either, unlike a paused one.
    EXPECT_EQ(std::pair(ticks, director()->getTotalFrames()), std::pair(0, 0ull));
    director()->startAnimation();
    step(2);
    EXPECT_EQ(ticks, 2);
    director()->pause();
    step(2);
    EXPECT_EQ(ticks, 2);
    director()->resume();
    step();
    EXPECT_EQ(ticks, 3);
    // The two paused steps count as time although no timer ran: 2 + 2 + 1 = 5 steps. The five
    // steps while stopped do not.
    EXPECT_NEAR(director()->getTotalTime(), 5.0 / 60, 1e-9);
}

TEST_F(CoreFixture, AutoreleasedObjectsLiveUntilTheEndOfTheStep) {
    struct Tracked : Ref {
        // Points at a local of the test, which the destructor clears, so the flag can be read
        // after the object is gone.
        bool* alive;
        explicit Tracked(bool* a) : alive(a) { *alive = true; }
        ~Tracked() override { *alive = false; }
    };
    bool alive = false;
    runScene();
    (new Tracked(&alive))->autorelease();
    EXPECT_TRUE(alive);
    step();
    EXPECT_FALSE(alive);

    bool kept = false;
    // The holder takes a reference of its own, so when the step's drain drops the pool's reference
    // the object lives on.
    RefPtr<Tracked> holder = static_cast<Tracked*>((new Tracked(&kept))->autorelease());
    step();
    EXPECT_TRUE(kept);
    // This was the last reference, so the object is destroyed here, without waiting for another
    // step.
    holder = nullptr;
    EXPECT_FALSE(kept);
}

} // namespace
