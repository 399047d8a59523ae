// Matching, clearing, attraction and combos on level 1's track: runs with and without
// gaps, the score, the seam that pulls back into a combo (sound, gold, bonus), the seam that
// resets the combo, and the last phase with its colour rule and the pull to the tail marker.
#include <algorithm>
#include <set>
#include <string>

#include "GameFixture.h"
#include "shooter/Shooter.h"

namespace {

using gametest::GameFixture;

constexpr int R = BallTypeColor3;
constexpr int B = BallTypeColor1;
constexpr int G = BallTypeColor2;

class Matching : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        holdLevel(1);
    }
    // Lays the chain (rear to front) with these colours.
    void lay(const std::vector<int>& at, const std::vector<int>& types) {
        layChain(chain(), at);
        std::size_t i = 0;
        for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
            n->ball->resetBallType(types[i++]);
    }
    MyNode* nodeAt(int curveIndex) {
        for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
            if (n->ball->curveIndex() == curveIndex)
                return n;
        return nullptr;
    }
    std::vector<int> types() {
        std::vector<int> result;
        for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
            result.push_back(n->ball->ballType());
        return result;
    }
    bool played(const std::string& file) {
        for (const auto& call : audio().callsOf(engine::AudioOp::PlayEffect))
            if (call.file == file)
                return true;
        return false;
    }
    // The player's gold as the screen has it (the store takes it at the next step).
    int gold() { return layer->getShownGold(); }
};

TEST_F(Matching, ThreeOfAColourClearAndScoreThirty) {
    lay({1000, 1028, 1056, 1084}, {R, R, R, B});
    audio().clearCalls();
    EXPECT_EQ(manager()->clearCheck(nodeAt(1028), true), 3);
    EXPECT_EQ(indices(chain()), (std::vector<int>{1084}));
    EXPECT_EQ(layer->getLevelScore(), 30);
    EXPECT_TRUE(played("sound/clear.mp3"));
    EXPECT_EQ(manager()->maxCombo, 1);
    EXPECT_EQ(manager()->comboCount, 0); // nothing can follow
}

TEST_F(Matching, TwoAloneNeverClear) {
    lay({1000, 1028, 1056}, {R, R, B});
    EXPECT_EQ(manager()->clearCheck(nodeAt(1000), true), 2);
    EXPECT_EQ(chain()->GetLength(), 3);
    EXPECT_EQ(layer->getLevelScore(), 0);
}

// A run of five reds with a gap of 30 indices after the third.
struct GapCase {
    int start;
    bool clear;
    int length;
    std::vector<int> left;
};

class RunWithAGap : public Matching, public ::testing::WithParamInterface<GapCase> {};

