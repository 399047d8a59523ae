// Scheduler timing: when interval timers fire and with what dt, updates by priority,
// pausing a target, and changes made from inside callbacks.
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoreFixture.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;

// Drives the scheduler with fixed steps and records which callbacks ran, in what order and with
// what dt. The first tests build a Scheduler of their own and call update by hand, so time passes
// only when a test says so. The NodeTimers tests go through nodes in a running scene, where the
// fixture's step moves everything on and a node's timers also depend on its being in the scene.
// Callbacks write into locals captured by reference, so these must outlive the last update.
constexpr float kStep60 = 1.0f / 60;
constexpr float kStep30 = 1.0f / 30;

// Has no behaviour of its own: the scheduler needs a target only as the identity that timers are
// grouped, paused and removed by.
struct Target : Ref {};

RefPtr<Target> makeTarget() {
    return RefPtr<Target>::adopt(new Target());
}

struct TimerCase {
    const char* name;
    float stepDt;
    float interval;
    // Counts the firings after the first one, so 2 means three firings and 0 means a single one.
    unsigned repeat;
    // Takes the place of the first interval and is not added to it. With a delay of 0.05 s and an
    // interval of 1/30 s the timer fires on step 3 and then two steps later, on step 5.
    float delay;
    int steps;
    std::vector<int> firingSteps; // 1-based
    // The time that really passed before the first firing, not the interval: with 0.025 s at 1/60
    // s steps it is two whole steps, about 0.033 s.
    float firstDt;
};

class TimerFiring : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresOnTheExpectedStepsWithTheAccumulatedTime) {
    const TimerCase& c = GetParam();
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    std::vector<int> fired;
    std::vector<float> dts;
    int current = 0;
    // The callback reads current by reference, so it records the number of the step that is
    // running when it fires.
    scheduler->schedule([&](float dt) { fired.push_back(current), dts.push_back(dt); }, target,
                        TimerKey::named("t"), c.interval, c.repeat, c.delay);
    for (current = 1; current <= c.steps; ++current)
        scheduler->update(c.stepDt);

    EXPECT_EQ(fired, c.firingSteps);
    // Stops here when nothing fired, because front() on an empty vector is undefined.
    ASSERT_FALSE(dts.empty());
    EXPECT_NEAR(dts.front(), c.firstDt, 1e-6);
    const bool finite = c.repeat != Scheduler::kRepeatForever;
    // A finite timer must remove itself after repeat + 1 firings. For repeatTwo that is 3, reached
    // on step 6, so by step 12 it is no longer scheduled; an endless one always is.
    EXPECT_EQ(scheduler->isScheduled(TimerKey::named("t"), target), !finite || fired.size() < c.repeat + 1);
}

constexpr unsigned kForever = Scheduler::kRepeatForever;

// The expected steps follow from adding up dt. At 1/60 s an interval of 1/30 s needs two steps,
// and a delay of 0.1 s needs six. With 1/30 s steps and a 1/60 s interval two intervals pass in
// each step, yet there is one firing with the full 1/30 s as dt. Case names become part of the
// test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(TimerCase{"every60th", kStep60, 1.0f / 60, kForever, 0, 5, {1, 2, 3, 4, 5}, kStep60},
                      TimerCase{"every30th", kStep60, 1.0f / 30, kForever, 0, 7, {2, 4, 6}, kStep30},
                      TimerCase{"intervalZero", kStep60, 0, kForever, 0, 3, {1, 2, 3}, kStep60},
                      // 0.025 s at 1/60 s steps: the overshoot carries, so firings alternate 2 and 1 steps.
                      TimerCase{
                          "carryOver", kStep60, 0.025f, kForever, 0, 9, {2, 3, 5, 6, 8, 9}, 2 * kStep60},
                      TimerCase{"repeatTwo", kStep60, 1.0f / 30, 2, 0, 12, {2, 4, 6}, kStep30},
                      TimerCase{"delayThenInterval", kStep60, 1.0f / 30, 1, 0.05f, 10, {3, 5}, 0.05f},
                      TimerCase{"onceNoDelay", kStep60, 0, 0, 0, 4, {1}, kStep60},
                      TimerCase{"onceAfterDelay", kStep60, 0, 0, 0.1f, 10, {6}, 0.1f},
                      TimerCase{"every30thAt30", kStep30, 1.0f / 30, kForever, 0, 3, {1, 2, 3}, kStep30},
                      // Longer steps than the interval: still at most one firing per step.
                      TimerCase{"oneFiringPerStep", kStep30, 1.0f / 60, kForever, 0, 3, {1, 2, 3}, kStep30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, UpdatesRunByPriorityThenTimersInOrderOfScheduling) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto a = makeTarget(), b = makeTarget(), c = makeTarget(), d = makeTarget();
    EventLog log;
    // Scheduled before any update, yet it must run after all of them: timers form a second pass.
    // The same key is used again for d below, since keys need to be unique only within one target.
    scheduler->schedule([&](float) { log.add("timer1"); }, a, TimerKey::named("x"), 0);
    scheduler->scheduleUpdate([&](float) { log.add("zero1"); }, a, 0);
    scheduler->scheduleUpdate([&](float) { log.add("pos"); }, b, 5);
    // Shares priority 0 with zero1, so the order of scheduling decides between them.
    scheduler->scheduleUpdate([&](float) { log.add("zero2"); }, c, 0);
    scheduler->scheduleUpdate([&](float) { log.add("neg"); }, d, -3);
    scheduler->schedule([&](float) { log.add("timer2"); }, d, TimerKey::named("x"), 0);
    scheduler->update(kStep60);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"neg", "zero1", "zero2", "pos", "timer1", "timer2"}));
}

