// The finger-friendly menu: the 15-point slip rule, the z-order hit and passing touches on.
#include "HeadlessSceneFixture.h"

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "framework/OxaMenu.h"

using engine::Vec2;
using oxakit::OxaMenu;

namespace {

// A layer behind the menu that notes whether it got the touch.
class BackLayer : public engine::Layer {
  public:
    static BackLayer* create() {
        auto* layer = new BackLayer();
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!engine::Layer::init())
            return false;
        setTouchPriority(-1);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch; the count shows whether the menu let it through at all.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Sends touches through the headless backend to a menu in the running scene and counts button
// presses. Buttons are not moved from the menu's origin, so several of them overlap fully and
// z-order, visibility and order of adding decide which one is hit.
class FingerMenu : public HeadlessSceneTest {
  protected:
    // A 100 x 60 button centred at the menu's origin, the design centre (640, 360).
    engine::MenuItem* addButton(int z, int* presses) {
        // The callback keeps the pointer, so the counter must live as long as a touch can reach
        // the button.
        engine::MenuItem* item = engine::MenuItem::create([presses](engine::Ref*) { ++*presses; });
        item->setContentSize({100, 60});
        menu->addChild(item, z);
        return item;
    }
    void SetUp() override {
        HeadlessSceneTest::SetUp();
        menu = OxaMenu::create();
        scene->addChild(menu);
    }
    // Moves in two equal halves and lifts at the far end: 16 points go 640, 648, 656. That stays
    // inside the button, which spans 590 to 690, so a missing press comes from the slip rule and
    // not from leaving the button.
    void slide(float distance) {
        backend->touchBegan({640, 360});
        backend->touchMoved({640 + distance / 2, 360});
        backend->touchMoved({640 + distance, 360});
        backend->touchEnded({640 + distance, 360});
    }
    OxaMenu* menu = nullptr;
};

} // namespace

TEST_F(FingerMenu, ASlideOfMoreThanFifteenPointsActivatesNothing) {
    int presses = 0;
    engine::MenuItem* button = addButton(0, &presses);
    // The limit itself still counts as a press: 15 activates, 16 does not.
    slide(15.0f);
    EXPECT_EQ(presses, 1);
    slide(16.0f);
    EXPECT_EQ(presses, 1);
    // A slip also clears the highlight and ends the tracking, so nothing is left over for the next
    // touch.
    EXPECT_FALSE(button->isSelected());
    EXPECT_FALSE(menu->isTrackingTouch());
    slide(0.0f);
    EXPECT_EQ(presses, 2) << "the menu takes presses again after a slip";
}

TEST_F(FingerMenu, TheHighestZOrderWinsAndEqualZOrderKeepsTheEarlierChild) {
    int low = 0, high = 0, early = 0, late = 0;
    // The higher button is added first, so a rule that simply took the last child added would fail
    // here.
    addButton(2, &high);
    addButton(1, &low);
    backend->tap({640, 360});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    menu->removeAllChildren();
    addButton(0, &early);
    addButton(0, &late);
    backend->tap({640, 360});
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);

    menu->removeAllChildren();
    // Both items would win by z-order, 5 and 4 against 0, if hidden or disabled ones were
    // considered.
    engine::MenuItem* hidden = addButton(5, &late);
    hidden->setVisible(false);
    engine::MenuItem* disabled = addButton(4, &late);
    disabled->setEnabled(false);
    addButton(0, &early);
    backend->tap({640, 360});
    EXPECT_EQ(early, 2) << "hidden and disabled items are not hit";
    EXPECT_EQ(late, 0);
}

TEST_F(FingerMenu, APressOnAButtonAlsoReachesTheHandlersBehind) {
    BackLayer* behind = BackLayer::create();
    // The layer lies behind the menu, and one tap must both press the button and raise its count.
    scene->addChild(behind, -1);
    int presses = 0;
    addButton(0, &presses);
    backend->tap({640, 360});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(behind->began, 1);
}
