// Actions stepped by the director at 1/60 s: exact end times, the overshoot handed from one
// part of a sequence to the next, callbacks in order, repeats, eases' end values, tags,
// pausing, and changes made from inside an action.
#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;

// Runs actions on one node in a running scene and compares the node's state after a counted number
// of director steps. The fixture starts the scene and adds the node; a test hands actions to the
// node, advances time with step() or xs(), then checks properties, the count of running actions or
// the event log. Most durations are multiples of kStep, so the step on which an action ends can be
// counted by hand. The Eases suite reuses the fixture to put the same move through each listed
// ease.
constexpr float kStep = 1.0f / 60;

class Actions : public CoreFixture {
  protected:
    // The base set-up comes first because it purges the director, and the scene must start on the
    // fresh one. The members are raw pointers, so tests that take the node out of the scene hold a
    // RefPtr to it.
    void SetUp() override {
        CoreFixture::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Steps and records the node's x after each step.
    std::vector<float> xs(int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i)
            step(), out.push_back(node->getPositionX());
        return out;
    }
    // A callback that logs `name` with the current step number.
    CallFunc* mark(const std::string& name) {
        // While a callback runs, the frame counter still holds the steps already finished, hence
        // the + 1: in the first step it reads 0 and the log gets "@1".
        return CallFunc::create(
            [this, name] { log.add(name + "@" + std::to_string(director()->getTotalFrames() + 1)); });
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    EventLog log;
};

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch leaves only this helper, which keeps the loop below from indexing past the
    // end; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "step " << i + 1;
}

TEST_F(Actions, IntervalActionEndsExactlyOnItsLastStep) {
    node->runAction(MoveTo::create(10 * kStep, {100, 0}));
    step(9);
    EXPECT_NEAR(node->getPositionX(), 90, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(1);
    // Exact, where step 9 allowed 1e-3: rounding in the summed steps must not show in the final
    // position.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceHandsTheOvershootToTheNextPart) {
    // 0.025 s parts at 1/60 s steps: the second step ends the first part a third of a step
    // early; the rest of that step already moves the second part.
    node->runAction(Sequence::create(MoveBy::create(0.025f, {60, 0}), MoveBy::create(0.025f, {60, 0})));
    // Each part lasts 1.5 steps at 40 units a step. Step 2 finishes the first part at 60 and
    // spends its remaining half step on the second, giving 80; with the remainder dropped it would
    // read 60.
    expectNear(xs(3), {40, 80, 120});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, CallbacksRunWhenTheSequenceReachesThem) {
    // Callbacks take no time, so the first delay already uses step 1 and is over at the end of
    // step 2. Both b and c run there, and the last delay brings d to step 3.
    node->runAction(Sequence::create(mark("a"), DelayTime::create(2 * kStep), mark("b"), mark("c"),
                                     DelayTime::create(kStep), mark("d")));
    // Two steps more than the sequence needs, so a callback that ran again would show in the log.
    step(5);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"a@1", "b@2", "c@2", "d@3"}));
}

TEST_F(Actions, CallbackVariantsGetTheNodeAndTheObject) {
    Node* seen = nullptr;
    Ref* object = nullptr;
    Node* payload = Node::create();
    node->runAction(Sequence::create(CallFuncN::create([&](Node* n) { seen = n; }),
                                     CallFuncO::create([&](Ref* o) { object = o; }, payload)));
    AutoreleasePool::instance().drain(); // the action keeps the payload alive
    step();
    EXPECT_EQ(seen, node);
    // Only the address is compared, since the test holds no reference of its own to the payload
    // after the drain.
    EXPECT_EQ(object, payload);
}