TEST(Scheduler, PausedTargetNeitherFiresNorAccumulates) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    int timer = 0, updates = 0;
    scheduler->schedule([&](float) { ++timer; }, target, TimerKey::named("t"), 1.0f / 30);
    scheduler->scheduleUpdate([&](float) { ++updates; }, target, 0);
    scheduler->update(kStep60); // half an interval accumulated
    scheduler->pauseTarget(target);
    for (int i = 0; i < 5; ++i)
        scheduler->update(kStep60);
    // The five paused steps add up to more than two intervals, so time gathered during the pause
    // would show up as a firing here or right after resuming.
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(updates, 1);
    scheduler->resumeTarget(target);
    scheduler->update(kStep60); // the other half
    // 1/60 from before the pause and 1/60 after it make exactly one interval, so pausing must keep
    // the time already gathered.
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(updates, 2);
}

TEST(Scheduler, PauseOfATargetWithoutTimersHoldsForLaterTimers) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    int fired = 0;
    scheduler->pauseTarget(target);
    // The pause belongs to the target and outranks the argument: passing false for paused does not
    // wake a target that was paused earlier.
    scheduler->schedule([&](float) { ++fired; }, target, TimerKey::named("t"), 0, kForever, 0,
                        /*paused*/ false);
    scheduler->update(kStep60);
    EXPECT_EQ(fired, 0);
}

TEST(Scheduler, ChangesFromInsideCallbacks) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    EventLog log;
    int selfCount = 0;
    const TimerKey self = TimerKey::named("self"), later = TimerKey::named("later"),
                   added = TimerKey::named("added");
    // Unschedules itself on its second firing.
    scheduler->schedule(
        [&](float) {
            log.add("self");
            if (++selfCount == 2)
                scheduler->unschedule(self, target);
        },
        target, self, 0);
    // On the first step, unschedules a timer that comes later in the same step and adds one.
    scheduler->schedule(
        [&](float) {
            log.add("killer");
            // The timer is removed before its turn in the running step, so "later" must not appear
            // in the log even once.
            scheduler->unschedule(later, target);
            // A timer added during a step waits for the next one, which is why "added" first shows
            // up in the second log.
            scheduler->schedule([&](float) { log.add("added"); }, target, added, 0);
            scheduler->unschedule(TimerKey::named("killer"), target);
        },
        target, TimerKey::named("killer"), 0);
    scheduler->schedule([&](float) { log.add("later"); }, target, later, 0);

    scheduler->update(kStep60);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"self", "killer"}));
    scheduler->update(kStep60);
    // The second firing of "self" is still logged, because it unschedules itself only after
    // writing its line.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"self", "added"}));
    scheduler->update(kStep60);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"added"}));
    // Only "added" is left; timers removed from inside a callback must not linger in the count.
    EXPECT_EQ(scheduler->timerCount(), 1u);
}

TEST(Scheduler, AOnceTimerMayScheduleItselfAgain) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    int fired = 0;
    // A std::function and not auto, because the lambda has to name itself to schedule itself
    // again.
    std::function<void(float)> again = [&](float) {
        // The key is that of the timer now firing. Scheduling it again must start a fresh single
        // firing, not be swallowed as a change to a timer that is about to end.
        if (++fired < 3)
            scheduler->schedule(again, target, TimerKey::named("once"), 0, 0, 0);
    };
    scheduler->schedule(again, target, TimerKey::named("once"), 0, 0, 0);
    for (int i = 0; i < 5; ++i)
        scheduler->update(kStep60);
    // Firings 1 and 2 each schedule the next and the third does not, so the last two of the five
    // steps do nothing.
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, SchedulingAgainOnlyChangesTheInterval) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    std::vector<int> fired;
    int current = 0;
    auto record = [&](float) { fired.push_back(current); };
    scheduler->schedule(record, target, TimerKey::named("t"), 1.0f / 60, 3);
    // Leaves current at 3, from where the second loop goes on counting.
    for (current = 1; current <= 2; ++current)
        scheduler->update(kStep60);
    // Same key: no second timer, the repeat count and accumulated time go on.
    scheduler->schedule(record, target, TimerKey::named("t"), 1.0f / 30, 3);
    for (; current <= 8; ++current)
        scheduler->update(kStep60);
    // A repeat of 3 allows four firings in all. Two are spent on steps 1 and 2, and the longer
    // interval spends the others on steps 4 and 6. Had the count started again, step 8 would fire
    // too.
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 4, 6}));
}

