// Touch and key dispatch: priority order, swallowing, equal priorities, standard handlers,
// changes during a dispatch, layers registering while they run, back and menu keys.
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"
#include "engine/TransitionFade.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;
using Events = std::vector<std::string>;

// Runs touches and keys through the dispatchers and compares the order in which handlers write to
// a shared log. The first half drives a bare TouchDispatcher with plain delegates, while the
// second goes through the director with layers in a running scene, where entering and leaving the
// scene decides who is registered. A handler logs before it runs its callback or returns its
// claim, so changes made in the middle of a dispatch show up in what is logged after it. Taking
// the log also empties it, so each expectation covers just the events since the previous one.
struct Recorder : TouchDelegate {
    std::string name;
    EventLog* log = nullptr;
    bool claims = true;
    // Runs inside the dispatch, after the log entry and before the claim is returned, so a test
    // can change the handlers midway.
    std::function<void()> whenBegan;

    bool onTouchBegan(Touch*) override {
        log->add(name + ":began");
        if (whenBegan)
            whenBegan();
        return claims;
    }
    void onTouchMoved(Touch*) override { log->add(name + ":moved"); }
    void onTouchEnded(Touch*) override { log->add(name + ":ended"); }
    void onTouchCancelled(Touch*) override { log->add(name + ":cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log->add(name + ":all-began"); }
    void onTouchesMoved(const std::vector<Touch*>&) override { log->add(name + ":all-moved"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log->add(name + ":all-ended"); }
};

// For a standard handler swallows and claims have no effect: it is registered with its priority
// alone.
struct HandlerSpec {
    std::string name;
    int priority;
    bool targeted;
    bool swallows;
    bool claims;
};

struct DispatchCase {
    const char* name;
    std::vector<HandlerSpec> handlers; // in order of registration
    // The log is taken once after the began event and once after the move and the end together.
    Events began, movedAndEnded;
};

class TouchOrder : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(TouchOrder, AskedInPriorityOrderAndClaimersFollowTheTouch) {
    const DispatchCase& c = GetParam();
    TouchDispatcher dispatcher;
    EventLog log;
    // The dispatcher is given raw pointers, so each recorder has its own allocation and keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (const HandlerSpec& h : c.handlers) {
        auto r = std::make_unique<Recorder>();
        r->name = h.name, r->log = &log, r->claims = h.claims;
        if (h.targeted)
            dispatcher.addTargetedDelegate(r.get(), h.priority, h.swallows);
        else
            dispatcher.addStandardDelegate(r.get(), h.priority);
        recorders.push_back(std::move(r));
    }
    dispatcher.touchBegan(1, {5, 5});
    EXPECT_EQ(log.take(), c.began);
    dispatcher.touchMoved(1, {6, 6});
    dispatcher.touchEnded(1, {7, 7});
    EXPECT_EQ(log.take(), c.movedAndEnded);
}

// In the first case B is asked first at -10 and claims without swallowing, so the touch goes on. C
// and A share priority 0 and the later one, C, goes first but declines; A then claims and
// swallows, so S hears nothing. Moves and ends go to B and A in that same order. The lambda at the
// end turns each case's name into the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOrder,
    ::testing::Values(DispatchCase{"priorityThenSwallow",
                                   {{"A", 0, true, true, true},
                                    {"B", -10, true, false, true},
                                    {"C", 0, true, true, false},
                                    {"S", 0, false, false, false}},
                                   {"B:began", "C:began", "A:began"},
                                   {"B:moved", "A:moved", "B:ended", "A:ended"}},
                      DispatchCase{"equalPrioritiesLaterFirst",
                                   {{"A", 5, true, true, true}, {"B", 5, true, true, true}},
                                   {"B:began"},
                                   {"B:moved", "B:ended"}},
                      DispatchCase{"unclaimedReachesStandard",
                                   {{"A", 0, true, true, false}, {"S", 0, false, false, false}},
                                   {"A:began", "S:all-began"},
                                   {"S:all-moved", "S:all-ended"}},
                      DispatchCase{"nonSwallowingClaimerSharesWithStandard",
                                   {{"S", 0, false, false, false}, {"A", 0, true, false, true}},
                                   {"A:began", "S:all-began"},
                                   {"A:moved", "S:all-moved", "A:ended", "S:all-ended"}},
                      DispatchCase{"menuAboveDialogAboveLayer",
                                   {{"layer", 0, true, true, true},
                                    {"menu", -128, true, true, true},
                                    {"dialog", -129, true, true, false},
                                    {"dialogMenu", -130, true, true, true}},
                                   {"dialogMenu:began"},
                                   {"dialogMenu:moved", "dialogMenu:ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchDispatch, HandlersAddedOrRemovedDuringADispatchWaitForTheNextOne) {
    TouchDispatcher dispatcher;
    EventLog log;
    Recorder first, second, late;
    first.name = "first", second.name = "second", late.name = "late";
    first.log = second.log = late.log = &log;
    // Nobody claims, so nothing is swallowed and a handler missing from the log is missing because
    // of the change to the list.
    first.claims = second.claims = late.claims = false;
    // The two changes act differently on the running dispatch. second is next in line at priority
    // 1, yet once removed it is not asked any more; late is added at -100, ahead of first, but has
    // to wait for the next touch.
    first.whenBegan = [&] {
        dispatcher.removeDelegate(&second);
        dispatcher.addTargetedDelegate(&late, -100, true);
    };
    dispatcher.addTargetedDelegate(&second, 1, true);
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.touchBegan(1, {});
    EXPECT_EQ(log.take(), (Events{"first:began"}));
    // Otherwise the second touch would remove and add the handlers again.
    first.whenBegan = nullptr;
    // A new id is needed because touch 1 never ended, and a began for an id that is already down
    // is ignored.
    dispatcher.touchBegan(2, {});
    EXPECT_EQ(log.take(), (Events{"late:began", "first:began"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&second));
}

TEST(TouchDispatch, LocationsAndOddSequences) {
    TouchDispatcher dispatcher;
    struct Tracker : TouchDelegate {
        Vec2 start, previous, location;
        int moves = 0;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override {
            ++moves;
            start = t->getStartLocation(), previous = t->getPreviousLocation(), location = t->getLocation();
        }
    } tracker;
    dispatcher.addTargetedDelegate(&tracker, 0, true);
    dispatcher.touchMoved(9, {1, 1}); // unknown id: ignored
    dispatcher.touchBegan(1, {10, 20});
    dispatcher.touchBegan(1, {99, 99}); // already down: ignored
    dispatcher.touchMoved(1, {15, 25});
    dispatcher.touchMoved(1, {18, 30});
    // Only the two moves of touch 1 count. The start stays at (10, 20) despite the second began at
    // (99, 99), and the previous location is that of the first move.
    EXPECT_EQ(tracker.moves, 2);
    EXPECT_EQ(tracker.start, Vec2(10, 20));
    EXPECT_EQ(tracker.previous, Vec2(15, 25));
    EXPECT_EQ(tracker.location, Vec2(18, 30));

    // While dispatch is off, events are dropped; the touch that was down ends quietly.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchEnded(1, {18, 30});
    dispatcher.touchBegan(2, {0, 0});
    dispatcher.setDispatchEvents(true);
    // Touch 2 began while dispatch was off, so it is unknown, and touch 1 was forgotten when it
    // ended. Had that end been ignored altogether, the move of touch 1 would raise the count to 3.
    dispatcher.touchMoved(2, {1, 1});
    dispatcher.touchMoved(1, {1, 1});
    EXPECT_EQ(tracker.moves, 2);
}

// ---- layers -----------------------------------------------------------------------------

class TouchLayer : public Layer {
  public:
    static TouchLayer* create(const std::string& name, EventLog* log) {
        auto* l = new TouchLayer();
        l->name = name;
        l->log = log;
        return autoreleased(l, l->init());
    }
    bool onTouchBegan(Touch*) override {
        log->add(name);
        if (removeOnTouch)
            removeFromParent();
        // This reads a member after the layer may have left its parent, so the layer has to stay
        // alive until the call returns.
        return claims;
    }
    void keyBackClicked() override {
        log->add(name + ":back");
        // Called after logging, while the key is still being dispatched, so it can change which
        // layers are left to hear it.
        if (onBack)
            onBack();
    }
    void keyMenuClicked() override { log->add(name + ":menu"); }

    std::string name;
    EventLog* log = nullptr;
    bool claims = false;
    bool removeOnTouch = false;
    std::function<void()> onBack;
};

class Layers : public CoreFixture {
  protected:
    // Enabling touch here, before the layer is in a running scene, does not yet make it receive
    // touches.
    TouchLayer* layer(const std::string& name, bool touch = true) {
        TouchLayer* l = TouchLayer::create(name, &log);
        l->setTouchEnabled(touch);
        return l;
    }
    void tap() {
        // The counter lives across tests, so each tap is a new touch and is not dropped as one
        // already down.
        static int id = 0;
        director()->getTouchDispatcher()->touchBegan(++id, {1, 1});
        director()->getTouchDispatcher()->touchEnded(id, {1, 1});
    }
    bool back() { return director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Back); }
    EventLog log;
};

TEST_F(Layers, RegisteredWhileRunningChildrenAskedBeforeTheirParent) {
    TouchLayer* parent = layer("parent");
    parent->addChild(layer("child"));
    tap();
    EXPECT_TRUE(log.take().empty()); // not running yet

    Scene* scene = runScene();
    scene->addChild(parent);
    tap();
    // Neither layer claims, so both are asked. At equal priority the later registration goes
    // first, which puts the child ahead of its parent.
    EXPECT_EQ(log.take(), (Events{"child", "parent"}));

    // Changing the priority of a layer that is already running takes effect with the next touch.
    parent->setTouchPriority(-1);
    tap();
    EXPECT_EQ(log.take(), (Events{"parent", "child"}));

    // Keeps the layer alive after its removal, so the silence that follows comes from leaving the
    // scene and not from being destroyed.
    RefPtr<TouchLayer> keep = parent;
    parent->removeFromParent();
    tap();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(Layers, SubclassesChooseTheirOwnRegistration) {
    struct Dialog : TouchLayer {
        void registerWithTouchDispatcher() override {
            Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -129, true);
        }
    };
    Scene* scene = runScene();
    TouchLayer* below = layer("below");
    // One step less urgent than the dialog's -129. This layer would be asked next, so its absence
    // from the log shows that the dialog swallowed the touch.
    below->setTouchPriority(-128);
    scene->addChild(below);
    // Built by hand, since the inherited create() would make a plain TouchLayer without the
    // override.
    auto* dialog = new Dialog();
    dialog->init();
    dialog->autorelease();
    dialog->name = "dialog", dialog->log = &log, dialog->claims = true;
    dialog->setTouchEnabled(true);
    scene->addChild(dialog);
    tap();
    EXPECT_EQ(log.take(), (Events{"dialog"})); // asked first, and it swallows
}

TEST_F(Layers, ALayerMayRemoveItselfWhileHandlingATouch) {
    Scene* scene = runScene();
    TouchLayer* l = layer("gone");
    l->removeOnTouch = true;
    scene->addChild(l);
    // Without this the pool's reference would keep the layer alive through the touch, and the test
    // would not cover a layer that gives up its last owner while handling it.
    AutoreleasePool::instance().drain(); // only the scene holds it
    tap();
    EXPECT_EQ(log.take(), (Events{"gone"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(Layers, KeysReachEveryKeyEnabledLayerOfTheRunningScene) {
    Scene* covered = runScene();
    TouchLayer* under = layer("under", false);
    under->setKeypadEnabled(true);
    covered->addChild(under);

    Scene* top = Scene::create();
    TouchLayer* first = layer("first", false);
    TouchLayer* second = layer("second", false);
    TouchLayer* deaf = layer("deaf", false);
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    top->addChild(first);
    top->addChild(deaf);
    top->addChild(second);
    director()->pushScene(top);
    step();

    EXPECT_TRUE(back());
    // Keys are not claimed or swallowed: both enabled layers hear the same press, in the order
    // they were added. deaf never enabled the keypad, and under belongs to the covered scene.
    EXPECT_EQ(log.take(), (Events{"first:back", "second:back"}));
    director()->getKeypadDispatcher()->dispatchKey(KeypadKey::Menu);
    EXPECT_EQ(log.take(), (Events{"first:menu", "second:menu"}));

    // second is switched off while the key is on its way and is skipped in that same dispatch.
    first->onBack = [&] { second->setKeypadEnabled(false); };
    back();
    EXPECT_EQ(log.take(), (Events{"first:back"}));

    director()->popScene();
    step();
    back();
    // under hears keys again once its scene is back on top, without being enabled a second time.
    EXPECT_EQ(log.take(), (Events{"under:back"}));
}

TEST_F(Layers, NoInputDuringATransition) {
    runScene();
    Scene* next = Scene::create();
    TouchLayer* l = layer("next");
    l->setKeypadEnabled(true);
    next->addChild(l);
    director()->replaceScene(TransitionFade::create(0.5f, next));
    step();
    tap();
    EXPECT_FALSE(back());
    EXPECT_TRUE(log.take().empty());
    // With the step above this makes 30 steps, which cover the 0.5 s of the fade at 60 steps a
    // second. The same layer then receives both touch and key.
    step(29);
    tap();
    EXPECT_TRUE(back());
    EXPECT_EQ(log.take(), (Events{"next", "next:back"}));
}

} // namespace
