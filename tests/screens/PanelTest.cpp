// The function-ball panel on the game screen: its buttons and counts from the stock, both
// layouts, presses that load the shooter (and give a loaded function ball back), the shop
// when a kind has run out, the read-only panel elsewhere, and its part of the dump.
#include "screens/LayerFunctionBallPanel.h"

#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "framework/OxaNumber.h"
#include "screens/ShopLayer.h"
#include "shooter/Shooter.h"
#include "tests/chain/PowerUpFixture.h"

namespace {

using namespace gametest;

// Holds the chosen level and opens the shooter by hand, so a test can press at once. The helpers
// look everything up again on each call, because a press, a reload or a new level may replace the
// nodes.
class Panel : public PowerUpFixture {
  protected:
    // Virtual because SetUp asks for it: a derived fixture picks its level here without a SetUp of
    // its own.
    virtual int level() const { return 1; }
    void SetUp() override {
        PowerUpFixture::SetUp();
        holdLevel(level());
        Shooter::current()->setCanShoot(true);
    }
    // Null when the layer has no panel of this type. Only the layout test asserts that; the other
    // tests use the result straight away.
    LayerFunctionBallPanel* panel() {
        return dynamic_cast<LayerFunctionBallPanel*>(layer->getFunctionBallPanel());
    }
    // A button's tag is its ball kind, and the tags come in the menu's child order, so comparing
    // this list checks the order of the buttons as well as which ones exist.
    std::vector<int> buttons() {
        std::vector<int> tags;
        for (engine::Node* item : panel()->getMenu()->getChildren())
            tags.push_back(item->getTag());
        return tags;
    }
    // The count is a direct child of the panel, while the button with the same tag sits one level
    // deeper in the menu. Null once the kind has no count on show.
    oxakit::OxaNumber* count(int kind) {
        return dynamic_cast<oxakit::OxaNumber*>(panel()->getChildByTag(kind));
    }
    // Goes through a real tap on the screen, so it works only for a kind that has a button. For
    // the others the position is the zero vector, and their tests must call the click handler
    // themselves.
    void press(int kind) { backend->tap(panel()->getFunctionBallPosition(kind)); }
    Ball* muzzle() { return Shooter::current()->currentBall(); }
};

struct LayoutCase {
    int level;
    int layout;
    float x; // of the column, in the visible area
};

class PanelLayout : public Panel, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() is already valid
    // when Panel::SetUp calls this.
    int level() const override { return GetParam().level; }
};

TEST_P(PanelLayout, TheFreshStockShowsEightButtonsWithTheirCounts) {
    const LayoutCase& c = GetParam();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getLayout(), c.layout);
    EXPECT_EQ(buttons(),
              (std::vector<int>{BallTypeBackward, BallTypeBomb, BallTypePause, BallTypeMatchAll,
                                BallTypeLightning, BallTypeDye, BallTypeSameColor, BallTypeSlowDown}));
    const engine::Vec2 origin = layer->getVisibleOrigin();
    const engine::Size size = layer->getVisibleSize();
    // The column is placed from the visible origin, not from zero: x is the case's offset and y is
    // 30 below the middle of the visible height.
    EXPECT_EQ(panel()->getMenu()->getPosition(),
              engine::Vec2(origin.x + c.x, origin.y + size.height / 2 - 30));
    for (int kind : buttons()) {
        ASSERT_NE(count(kind), nullptr) << kind;
        EXPECT_EQ(count(kind)->getCurrentNumber(), 3) << kind;
        EXPECT_EQ(count(kind)->getPosition(), panel()->getFunctionBallPosition(kind) + engine::Vec2(5, -35))
            << kind;
        EXPECT_FLOAT_EQ(panel()->getMenu()->getChildByTag(kind)->getRotation(), -90) << kind;
    }
    // Aim and arrow balls are counted but have no button.
    EXPECT_EQ(panel()->getFunctionBallPosition(BallTypeAim), engine::Vec2());
    EXPECT_EQ(panel()->getParent(), layer);
    EXPECT_EQ(panel()->getZOrder(), GameLayer::kPopupZ);
}

