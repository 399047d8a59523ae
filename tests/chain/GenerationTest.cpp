// Function balls appearing in play: the dice in the normal motion (not before 14 s, never
// for a chain under ten balls), which ball a generated function ball takes, and the gift box
// from its fall to its fading or its opening.
#include <map>

#include "PowerUpFixture.h"
#include "screens/LayerFunctionBallPanel.h"
#include "shooter/Shooter.h"

namespace {

using namespace gametest;

// Drives the level manager's function-ball code on a chain laid at known indices, then reads the
// outcome from the balls, the log of played sounds and the children of the game layer. SetUp stops
// the manager's timers, so most tests call a tick, a roll or a draw themselves, while the gift box
// and its glow advance under backend->step. Sounds add up in the log, so a test that counts them
// clears it or subtracts an earlier count. TwoTrackGeneration reuses all this on a level with a
// second chain; GiftBoxKinds needs no game screen.
class Generation : public PowerUpFixture {
  protected:
    // Read from SetUp, which gtest calls after construction, so a derived fixture's override
    // already applies.
    virtual int level() const { return 1; }
    void SetUp() override {
        PowerUpFixture::SetUp();
        holdLevel(level());
    }
    // Touching balls from index 100 on, colours cycling so nothing clears.
    void layTouching(DLinkList* c, int n) {
        std::vector<int> at, colours;
        for (int i = 0; i < n; ++i) {
            // 28 indices apart is contact: 20 balls run from 100 to 632. The four-colour cycle
            // keeps neighbours different, so no run is longer than one.
            at.push_back(100 + 28 * i);
            colours.push_back(std::vector<int>{R, B, G, Y}[i % 4]);
        }
        lay(c, at, colours);
    }
    static int functionBalls(const DLinkList* c) {
        int n = 0;
        for (MyNode* node = c->head->next; node != nullptr; node = node->next)
            n += Ball::isFunctionBall(node->ball) ? 1 : 0;
        return n;
    }
    int plays(const std::string& file) {
        int n = 0;
        for (const auto& call : audio().callsOf(engine::AudioOp::PlayEffect))
            n += call.file == file ? 1 : 0;
        return n;
    }
    engine::Node* box() { return layer->getChildByTag(LevelManager::kGiftBoxTag); }
    engine::Node* glow() { return layer->getChildByTag(LevelManager::kGiftGlowTag); }
    LayerFunctionBallPanel* panel() {
        return dynamic_cast<LayerFunctionBallPanel*>(layer->getFunctionBallPanel());
    }
};

TEST_F(Generation, NothingIsHandedOutInTheFirstFourteenSeconds) {
    manager()->remainingBalls = 0;
    layTouching(chain(), 20);
    // The front ball starts at 632, so this leaves over 1300 indices of track ahead of it for the
    // ticks below.
    ASSERT_GT(static_cast<int>(chain()->curvePoints->size()), 2000);
    // 839 ticks are 13.98 s, just short of the fourteen.
    for (int tick = 0; tick < 839; ++tick) {
        manager()->moveBallNormalUpdate(kTick);
        ASSERT_EQ(functionBalls(chain()), 0) << tick;
        ASSERT_EQ(box(), nullptr) << tick;
    }
    EXPECT_GT(manager()->functionBallTimer, 0);
    // Tick 840 is 14 s on paper, but summed floats may fall just short of it; the second tick
    // makes sure the wait is over.
    manager()->moveBallNormalUpdate(kTick);
    manager()->moveBallNormalUpdate(kTick);
    EXPECT_GE(manager()->functionBallTimer, 9.9f); // the dice were rolled
}

TEST_F(Generation, AChainUnderTenBallsNeverRolls) {
    const struct {
        int length;
        bool rolls;
    } cases[] = {{9, false}, {10, true}};
    for (const auto& c : cases) {
        layTouching(chain(), c.length);
        audio().clearCalls();
        int waits = 0;
        for (int i = 0; i < 300; ++i) {
            // Makes a roll due on every pass, and lets a value of 10 afterwards be read as this
            // roll's own restart.
            manager()->functionBallTimer = 0;
            manager()->rollFunctionBall(chain());
            waits += manager()->functionBallTimer == 10 ? 1 : 0;
        }
        const int generated = plays("sound/prop.mp3");
        const int drops = plays("sound/dropbox.mp3");
        EXPECT_EQ(generated > 100, c.rolls) << c.length;
        EXPECT_EQ(drops > 3, c.rolls) << c.length;
        // A short chain only restarts the ten-second wait.
        EXPECT_EQ(waits == 300, !c.rolls) << c.length;
        EXPECT_EQ(functionBalls(chain()) > 0, c.rolls) << c.length;
    }
}

// Four of the five balls can be drawn, so 400 draws give each about 100; the bound of 60 leaves
// room for chance.
TEST_F(Generation, TheFrontMostBallIsNeverChosenAndTheColourStays) {
    layTouching(chain(), 5);
    const std::vector<int> colours = types(chain());
    int chosen[5] = {};
    for (int draw = 0; draw < 400; ++draw) {
        manager()->generateFunctionBall(BallTypeBomb);
        int i = 0;
        for (MyNode* n = chain()->head->next; n != nullptr; n = n->next, ++i) {
            if (!Ball::isFunctionBall(n->ball))
                continue;
            ++chosen[i];
            EXPECT_EQ(n->ball->functionType(), BallTypeBomb);
            // Undoes the draw so that the next one starts from a plain chain. The colour outlives
            // the function type in ballType(), which is what restores the look.
            n->ball->setFunctionType(0);
            n->ball->resetBallType(n->ball->ballType());
        }
    }
    EXPECT_EQ(types(chain()), colours);
    EXPECT_EQ(chosen[4], 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(chosen[i], 60) << i;
}

class TwoTrackGeneration : public Generation {
  protected:
    int level() const override { return 7; }
};

TEST_F(TwoTrackGeneration, TheOtherChainMayTakeIt) {
    layTouching(chain(0), 5);
    layTouching(chain(1), 1);
    for (int draw = 0; draw < 40; ++draw)
        manager()->generateFunctionBall(BallTypePause);
    // Also proves that some of the 40 draws went to the second chain; the rule sparing the front
    // ball does not hold for a chain of one.
    EXPECT_EQ(functionBalls(chain(1)), 1); // a lone ball is taken as it is
    layTouching(chain(1), 0);
    const int before = plays("sound/prop.mp3");
    for (int draw = 0; draw < 40; ++draw)
        manager()->generateFunctionBall(BallTypePause); // an empty chain takes nothing
    EXPECT_EQ(plays("sound/prop.mp3") - before, 40);
    // Four at most, since the front ball of the five is still spared, however many draws there
    // are.
    EXPECT_LE(functionBalls(chain(0)), 4);
}

TEST_F(Generation, AGeneratedBallFiresWhenItsColourClears) {
    lay(chain(), {1000, 1028}, {R, R});
    manager()->generateFunctionBall(BallTypePause); // a chain of two: always the rear ball
    ASSERT_EQ(ballAt(chain(), 1000)->functionType(), BallTypePause);
    // Added only after the draw: with three balls in the chain, two could have been chosen and the
    // rear one would not be certain.
    Ball* third = Ball::createWithType(R);
    layer->addChild(third, LevelManager::kBallZOrder);
    chain()->AppendNode(third);
    third->setCurrentPositionInCurve(1056);
    clearRunAt(chain(), 1056);
    EXPECT_FLOAT_EQ(manager()->pauseTime, 7);
}

TEST(GiftBoxKinds, OnlyKindsThePanelOffersEachAlike) {
    LevelManager* manager = LevelManager::sharedLevelManager();
    manager->seedRandom(11);
    std::map<int, int> drawn;
    for (int draw = 0; draw < 8000; ++draw)
        ++drawn[manager->randomGiftBoxKind()];
    // The manager is shared, so the one seeded here is dropped before another test can pick it up;
    // the counts are already in the map.
    LevelManager::purgeLevelManager();
    ASSERT_EQ(drawn.size(), LayerFunctionBallPanel::kButtons.size());
    // A button kind never drawn would read as 0 here and fail. With equal sizes, this also rules
    // out kinds the panel lacks.
    for (const LayerFunctionBallPanel::Button& button : LayerFunctionBallPanel::kButtons)
        EXPECT_NEAR(drawn[button.ballType], 1000, 150) << button.ballType;
}

TEST_F(Generation, AnUntouchedBoxFallsShakesAndFadesAfterFourteenAndAHalfSeconds) {
    const engine::Vec2 target{700, 420};
    manager()->dropFunctionBall(BallTypeDye, target);
    EXPECT_TRUE(played("sound/dropbox.mp3"));
    ASSERT_NE(box(), nullptr);
    ASSERT_NE(glow(), nullptr);
    EXPECT_EQ(box()->getPosition(),
              layer->getVisibleOrigin() +
                  engine::Vec2(layer->getVisibleSize().width / 2, layer->getVisibleSize().height + 200));
    EXPECT_EQ(box()->getZOrder(), 599);
    EXPECT_EQ(glow()->getZOrder(), 598);
    // 62 ticks are just over one second, enough for the fall to end.
    backend->step(62);
    EXPECT_EQ(box()->getPosition(), target);
    EXPECT_EQ(glow()->getPosition(), target);
    backend->step(8); // the shake starts at 1.1 s
    EXPECT_NE(box()->getPosition(), target);
    // Brings the total to 860 ticks, 14.33 s, when the fade has begun; 15 more make 14.58 s, past
    // the end.
    backend->step(14 * 60 + 20 - 70);
    ASSERT_NE(box(), nullptr);
    EXPECT_LT(box()->getOpacity(), 255);
    backend->step(15);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(glow(), nullptr);
    EXPECT_EQ(stock(BallTypeDye), 3);
}

TEST_F(Generation, ATappedBoxAddsOneToTheStockAndOpens) {
    // Three uses empty the stock, so the panel drops the button and the tap has to bring it back.
    for (int i = 0; i < 3; ++i)
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->useFunctionBall(BallTypeDye);
    panel()->reloadFunctionBallNumber(nullptr);
    ASSERT_FALSE(panel()->hasButton(BallTypeDye));
    const engine::Vec2 target{700, 420};
    manager()->dropFunctionBall(BallTypeDye, target);
    backend->step(62);
    // With shooting allowed, an empty flyingBalls below shows that the box swallowed the tap, not
    // that the shooter was blocked.
    Shooter::current()->setCanShoot(true);
    backend->tap(target);

    EXPECT_TRUE(played("sound/collectdropbox.mp3"));
    EXPECT_EQ(stock(BallTypeDye), 1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(glow(), nullptr);
    EXPECT_TRUE(manager()->flyingBalls.empty()); // the box took the tap, the shooter did not fire
    // The notification has brought the button back, and the halo lands on it.
    ASSERT_TRUE(panel()->hasButton(BallTypeDye));
    bool haloOnButton = false;
    // The halo is recognised by its place, its popup z-order and a scale above 1 together.
    for (engine::Node* child : layer->getChildren())
        haloOnButton =
            haloOnButton || (child->getPosition() == panel()->getFunctionBallPosition(BallTypeDye) &&
                             child->getZOrder() == GameLayer::kPopupZ && child->getScale() > 1);
    EXPECT_TRUE(haloOnButton);
    EXPECT_EQ(spritesShowing("giftboxopen1.png"), 1);
    backend->step(20);
    EXPECT_EQ(spritesShowing("giftboxopen1.png"), 0);
    EXPECT_EQ(spritesShowing("giftboxopen5.png"), 0);
}

} // namespace