TEST_F(Actions, RepeatRunsTheInnerActionAgainFromWhereItEnded) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(2 * kStep, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
    // A round takes two steps of 5 units and starts from the position the last one reached, so
    // three rounds end at 30 in step 6. Step 7 shows that no fourth round begins.
    expectNear(xs(7), {5, 10, 15, 20, 25, 30, 30});
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    std::vector<unsigned long long> at;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.025f), CallFunc::create([&] {
                                                               at.push_back(director()->getTotalFrames() + 1);
                                                           }))));
    step(9);
    // Rounds end after 1.5, 3, 4.5, 6, 7.5 and 9 steps, and the callback runs in the step that
    // contains that moment. If each round started afresh on a step, the list would be 2, 4, 6, 8.
    EXPECT_EQ(at, (std::vector<unsigned long long>{2, 3, 5, 6, 8, 9}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(Actions, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(Spawn::create(MoveTo::create(2 * kStep, {10, 0}), FadeTo::create(4 * kStep, 0)));
    step(2);
    EXPECT_EQ(node->getPositionX(), 10);
    // Half way from 255 to 0 is 127.5, expected rounded up. The move is already over here, but the
    // spawn counts as running until the longer fade ends.
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(2);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ValueActionsReachTheirTargets) {
    // From 350 to 10 the short way adds 20 degrees over two steps, so the middle is 360; the long
    // way back would pass 180. The fmod calls below accept 360 for 0 and 370 for 10.
    node->setRotation(350);
    node->runAction(Spawn::create(RotateTo::create(kStep * 2, 10), ScaleTo::create(kStep * 2, 2, 3),
                                  TintTo::create(kStep * 2, 10, 20, 30), FadeOut::create(kStep * 2)));
    step(1);
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360), 0, 1e-3); // the short way round, through 0
    step(1);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360), 10, 1e-3);
    EXPECT_EQ(std::pair(node->getScaleX(), node->getScaleY()), std::pair(2.0f, 3.0f));
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(Actions, ReversesUndo) {
    node->setPosition(5, 5);
    node->setScale(2);
    auto* move = MoveBy::create(2 * kStep, {30, -10});
    auto* grow = ScaleBy::create(2 * kStep, 4);
    auto* spin = RotateBy::create(2 * kStep, 90);
    auto* there = Spawn::create(move, grow, spin);
    // The reverse is built before `there` has run, so it can't rely on recorded start values.
    // Position goes (5, 5), (35, -5), (5, 5) and scale 2, 8, 2.
    node->runAction(Sequence::create(there, there->reverse()));
    step(4);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4);
    EXPECT_NEAR(node->getScale(), 2, 1e-5);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    // The move alone could be reversed, but one part without a reverse makes the result null for
    // the whole sequence.
    EXPECT_EQ(Sequence::create(mark("x"), MoveBy::create(1, {}))->reverse(),
              nullptr); // a callback has no reverse
}

struct EaseCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Whether the position passes the target on the way; swinging back behind the start does not
    // count.
    bool overshoots;
};

class Eases : public Actions, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Eases, StartAndEndExactlyAndOvershootOnlyWhereExpected) {
    const EaseCase& c = GetParam();
    ActionInterval* ease = c.wrap(MoveTo::create(1, {100, 0}));
    node->runAction(ease);
    // Called after runAction, so that the ease already has its node, and before any step, to see
    // the curve's value at 0.
    ease->update(0);
    EXPECT_EQ(node->getPositionX(), 0);
    float highest = 0;
    for (int i = 0; i < 60; ++i)
        step(), highest = std::max(highest, node->getPositionX());
    EXPECT_EQ(node->getPositionX(), 100);
    // The half unit of margin keeps rounding near 100 from counting as an overshoot. BackIn and
    // ElasticIn swing below 0 instead, which `highest` does not see, so they are listed as false.
    EXPECT_EQ(highest > 100.5f, c.overshoots);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    All, Eases,
    ::testing::Values(
        EaseCase{"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, true},
        EaseCase{"ElasticOutPeriod", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
                 true},
        EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, true},
        EaseCase{"In", [](ActionInterval* a) { return EaseIn::create(a, 2); }, false},
        EaseCase{"Out", [](ActionInterval* a) { return EaseOut::create(a, 2); }, false},
        EaseCase{"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, false},
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, false},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, false},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, false},
        EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, false},
        EaseCase{"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, false},
        EaseCase{"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, ElasticOutSettlesOnTheTargetOfAScale) {
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.5f)));
    // Thirty steps are exactly the 0.5 s. The curve swings around the target until then, so the
    // end value has to be exact and not just close.
    step(30);
    EXPECT_EQ(node->getScale(), 1.5f);
}