TEST(Scheduler, UnscheduleAllForTargetFromItsOwnCallback) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    int first = 0, second = 0, update = 0;
    scheduler->scheduleUpdate([&](float) { ++update; }, target, 0);
    scheduler->schedule(
        [&](float) {
            ++first;
            scheduler->unscheduleAllForTarget(target);
        },
        target, TimerKey::named("a"), 0);
    scheduler->schedule([&](float) { ++second; }, target, TimerKey::named("b"), 0);
    scheduler->update(kStep60);
    scheduler->update(kStep60);
    // Updates run before timers, so the update gets its one call in the first step. Then "a" fires
    // and clears the target, which stops "b" within the same step and leaves nothing for the
    // second.
    EXPECT_EQ(std::tuple(first, second, update), std::tuple(1, 0, 1));
    EXPECT_FALSE(scheduler->isUpdateScheduled(target));
}

TEST(Scheduler, TimeScaleStretchesSteps) {
    auto scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    auto target = makeTarget();
    int fired = 0;
    scheduler->schedule([&](float) { ++fired; }, target, TimerKey::named("t"), 1.0f / 30);
    scheduler->setTimeScale(2);
    // One step of 1/60 s counts double and so fills the whole 1/30 s interval.
    scheduler->update(kStep60);
    EXPECT_EQ(fired, 1);
}

// ---- through nodes -----------------------------------------------------------------------

class Ticker : public Layer {
  public:
    // The autorelease pool holds the new node at first. A test that takes it out of the scene and
    // goes on using it needs a RefPtr.
    static Ticker* create() {
        auto* t = new Ticker();
        return autoreleased(t, t->init());
    }
    void tick(float dt) { ticks.push_back(dt); }
    void other(float) { ++others; }
    void update(float) override { ++updates; }
    // Removal drops the scene's reference while the node's own method is still running, so
    // something has to keep the node alive until the callback returns.
    void removeSelfOnTick(float) {
        removeFromParent();
        ++others; // the node must still be alive here
    }

    std::vector<float> ticks;
    int others = 0;
    int updates = 0;
};

class NodeTimers : public CoreFixture {};

TEST_F(NodeTimers, MemberTimersAreKeyedByFunction) {
    Scene* scene = runScene();
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(&Ticker::tick, 1.0f / 30);
    // Without an interval the timer fires on every step.
    t->schedule(&Ticker::other);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    step(4);
    // The member function pointer is the key, so this ends tick and leaves other running on the
    // same node.
    t->unschedule(&Ticker::tick);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    EXPECT_TRUE(t->isScheduled(&Ticker::other));
    step(2);
    EXPECT_EQ(t->ticks.size(), 2u);
    EXPECT_NEAR(t->ticks[0], 1.0f / 30, 1e-6);
    // Four steps before tick was unscheduled and two after it; tick itself got 4 / 2 = 2 firings.
    EXPECT_EQ(t->others, 6);
}

TEST_F(NodeTimers, RunOnlyWhileTheNodeRunsAndStopOnCleanup) {
    Scene* scene = runScene();
    RefPtr<Ticker> t = Ticker::create();
    t->scheduleUpdate();
    // Scheduled before the node has a parent: the timer is accepted but waits until the node runs.
    t->schedule([&](float) { t->others++; }, "lambda");
    step(2); // not in the scene yet
    EXPECT_EQ(t->updates, 0);
    scene->addChild(t);
    step(2);
    EXPECT_EQ(t->updates, 2);
    // Without cleanup the timers are only held, so after the node returns they go on: 2 steps
    // before, none while outside, 1 after makes 3.
    scene->removeChild(t, /*cleanup*/ false);
    step(2);
    scene->addChild(t);
    step(1);
    EXPECT_EQ(std::pair(t->updates, t->others), std::pair(3, 3));
    // Cleanup removes the timers for good, and adding the node again does not bring them back.
    scene->removeChild(t, /*cleanup*/ true);
    scene->addChild(t);
    step(2);
    EXPECT_EQ(t->updates, 3);
    EXPECT_FALSE(t->isScheduled("lambda"));
}

TEST_F(NodeTimers, ANodeMayRemoveItselfFromItsOwnTimer) {
    Scene* scene = runScene();
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule(&Ticker::removeSelfOnTick);
    AutoreleasePool::instance().drain(); // only the scene holds it now
    step(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTimers, ActionsBeforeUpdatesBeforeTimers) {
    Scene* scene = runScene();
    EventLog log;
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->schedule([&](float) { log.add("timer"); }, "t");
    // Even a priority of -100 only orders updates among themselves; it does not get ahead of the
    // actions.
    director()->getScheduler()->scheduleUpdate([&](float) { log.add("update"); }, t, -100);
    struct Probe : ActionInterval {
        EventLog* log;
        void update(float) override { log->add("action"); }
    };
    auto* probe = new Probe();
    // Has to be set before the action runs, since update writes through this pointer.
    probe->log = &log;
    // Far longer than the one step taken, so the action is still under way when the order is read.
    probe->setDuration(10);
    probe->autorelease();
    t->runAction(probe);
    step(1);
    // The timer was registered first and the action last, so the expected order cannot come from
    // the order of registration.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"action", "update", "timer"}));
}

} // namespace