// Level 1 has its column on the right, at 1280 - 40 = 1240, and level 59 on the left, at 35.
// Together they cover both layouts.
INSTANTIATE_TEST_SUITE_P(BothColumns, PanelLayout,
                         ::testing::Values(LayoutCase{1, LayerFunctionBallPanel::kRightColumn, 1280 - 40},
                                           LayoutCase{59, LayerFunctionBallPanel::kLeftColumn, 35}));

// Two of the three bombs are used up directly through the helper, so the press takes the last one:
// stock 3 - 2 = 1, then 0.
TEST_F(Panel, APressOnTheLastBallLoadsItAndTakesTheButtonAway) {
    for (int i = 0; i < 2; ++i)
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->useFunctionBall(BallTypeBomb);
    // The stock was changed without going through the panel, so its counts are read again before
    // the press.
    panel()->reloadFunctionBallNumber(nullptr);
    ASSERT_EQ(count(BallTypeBomb)->getCurrentNumber(), 1);
    press(BallTypeBomb);
    EXPECT_TRUE(played("sound/click.mp3"));
    EXPECT_EQ(muzzle()->functionType(), BallTypeBomb);
    EXPECT_EQ(muzzle()->ballType(), BallTypeNone);
    EXPECT_FALSE(muzzle()->canRevert());
    EXPECT_EQ(stock(BallTypeBomb), 0);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("bonusFBExplosion", -1), 0);
    EXPECT_FALSE(panel()->hasButton(BallTypeBomb));
    EXPECT_EQ(count(BallTypeBomb), nullptr);
    EXPECT_EQ(buttons().size(), 7u);
    EXPECT_EQ(spritesShowing("haloblue.png"), 1);
    EXPECT_TRUE(manager()->flyingBalls.empty()); // the panel took the tap
}

// The pause ball goes 3, 2 and back to 3, since the second press replaces it unfired; the bomb
// goes 3 to 2. The last check makes sure the give-back reaches the count on show, not just the
// stock.
TEST_F(Panel, TwoPressesInARowSpendOnlyTheSecondBall) {
    press(BallTypePause);
    press(BallTypeBomb);
    EXPECT_EQ(stock(BallTypePause), 3);
    EXPECT_EQ(stock(BallTypeBomb), 2);
    EXPECT_EQ(muzzle()->functionType(), BallTypeBomb);
    EXPECT_EQ(count(BallTypePause)->getCurrentNumber(), 3);
}

// The lightning ball never came out of the stock, yet a press that replaces it adds it: 3 + 1 = 4,
// while the pause ball pays for its own press, 3 - 1 = 2.
TEST_F(Panel, AFunctionBallLoadedAnotherWayGoesToTheStockWhenReplaced) {
    manager()->turnShooterBallInto(BallTypeLightning); // as a cleared lightning ball does
    press(BallTypePause);
    EXPECT_EQ(stock(BallTypeLightning), 4);
    EXPECT_EQ(stock(BallTypePause), 2);
}

// Either edge column, at full or close spacing, that leaves the tracks and caves free; where
// the tracks reach both edges (levels 7, 20, 27, 35) the place that spares the cave.
TEST_F(Panel, TheColumnLeavesTheTracksAndCavesFree) {
    // Grows the box by reach on all four sides and leaves out the edge itself: with a reach of 28,
    // a point 27 to the right of the box is near and one 28 away is not.
    auto near = [](const engine::Rect& box, engine::Vec2 p, float reach) {
        return p.x > box.getMinX() - reach && p.x < box.getMaxX() + reach && p.y > box.getMinY() - reach &&
               p.y < box.getMaxY() + reach;
    };
    std::vector<int> coveringTrack;
    for (int level = 1; level <= 72; ++level) {
        startLevel(level);
        ASSERT_EQ(panel()->buttonBoxes().size(), 8u);
        bool track = false;
        for (const engine::Rect& box : panel()->buttonBoxes()) {
            // Both curves are checked, and either may be empty. That adds no track points, but
            // back() on an empty array is undefined, hence the test before the cave check.
            for (const CurvePointArray* points : {&manager()->curvePoints, &manager()->secondCurvePoints}) {
                for (const CurvePoint& point : *points)
                    track = track || near(box, point.position, 28);
                if (!points->empty()) {
                    // The last point of a curve is its cave. It needs a wider berth than the
                    // track, 64 against 28, and no level is exempt.
                    EXPECT_FALSE(near(box, points->back().position, 64)) << "the cave of level " << level;
                }
            }
        }
        if (track)
            coveringTrack.push_back(level);
        // Ends this level's scene before the loop starts the next one.
        engine::Director::purge();
    }
    // The list is compared whole, so the test fails both when another level gets covered and when
    // level 7 no longer is. A change to a curve or to the column's place may need a new list here.
    EXPECT_EQ(coveringTrack, (std::vector<int>{7}));
}