TEST_P(RunWithAGap, ClearsOnlyTheSideOfTheNewBall) {
    const GapCase& c = GetParam();
    lay({1000, 1028, 1056, 1086, 1114}, {R, R, R, R, R});
    EXPECT_EQ(manager()->clearCheck(nodeAt(c.start), c.clear), c.length);
    EXPECT_EQ(indices(chain()), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunWithAGap,
    ::testing::Values(GapCase{1028, true, 3, {1086, 1114}},                      // the three before the gap
                      GapCase{1114, true, 2, {1000, 1028, 1056, 1086, 1114}},    // two after it: nothing
                      GapCase{1028, false, 5, {1000, 1028, 1056, 1086, 1114}})); // measured across the gap

TEST_F(Matching, AMatchAllBallStopsARunOfItsColour) {
    lay({1000, 1028, 1056, 1084}, {R, R, R, R});
    nodeAt(1056)->ball->resetBallType(BallTypeMatchAll);
    EXPECT_EQ(manager()->clearCheck(nodeAt(1028), false), 2);
    EXPECT_EQ(manager()->clearCheck(nodeAt(1056), false), 4); // it counts as the starting ball
}

TEST_F(Matching, ASameColourSeamPullsBackIntoACombo) {
    lay({900, 928, 956, 984, 1012, 1040}, {R, R, B, B, B, R});
    const int goldBefore = gold();
    manager()->clearCheck(nodeAt(984), true);
    EXPECT_EQ(manager()->comboCount, 1); // kept: three reds will meet
    EXPECT_EQ(layer->getLevelScore(), 30);
    EXPECT_TRUE(manager()->forceAttract());
    ASSERT_EQ(manager()->attractedBalls.size(), 1u);
    audio().clearCalls();

    backend->step(1); // every gap starts closing at once, 4 indices a tick
    EXPECT_EQ(indices(chain()).back(), 1036);
    backend->step(20); // it touches at 956, and the reds clear
    EXPECT_TRUE(chain()->isEmpty());
    EXPECT_TRUE(played("sound/collision.mp3"));
    EXPECT_TRUE(played("sound/combo.mp3"));
    EXPECT_EQ(manager()->maxCombo, 2);
    EXPECT_EQ(manager()->comboCount, 0);
    EXPECT_EQ(gold(), goldBefore + 2);
    EXPECT_EQ(layer->getLevelScore(), 30 + 30 + 100); // two clears and the combo bonus
    EXPECT_TRUE(manager()->attractedBalls.empty());
    EXPECT_FALSE(manager()->forceAttract());
}

TEST_F(Matching, ADifferentColourSeamResetsTheComboAndPullsNothing) {
    lay({900, 928, 956, 984, 1012, 1040}, {R, R, B, B, B, G});
    manager()->comboCount = 3;
    manager()->clearCheck(nodeAt(984), true);
    EXPECT_EQ(manager()->comboCount, 0);
    EXPECT_EQ(manager()->maxCombo, 4);
    EXPECT_TRUE(manager()->attractedBalls.empty());
    backend->step(30);
    EXPECT_EQ(indices(chain()), (std::vector<int>{900, 928, 1040}));
}

// A shot landing after, or while, a cascade: what its clears count as.
enum class Landing {
    ClearAfterAFizzledCascade,   // the count a predicted cascade left standing is not a combo
    NothingAfterAFizzledCascade, // a shot that clears nothing ends the cascade
    FunctionBallAfterAFizzledCascade,
    NothingWhileASeamCloses, // the closing seam's clear is still the cascade's combo
};

struct LandingCase {
    const char* what;
    Landing landing;
    int goldEarned;
    int maxCombo;
};

class ShotLandings : public Matching, public ::testing::WithParamInterface<LandingCase> {
  protected:
    // A shot of `type` that has slid into its slot at `curveIndex`.
    void land(int type, int curveIndex) {
        Ball* shot = Ball::createWithType(type);
        layer->addChild(shot, LevelManager::kBallZOrder);
        shot->setCurrentPositionInCurve(curveIndex);
        shot->setUserObject(chain());
        manager()->flyingBallInsertFinishedCallback(shot);
    }
};

TEST_P(ShotLandings, StartACascadeOfTheirOwn) {
    const LandingCase& c = GetParam();
    const int goldBefore = gold();
    if (c.landing == Landing::NothingWhileASeamCloses) {
        lay({900, 928, 956, 984, 1012, 1040, 1200}, {R, R, B, B, B, R, G});
        manager()->clearCheck(nodeAt(984), true); // the reds will meet: a cascade under way
        land(B, 1228);
    } else {
        lay({900, 928, 1200}, {R, R, G});
        manager()->comboCount = 1; // left by a seam that was to close into a clear and did not
        manager()->maxCombo = 1;
        switch (c.landing) {
        case Landing::ClearAfterAFizzledCascade:
            land(R, 956);
            break;
        case Landing::NothingAfterAFizzledCascade:
            land(B, 1228);
            break;
        default: {
            Ball* pause = Ball::createWithType(BallTypePause);
            layer->addChild(pause, LevelManager::kBallZOrder);
            pause->setPosition(nodeAt(1200)->ball->getPosition());
            pause->setBallType(BallTypeNone);
            pause->resetBallType(BallTypePause);
            manager()->flyingBalls.emplace_back(pause);
            manager()->checkFlyingBallUpdate(gametest::kTick);
            ASSERT_GT(manager()->pauseTime, 0);
            break;
        }
        }
        if (c.landing != Landing::ClearAfterAFizzledCascade) {
            EXPECT_EQ(manager()->comboCount, 0) << c.what;
            land(R, 956); // a later clear
        }
    }
    backend->step(30);
    EXPECT_EQ(gold() - goldBefore, c.goldEarned) << c.what;
    EXPECT_EQ(manager()->maxCombo, c.maxCombo) << c.what;
    EXPECT_EQ(manager()->comboCount, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cascades, ShotLandings,
    ::testing::Values(LandingCase{"ClearAfterAFizzledCascade", Landing::ClearAfterAFizzledCascade, 0, 1},
                      LandingCase{"NothingAfterAFizzledCascade", Landing::NothingAfterAFizzledCascade, 0, 1},
                      LandingCase{"FunctionBallAfterAFizzledCascade",
                                  Landing::FunctionBallAfterAFizzledCascade, 0, 1},
                      LandingCase{"NothingWhileASeamCloses", Landing::NothingWhileASeamCloses, 2, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ShotLandings, AnUnrelatedClearIsNoComboAndLeavesTheCascadeItsCount) {
    lay({900, 928, 956, 984, 1012, 1040, 1200, 1228}, {R, R, B, B, B, R, G, G});
    const int goldBefore = gold();
    manager()->clearCheck(nodeAt(984), true); // the reds will meet: a cascade under way
    land(G, 1256);                            // three greens elsewhere
    EXPECT_EQ(gold(), goldBefore);
    EXPECT_EQ(manager()->maxCombo, 1);
    backend->step(30); // the reds meet: the cascade's second clear
    EXPECT_EQ(gold(), goldBefore + 2);
    EXPECT_EQ(manager()->maxCombo, 2);
}

TEST_F(Matching, ComboSoundsRiseWithTheCount) {
    const std::pair<int, const char*> cases[] = {
        {1, "sound/combo.mp3"},  {2, "sound/combo1.mp3"}, {3, "sound/combo2.mp3"},
        {4, "sound/combo3.mp3"}, {5, "sound/combo4.mp3"}, {9, "sound/combo4.mp3"},
    };
    for (const auto& [before, sound] : cases) {
        lay({1000, 1028, 1056}, {G, G, G});
        manager()->comboCount = before;
        audio().clearCalls();
        manager()->clearCheck(nodeAt(1000), true);
        EXPECT_TRUE(played(sound)) << before;
    }
}

TEST_F(Matching, TheScorePopupReadsTheClearedPoints) {
    const std::pair<int, int> cases[] = {{4, 3}, {12, 4}};
    for (const auto& [n, sprites] : cases) {
        const std::vector<engine::Node*> before = layer->getChildren();
        manager()->showClearBallScore(n, {600, 300});
        engine::Node* popup = nullptr;
        for (engine::Node* child : layer->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end())
                popup = child;
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getZOrder(), 600);
        ASSERT_EQ(popup->getChildrenCount(), static_cast<std::size_t>(sprites)) << n; // "+", digits, "0"
        EXPECT_EQ(popup->getChildren().back()->getPositionX(), 17.0f * (sprites - 1));
    }
    EXPECT_EQ(layer->getLevelScore(), 160);
    backend->step(91); // the popups drift and fade for 1.5 s, then go
}

TEST_F(Matching, TheLastPhaseLimitsTheShooterAndPullsTowardTheTailMarker) {
    lay({528, 556, 584, 700, 728, 756}, {B, B, B, R, G, R});
    manager()->remainingBalls = 0;
    manager()->attachTailMarker(chain());
    chain()->tailMarker()->setCurrentPositionInCurve(500);
    manager()->clearCheck(nodeAt(556), true);

    Shooter* s = Shooter::current();
    EXPECT_TRUE(manager()->colorRule.on);
    const std::set<int> left{R, G};
    for (Ball* b : {s->reserveBall(), s->nextBall(), s->currentBall()})
        EXPECT_TRUE(left.count(b->ballType())) << b->ballType();

    ASSERT_EQ(manager()->attractedBalls.size(), 1u);
    backend->step(12 + 60);
    EXPECT_TRUE(manager()->attractedBalls.empty());
    EXPECT_EQ(chain()->tailMarker()->curveIndex(), 500);
    const std::vector<int> at = indices(chain());
    EXPECT_LT(at.front() - 500, 29);
    EXPECT_EQ(at[1] - at[0], 28);
}

TEST_F(Matching, APullStopsAtContact) {
    layChain(chain(), {100, 131});
    for (MyNode* n = chain()->head->next; n != nullptr; n = n->next)
        n->ball->resetBallType(BallTypeColor2);
    manager()->addToBallAttracted(chain()->leadingBall());
    manager()->attractBallUpdate(gametest::kTick);
    EXPECT_EQ(indices(chain()), (std::vector<int>{100, 128}));
}

TEST_F(Matching, AnInsertedBallPullsASameColouredNeighbourAcrossAGap) {
    lay({1000, 1028, 1100}, {G, B, R});
    Ball* shot = Ball::createWithType(R);
    layer->addChild(shot, LevelManager::kBallZOrder);
    shot->setCurveIndex(1056);
    shot->setUserObject(chain());
    manager()->flyingBallInsertFinishedCallback(shot);
    EXPECT_EQ(chain()->indexOfObject(shot), 2);
    ASSERT_EQ(manager()->attractedBalls.size(), 1u);
    EXPECT_EQ(manager()->attractedBalls.front()->curveIndex(), 1100);
}

TEST_F(Matching, SameColourRunAtTheRear) {
    lay({100, 128, 200, 228}, {G, G, G, R});
    EXPECT_EQ(manager()->getSameColorBall(chain()), 3); // gaps do not interrupt the count
    chain()->rearmostBall()->resetBallType(BallTypeTail);
    EXPECT_EQ(manager()->getSameColorBall(chain()), 10000);
    layChain(chain(), {});
    EXPECT_EQ(manager()->getSameColorBall(chain()), 0);
}

} // namespace
