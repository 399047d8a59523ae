// The shop: purchases against the price list, the notification after every press, closing
// over a level and over the title, and touches kept from the screen below.
#include "DialogFixture.h"

#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/OxaNumber.h"
#include "screens/LayerFunctionBallPanel.h"
#include "shooter/Shooter.h"

namespace {

using dialogtest::DialogFixture;

// Opens the shop alone, over a level or over the title, and follows a press through it. The
// sender's tag picks an entry of the price list, the gold pays for one ball of that entry's kind,
// and a notification goes out whether or not the purchase succeeded. The gold number, the level's
// display and the ball panels are then checked against the shared store and stock. Gold is set
// before the shop opens wherever the opening state matters, since the first number and the dimmed
// prices depend on it.
class Shop : public DialogFixture {
  protected:
    // A shop on a bare scene.
    ShopLayer* openAlone() {
        // Stands in for a screen below the shop when a test needs none. The scene is started with
        // runWithScene(), so this is meant for the start of a test, before another scene runs.
        engine::Scene* scene = engine::Scene::create();
        ShopLayer* shop = ShopLayer::create();
        scene->addChild(shop, ShopLayer::kDialogZ);
        engine::Director::getInstance()->runWithScene(scene);
        return shop;
    }
    static engine::MenuItem* priceButton(ShopLayer* shop, int tag) {
        // The buttons are split between two menus, so both are searched. An unknown tag gives
        // nullptr, which menuBuyFB() takes as a sender that buys nothing.
        for (engine::Menu* menu : {shop->getLeftPriceMenu(), shop->getRightPriceMenu()}) {
            if (auto* item = menu->getChildByTag<engine::MenuItem>(tag))
                return item;
        }
        return nullptr;
    }
};

TEST_F(Shop, PriceButtonsStandInTwoColumnsByTag) {
    ShopLayer* shop = openAlone();
    const std::vector<int> left{101, 102, 103, 104}, right{105, 106, 107, 108};
    for (auto [menu, tags] :
         {std::pair{shop->getLeftPriceMenu(), left}, std::pair{shop->getRightPriceMenu(), right}}) {
        std::vector<int> shown;
        // Higher than any button, so the first one passes and each following one must stand lower
        // than the one before.
        float previousY = 1e9f;
        for (engine::Node* item : menu->getChildren()) {
            shown.push_back(item->getTag());
            EXPECT_LT(item->getPosition().y, previousY); // top to bottom
            previousY = item->getPosition().y;
        }
        EXPECT_EQ(shown, tags);
    }
    // Positions are written as offsets from the middle of the 1280 by 720 design area, (640, 360),
    // so the left menu stands at (575, 290).
    EXPECT_EQ(shop->getLeftPriceMenu()->getPosition(), engine::Vec2(640 - 65, 360 - 70));
    EXPECT_EQ(shop->getRightPriceMenu()->getPosition(), engine::Vec2(640 + 286, 360 - 70));
    EXPECT_EQ(shop->getCloseMenu()->getPosition(), engine::Vec2(640 + 338, 360 + 185));
    EXPECT_EQ(shop->getGoldNumber()->getPosition(), engine::Vec2(640 - 80, 360 - 303));
}

TEST_F(Shop, TwelveGoldBuyOneBombAndThenNothing) {
    setGold(12);
    ShopLayer* shop = openAlone();
    EXPECT_EQ(shop->getGoldNumber()->getCurrentNumber(), 12);
    // Button 102 sells kind 3 for 12 gold and button 101 sells kind 2 for 15. With 12 gold the
    // first press leaves exactly 0, and the second must change neither gold nor stock.
    const int bombs = stock()->getFunctionBallNum(3), pauses = stock()->getFunctionBallNum(2);

    tap(priceButton(shop, 102));
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(stock()->getFunctionBallNum(3), bombs + 1);
    EXPECT_EQ(shop->getGoldNumber()->getCurrentNumber(), 0);
    EXPECT_EQ(notifications, 1);

    tap(priceButton(shop, 101)); // 15 gold: too dear now
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(stock()->getFunctionBallNum(2), pauses);
    // Told all the same, with the click and the coin sound of each press.
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(playCount("sound/click.mp3"), 2);
    EXPECT_EQ(playCount("sound/addcoin.mp3"), 2);
}

TEST_F(Shop, APriceTheGoldCannotPayShowsDimmedAndAPressSaysSo) {
    setGold(12);
    ShopLayer* shop = openAlone();
    const engine::Color3B white{255, 255, 255};
    // Having exactly the price is enough: 12 gold against a price of 12 keeps the button at full
    // colour, while 15 is out of reach.
    EXPECT_EQ(priceButton(shop, 102)->getColor(), white) << "12 gold pay for a bomb";
    EXPECT_NE(priceButton(shop, 101)->getColor(), white) << "but not for a pause ball";
    // The note is a bitmap font label added directly to the shop, so counting such children counts
    // the notes.
    auto notes = [&] {
        int n = 0;
        for (engine::Node* child : shop->getChildren())
            n += dynamic_cast<engine::LabelBMFont*>(child) != nullptr;
        return n;
    };
    tap(priceButton(shop, 101));
    EXPECT_EQ(notes(), 1) << "not enough gold";
    tap(priceButton(shop, 102));
    EXPECT_EQ(gold(), 0);
    // The dimming must follow the gold while the shop is open: after the purchase 0 is left, and
    // the same button that was white can no longer be paid.
    EXPECT_NE(priceButton(shop, 102)->getColor(), white) << "dimmed once the gold is spent";
}

TEST_F(Shop, NotEnoughGoldStaysOnTheBoardOverEveryPrice) {
    // With no gold, a press on each price is refused and brings up a note.
    setGold(0);
    ShopLayer* shop = openAlone();
    engine::SpriteFrame* boardFrame =
        engine::SpriteFrameCache::getInstance().spriteFrameByName("shop/shopbg.png");
    const engine::Node* board = nullptr;
    for (engine::Node* child : shop->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
            sprite != nullptr && sprite->isFrameDisplayed(boardFrame))
            board = sprite;
    ASSERT_NE(board, nullptr);
    // Board and notes are both children of the shop, so their bounding boxes share one coordinate
    // system and can be compared directly.
    const engine::Rect onBoard = board->boundingBox();
    for (const ShopLayer::Price& price : ShopLayer::kPriceList) {
        tap(priceButton(shop, price.tag));
        engine::LabelBMFont* note = nullptr;
        // The loop runs on to the last label without stopping, because notes from earlier presses
        // may still be there. The sides are checked for each price, since a note near an outer
        // column could stick out over the board's edge.
        for (engine::Node* child : shop->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child))
                note = label; // the newest
        ASSERT_NE(note, nullptr) << price.tag;
        const engine::Rect box = note->boundingBox();
        EXPECT_GE(box.getMinX(), onBoard.getMinX()) << price.tag;
        EXPECT_LE(box.getMaxX(), onBoard.getMaxX()) << price.tag;
    }
}