TEST_F(Panel, AStockOfThreeDigitsShowsAsNinetyNinePlusInsideThePanel) {
    // 3 + 147 = 150, which the count caps at 99 with a plus behind it.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->addFunctionBallNum(BallTypeBomb, 147);
    panel()->reloadFunctionBallNumber(nullptr);
    oxakit::OxaNumber* shown = count(BallTypeBomb);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getCurrentNumber(), 99);
    ASSERT_EQ(shown->getChildrenCount(), 3u) << "two digits and the plus";
    // Everything of the count stays inside the window, right of the column as it is.
    engine::Node* plus = shown->getChildren().back();
    // The plus is the last child, so its right end is the right end of the whole count. It is
    // converted to world space to be compared with the window's width of 1280.
    const engine::Vec2 plusEnd = plus->convertToWorldSpace({plus->getContentSize().width, 0});
    EXPECT_LE(plusEnd.x, 1280) << "inside the window";
    EXPECT_EQ(count(BallTypePause)->getChildrenCount(), 1u) << "a one-digit count has no plus";
}

TEST_F(Panel, AKindWithoutStockOpensTheShop) {
    // Aim has no button to press, so a bare node with its tag stands in for one. It is never added
    // to a parent; the RefPtr holds it during the call.
    engine::RefPtr<engine::Node> aim(engine::Node::create());
    aim->setTag(BallTypeAim);
    const int muzzleKind = muzzle()->functionType();
    panel()->onFunctionBallClicked(aim);
    EXPECT_EQ(muzzle()->functionType(), muzzleKind);
    bool shop = false;
    for (engine::Node* child : layer->getChildren())
        shop = shop || dynamic_cast<ShopLayer*>(child) != nullptr;
    EXPECT_TRUE(shop);
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
}

// Once no shot can be fired any more, a press neither spends a ball nor opens the shop.
struct OutOfPlayCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas below can't capture anything. A failed ASSERT
    // inside one leaves only the lambda; the test itself goes on to its isInPlay() check.
    void (*reach)(LevelManager*, DLinkList*);
};

class PanelOutOfPlay : public Panel, public ::testing::WithParamInterface<OutOfPlayCase> {};