TEST_F(Actions, TagsFindAndStopActions) {
    Action* a = node->runAction(MoveBy::create(1, {10, 0}));
    // The tag is set when the action is already running, so the lookup has to read the action's
    // current tag.
    a->setTag(7);
    node->runAction(RotateBy::create(1, 90))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), a);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_NE(node->getActionByTag(8), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, StoppingFromInsideAnActionEndsItThere) {
    node->runAction(Sequence::create(mark("a"), DelayTime::create(kStep),
                                     CallFunc::create([this] { node->stopAllActions(); }),
                                     DelayTime::create(3 * kStep), mark("never")));
    Action* other = node->runAction(MoveBy::create(1, {60, 0}));
    // The stop happens in step 1, right after the one-step delay. Without it "never" would be
    // logged in step 4, so four steps are enough to notice. The separate move has to be gone as
    // well.
    step(4);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"a@1"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    (void)other;
}

TEST_F(Actions, AnActionStartedFromAnActionIsFirstSteppedOnTheNextStep) {
    node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(2 * kStep, {10, 0})); }));
    // The callback runs during step 1, and the new move gets no time from that step: x stays 0,
    // then gains 5 in each of the next two.
    expectNear(xs(3), {0, 5, 10});
}

TEST_F(Actions, RemoveSelfTakesTheNodeOutAndStopsItsActions) {
    // Leaving the parent could otherwise release the last reference, and the checks below still
    // read the node.
    RefPtr<Node> keep = node;
    node->runAction(Sequence::create(DelayTime::create(kStep), RemoveSelf::create()));
    // Never ends by itself, so a count of 0 shows that the removal stopped it.
    node->runAction(RepeatForever::create(RotateBy::create(kStep, 1)));
    step(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, LettingGoOfAnActionOrTimerThatOwnsANodeWithItsOwn) {
    // `other` lives only in the captures; releasing them destroys it, and its destructor
    // removes its own actions and timers while the manager and scheduler are cleaning up.
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    other->schedule([](float) {}, "spin");
    RefPtr<Node> hold = other;
    // Without cleanup the action and timer of `other` stay registered, which leaves its destructor
    // something to remove.
    scene->removeChild(other, /*cleanup*/ false);
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([keep = hold] {})));
    node->schedule([keep = hold](float) {}, "hold", 1);
    // This reference and the pool's must both go before cleanup(); otherwise `other` would outlive
    // it and the nested removal would not be exercised.
    hold = nullptr;
    AutoreleasePool::instance().drain();
    step();
    node->cleanup();
    step();
    EXPECT_EQ(director()->getActionManager()->numberOfRunningActions(), 0u);
}

TEST_F(Actions, VisibilityAndPlacement) {
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(kStep), Show::create(),
                                     Place::create({3, 4}), ToggleVisibility::create()));
    step(1);
    EXPECT_FALSE(node->isVisible());
    step(1);
    EXPECT_FALSE(node->isVisible()); // shown, then toggled
    // Show, Place and ToggleVisibility run in one step once the delay is over. Visibility reads
    // false before and after, so the position is what proves that the sequence got past Hide.
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
}

TEST_F(Actions, ActionsPauseWithTheirTargetAndApartFromItsTimers) {
    node->runAction(MoveBy::create(10 * kStep, {10, 0}));
    director()->getScheduler()->pauseTarget(node); // timers only
    step(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    director()->getActionManager()->pauseTarget(node);
    step(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    // Resumed before the removal, so that the exit alone is what holds x at 1 in the next step.
    director()->getActionManager()->resumeTarget(node);
    RefPtr<Node> keep = node;
    // With cleanup the move would be stopped for good and could not go on to 2 after the node is
    // added again.
    scene->removeChild(node, /*cleanup*/ false); // exit pauses
    step(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
    scene->addChild(node);
    step(1);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-4);
}

TEST_F(Actions, AnActionRunOnANodeOutsideTheSceneWaitsUntilItEnters) {
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(kStep, {10, 0}));
    // Longer than the whole action, so any time counted while waiting would move the node; the
    // single step after entering must then do the full 10.
    step(2);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    step(1);
    EXPECT_EQ(loose->getPositionX(), 10);
}

} // namespace