TEST_F(Shop, EveryButtonChargesItsPriceForItsKind) {
    ShopLayer* shop = openAlone();
    for (const ShopLayer::Price& price : ShopLayer::kPriceList) {
        // Refilled for each entry, so that no price fails for want of gold and the difference is
        // that entry's price alone.
        setGold(100);
        const int before = stock()->getFunctionBallNum(price.ballType);
        // Calls the handler directly with the button as sender, leaving out the touch, so the test
        // is about the lookup by tag.
        shop->menuBuyFB(priceButton(shop, price.tag));
        EXPECT_EQ(gold(), 100 - price.gold) << price.tag;
        EXPECT_EQ(stock()->getFunctionBallNum(price.ballType), before + 1) << price.tag;
    }
    // A sender that is not a price button buys nothing but still tells.
    setGold(100);
    shop->menuBuyFB(nullptr);
    EXPECT_EQ(gold(), 100);
    // Eight price buttons and the null sender make 9, so a press that buys nothing is announced as
    // well.
    EXPECT_EQ(notifications, 9);
}

TEST_F(Shop, GoldChangedElsewhereShowsAtOnce) {
    ShopLayer* shop = openAlone();
    store()->addCurrentGold(40);
    // The test posts the change itself, standing in for whoever altered the gold outside the shop.
    // The shop has to pick up the new amount from this signal, and the single coin sound shows
    // that it reacted once.
    engine::NotificationCenter::getInstance()->postNotification("NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    EXPECT_EQ(shop->getGoldNumber()->getLastNumber(), 40); // shown, not counted up
    EXPECT_EQ(playCount("sound/addcoin.mp3"), 1);
}

TEST_F(Shop, ClosingOverALevelResumesIt) {
    startLevel(1);
    backend->step(2);
    // Called without a sender, as the handler does not need one to open the shop. The level must
    // be paused from then on, and closing has to undo that along with removing the shop.
    layer->onShopPressed(nullptr);
    ShopLayer* shop = childOf<ShopLayer>(layer);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), ShopLayer::kDialogZ);
    EXPECT_EQ(manager()->levelState, LevelState::Paused);
    // The state dump has a "shop" entry while the shop is open, and it must be gone again after
    // closing.
    EXPECT_NE(dump().find("\"shop\": {"), std::string::npos);

    tap(shop->getCloseMenu()->getChildren().front());
    EXPECT_EQ(childOf<ShopLayer>(layer), nullptr);
    EXPECT_EQ(manager()->levelState, LevelState::Playing);
    EXPECT_EQ(dump().find("\"shop\""), std::string::npos);
}

TEST_F(Shop, TheBackKeyClosesTheShopOverALevelAndResumes) {
    startLevel(1);
    backend->step(2);
    layer->onShopPressed(nullptr);
    ASSERT_NE(childOf<ShopLayer>(layer), nullptr);
    // The key has to end in the same state as the close button: the shop is removed and the level
    // is playing, not left paused.
    backend->pressKey(engine::KeypadKey::Back);
    backend->step(1);
    EXPECT_EQ(childOf<ShopLayer>(layer), nullptr);
    EXPECT_EQ(manager()->levelState, LevelState::Playing);
}