TEST_P(PanelOutOfPlay, APressSpendsNothing) {
    GetParam().reach(manager(), chain());
    EXPECT_FALSE(manager()->isInPlay());
    const int muzzleKind = muzzle()->functionType();
    // Calls the handler directly, so its own check is tested whatever else on the screen might
    // take a tap.
    panel()->onFunctionBallClicked(panel()->getMenu()->getChildByTag(BallTypeBomb));
    EXPECT_EQ(stock(BallTypeBomb), 3);
    EXPECT_EQ(muzzle()->functionType(), muzzleKind);
    EXPECT_EQ(count(BallTypeBomb)->getCurrentNumber(), 3);
    for (engine::Node* child : layer->getChildren())
        EXPECT_EQ(dynamic_cast<ShopLayer*>(child), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EndsOfAPlay, PanelOutOfPlay,
    ::testing::Values(OutOfPlayCase{"WinSweep",
                                    [](LevelManager* m, DLinkList* c) {
                                        // An empty chain with no balls left to come is a win, but
                                        // levelCleared is set only by the next update, so one tick
                                        // is run.
                                        c->EmptyDLinkList();
                                        m->remainingBalls = 0;
                                        m->moveBallNormalUpdate(kTick);
                                        ASSERT_TRUE(m->levelCleared);
                                    }},
                      OutOfPlayCase{"RollOut",
                                    [](LevelManager* m, DLinkList* c) {
                                        Ball* lead = c->leadingBall();
                                        // Puts the leading ball 15 points short of the curve's
                                        // end, near enough for the push below to start the
                                        // roll-out.
                                        lead->setCurrentPositionInCurve(
                                            static_cast<int>(c->curvePoints->size()) - 15);
                                        m->pushBallFrom(c, lead, 1);
                                        ASSERT_TRUE(m->isScheduled(&LevelManager::ballRollingOut));
                                    }},
                      OutOfPlayCase{"PausedInTheSweep",
                                    [](LevelManager* m, DLinkList*) {
                                        // The flag is set by hand before the pause, to show that a
                                        // paused level still counts as out of play when it was
                                        // already cleared.
                                        m->levelCleared = true;
                                        m->pauseGame();
                                    }},
                      OutOfPlayCase{"Won", [](LevelManager* m, DLinkList*) { m->levelFinished(); }},
                      OutOfPlayCase{"Lost", [](LevelManager* m, DLinkList*) { m->gameOver(0); }}),
    [](const ::testing::TestParamInfo<OutOfPlayCase>& info) { return std::string(info.param.name); });

// A ball loaded from the stock is spent only when it is fired.
struct GiveBackCase {
    const char* name;
    void (*end)(LevelManager*);
};

class PanelGiveBack : public Panel, public ::testing::WithParamInterface<GiveBackCase> {};

// The second press gives the bomb back (2 to 3) and takes a dye ball (3 to 2). The swap then moves
// the dye ball out of the muzzle, so the give-back has to look in the preview place too.
TEST_P(PanelGiveBack, AnUnfiredStockBallGoesBackWhenThePlayEnds) {
    press(BallTypeBomb);
    press(BallTypeDye);
    Shooter::current()->swapBall(); // the dye ball waits in the preview place
    ASSERT_EQ(stock(BallTypeBomb), 3);
    ASSERT_EQ(stock(BallTypeDye), 2);
    GetParam().end(manager());
    EXPECT_EQ(stock(BallTypeDye), 3);
    EXPECT_EQ(stock(BallTypeBomb), 3);
    LevelManager::purgeLevelManager(); // and nothing a second time
    EXPECT_EQ(stock(BallTypeDye), 3);
}

// Each way a play can end must return the ball exactly once. All but "Left" are followed by a
// purge in the test, which must not return it again.
INSTANTIATE_TEST_SUITE_P(
    EndsOfAPlay, PanelGiveBack,
    ::testing::Values(GiveBackCase{"Won", [](LevelManager* m) { m->levelFinished(); }},
                      GiveBackCase{"Lost", [](LevelManager* m) { m->gameOver(0); }},
                      GiveBackCase{"Left", [](LevelManager*) { LevelManager::purgeLevelManager(); }},
                      GiveBackCase{"Replayed", [](LevelManager* m) { m->replayLevel(); }}),
    [](const ::testing::TestParamInfo<GiveBackCase>& info) { return std::string(info.param.name); });

TEST_F(Panel, AReplayPlaysOnWithAPlainBallWhereTheStockBallWas) {
    press(BallTypeBomb);
    manager()->replayLevel();
    EXPECT_EQ(stock(BallTypeBomb), 3);
    EXPECT_EQ(count(BallTypeBomb)->getCurrentNumber(), 3);
    EXPECT_FALSE(Ball::isFunctionBall(muzzle()));
    EXPECT_TRUE(Ball::isColorBallType(muzzle()->ballType()));
}

// The counterpart of the give-back tests: once the bomb is in flight, leaving the level returns
// nothing and the stock stays at 3 - 1 = 2.
TEST_F(Panel, AFiredStockBallIsSpent) {
    press(BallTypeBomb);
    backend->step(30); // into the muzzle
    // Opened again by hand, so the tap below is sure to fire and not to fall into a time when
    // shooting is closed.
    Shooter::current()->setCanShoot(true);
    backend->tap({640, 700});
    ASSERT_FALSE(manager()->flyingBalls.empty());
    LevelManager::purgeLevelManager();
    EXPECT_EQ(stock(BallTypeBomb), 2);
}

// Who replaces the ball matters: a power-up returns the stock ball it displaces, but the gift
// itself is not added to the stock, so lightning stays at 3.
TEST_F(Panel, AStockBallThatAClearedPowerUpReplacesGoesBack) {
    press(BallTypeBomb);
    manager()->turnShooterBallInto(BallTypeLightning); // as a cleared lightning ball does
    EXPECT_EQ(stock(BallTypeBomb), 3);
    EXPECT_EQ(stock(BallTypeLightning), 3) << "the lightning ball was a gift, not bought";
    EXPECT_EQ(muzzle()->functionType(), BallTypeLightning);

    // Arrows from a cleared arrow ball turn each arriving ball into an arrow.
    press(BallTypePause);
    // The pause ball is moved to the preview place before the arrows are granted, so that it comes
    // to the muzzle as an arriving ball and is turned into an arrow.
    Shooter::current()->swapBall();
    Shooter::current()->addArrowTimes(5);
    Shooter::current()->swapBall(); // the pause ball arrives at the muzzle again
    // Called directly in place of a shot, to run the step that turns the ball at the muzzle into
    // an arrow.
    Shooter::current()->shootFinishedCallback(muzzle());
    EXPECT_EQ(muzzle()->functionType(), BallTypeArrow);
    EXPECT_EQ(stock(BallTypePause), 3);
}

// The panel's parent here is a dialog, not the game layer, so a click must leave both the stock
// and the shooter's ball alone.
TEST_F(Panel, OffTheGameScreenThePanelOnlyShowsTheStock) {
    LayerFunctionBallPanel* shown = LayerFunctionBallPanel::create(LayerFunctionBallPanel::kRightColumn);
    engine::Node* dialog = engine::Node::create();
    layer->addChild(dialog);
    dialog->addChild(shown);
    shown->onFunctionBallClicked(shown->getMenu()->getChildByTag(BallTypePause));
    EXPECT_EQ(stock(BallTypePause), 3);
    EXPECT_NE(muzzle()->functionType(), BallTypePause);
}

TEST_F(Panel, TheStockNotificationReloadsIt) {
    // Adding to the stock does not touch the panel: the count stays at 3 until the notification
    // arrives, then shows 3 + 5 = 8. No step is run in between, so the reload happens within the
    // post.
    oxakit::OxaIAPHelper::sharedOxaIAPHelper()->addFunctionBallNum(BallTypePause, 5);
    EXPECT_EQ(count(BallTypePause)->getCurrentNumber(), 3);
    engine::NotificationCenter::getInstance()->postNotification("NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    EXPECT_EQ(count(BallTypePause)->getCurrentNumber(), 8);
}

TEST_F(Panel, TheDumpShowsThePanelAndTheLevelsPowerUps) {
    manager()->dropFunctionBall(BallTypeAim, {640, 360});
    const std::string dump =
        oxakit::writeStateDump(engine::Director::getInstance()->getRunningScene(), 0, false);
    // Looks for each quoted name anywhere in the dump, so this proves that the members are
    // written, not where they are nested or, apart from the last one, what they hold.
    for (const char* member : {"\"functionBallPanel\"", "\"buttons\"", "\"powerups\"", "\"pauseTime\"",
                               "\"backwardDistance\"", "\"backwardPending\"", "\"dyeBall\"",
                               "\"lightningBalls\"", "\"slowDownClock\"", "\"giftBoxes\"", "\"kind\": 10"})
        EXPECT_NE(dump.find(member), std::string::npos) << member;
}

} // namespace