TEST_F(Shop, GoldFromCombosBuysInTheLevelAndTheHudFollows) {
    startLevel(1);
    backend->step(2);
    layer->addGold(12); // combo pay
    backend->step(40);
    layer->onShopPressed(nullptr);
    ShopLayer* shop = childOf<ShopLayer>(layer);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getGoldNumber()->getCurrentNumber(), 12);
    tap(priceButton(shop, 102));
    EXPECT_EQ(gold(), 0);
    // The amount is held in several places: the store, the level's shown gold and the number on
    // the bar. A purchase made in the shop has to reach them all, or the level would go on showing
    // 12.
    EXPECT_EQ(layer->getShownGold(), 0);
    EXPECT_EQ(layer->getHudBar()->getChildByTag<oxakit::OxaNumber>(GameLayer::kGoldTag)->getCurrentNumber(),
              0);
}

TEST_F(Shop, APurchaseShowsTheKindInBothPanelsAtOnce) {
    // Uses up the stock until the call reports that none is left, so the body is empty. Both
    // panels must start without the dye button for its appearance to mean something.
    while (stock()->useFunctionBall(BallTypeDye)) {
    }
    setGold(18);
    startLevel(1);
    backend->step(400); // rolling, so the game's panel could load the shooter
    layer->onShopPressed(nullptr);
    ShopLayer* shop = childOf<ShopLayer>(layer);
    ASSERT_NE(shop, nullptr);
    auto* gamePanel = dynamic_cast<LayerFunctionBallPanel*>(layer->getFunctionBallPanel());
    LayerFunctionBallPanel* shopPanel = shop->getFunctionBallPanel();
    ASSERT_NE(gamePanel, nullptr);
    ASSERT_NE(shopPanel, nullptr);
    EXPECT_EQ(shopPanel->getLayout(), LayerFunctionBallPanel::kRightColumn);
    EXPECT_FALSE(gamePanel->hasButton(BallTypeDye));
    EXPECT_FALSE(shopPanel->hasButton(BallTypeDye));

    tap(priceButton(shop, 105));
    // One purchase has to update two separate panels, the game's lying under the shop's, without
    // closing or reopening either.
    EXPECT_TRUE(gamePanel->hasButton(BallTypeDye));
    EXPECT_TRUE(shopPanel->hasButton(BallTypeDye));

    // The shop's panel, right over the game's, only clicks: nothing is loaded or spent.
    audio().clearCalls();
    // The purchase made a click of its own, so the calls are cleared before counting. The stock
    // was emptied and one ball bought, so a count of 1 afterwards means the tap spent nothing.
    const int loaded = Shooter::current()->currentBall()->ballType();
    tapAt(shopPanel->getFunctionBallPosition(BallTypeDye));
    EXPECT_EQ(playCount("sound/click.mp3"), 1);
    EXPECT_EQ(stock()->getFunctionBallNum(BallTypeDye), 1);
    EXPECT_EQ(Shooter::current()->currentBall()->ballType(), loaded);
    EXPECT_EQ(childOf<ShopLayer>(layer), shop);
}

TEST_F(Shop, ClosingOverTheTitleOnlyRemovesIt) {
    WelcomeLayer* title = startTitle();
    backend->step(1);
    title->menuShopCallback(nullptr);
    ShopLayer* shop = childOf<ShopLayer>(title);
    ASSERT_NE(shop, nullptr);
    tap(shop->getCloseMenu()->getChildren().front());
    backend->step(2);
    EXPECT_EQ(childOf<ShopLayer>(title), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    // The running scene must still be the title's own parent. Over the title there is no level to
    // resume, so closing may not start a scene change.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), title->getParent());
}

TEST_F(Shop, NothingBelowTheShopTakesATouch) {
    // Over the title: the play button under the board stays still.
    WelcomeLayer* title = startTitle();
    backend->step(1);
    title->menuShopCallback(nullptr);
    engine::Node* play = nullptr;
    for (engine::Node* child : title->getChildren()) {
        // The menu with the play button is recognised by its four items, and the button is its
        // first. If that number changes, nothing is found and the assertion below stops the test.
        if (auto* menu = dynamic_cast<engine::Menu*>(child);
            menu != nullptr && menu->getChildren().size() == 4)
            play = menu->getChildren().front();
    }
    ASSERT_NE(play, nullptr);
    tap(play);
    backend->step(2);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    // The director is purged so that the level can start as a first scene, with nothing left over
    // from the title.
    engine::Director::purge();

    // Over a level: a touch on the board neither turns nor fires the shooter.
    startLevel(1);
    backend->step(400); // rolling
    layer->onShopPressed(nullptr);
    Shooter* shooter = Shooter::current();
    // Taken after the shop has opened and compared after the touch. The empty list of flying balls
    // covers the other half, since a shot could leave without the shooter turning.
    const float rotation = shooter->getRotation();
    tapAt({200, 600});
    EXPECT_EQ(shooter->getRotation(), rotation);
    EXPECT_TRUE(manager()->flyingBalls.empty());
}

} // namespace
