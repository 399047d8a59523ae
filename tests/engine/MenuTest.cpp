// Menus: press selects, moving off unselects, release on the item activates; toggles
// advance before calling back; alignment centres items on the menu's origin; priorities.
#include "engine/Menu.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Layer.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Scene.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemToggle;
using engine::Ref;
using engine::Size;
using engine::Vec2;

// Drives menus through the director's touch dispatcher rather than by calling the menu, so
// priorities, claiming and swallowing take part in each test.
class MenuTest : public enginetest::CoreFixture {
  protected:
    // An item of `size` centred at `position` in the menu, logging its activations.
    MenuItem* item(const std::string& name, const Vec2& position, const Size& size = {100, 40}) {
        // The name is captured by value because the callback runs long after this call has
        // returned; the log is reached through the fixture.
        MenuItem* it = MenuItem::create([this, name](Ref*) { log.add(name); });
        it->setContentSize(size);
        it->setPosition(position);
        return it;
    }
    // A running menu at the design centre (640, 360) holding `items`.
    Menu* runMenu(std::initializer_list<MenuItem*> items) {
        Menu* menu = Menu::create(items);
        runScene()->addChild(menu);
        return menu;
    }
    // Press, move and release all use touch id 0, so together they form one finger's gesture.
    void press(const Vec2& at) { director()->getTouchDispatcher()->touchBegan(0, at); }
    void move(const Vec2& to) { director()->getTouchDispatcher()->touchMoved(0, to); }
    void release(const Vec2& at) { director()->getTouchDispatcher()->touchEnded(0, at); }

    enginetest::EventLog log;
};

TEST_F(MenuTest, DefaultsToTheDesignCentreAndMenuPriority) {
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->getPosition(), Vec2(640, 360));
    EXPECT_EQ(menu->getTouchPriority(), engine::TouchDispatcher::kMenuPriority);
    EXPECT_TRUE(menu->isSwallowsTouches());
}

// The release activates the item under the finger at that moment, not the one first pressed: the
// touch starts on a, crosses the gap between y 380 and 440, where nothing is selected, and ends on
// b, so only b is logged.
TEST_F(MenuTest, SelectionFollowsTheFingerAndReleaseActivates) {
    MenuItem* a = item("a", {0, 0});   // world x 590..690, y 340..380
    MenuItem* b = item("b", {0, 100}); // world y 440..480
    Menu* menu = runMenu({a, b});

    press({600, 350});
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), a);
    move({600, 420}); // between the two
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    move({600, 450}); // onto b
    EXPECT_TRUE(b->isSelected());
    release({600, 450});
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(log.take(), std::vector<std::string>{"b"});

    // Pressed on a, released off every item: nothing happens.
    press({600, 350});
    release({900, 100});
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(a->isSelected());
}

// Three separate reasons to ignore a touch: a disabled item, a disabled menu and a hidden item.
// Each is undone before the next is set, so that every tap tests one reason alone.
TEST_F(MenuTest, DisabledItemsAndMenusIgnoreTheFinger) {
    MenuItem* a = item("a", {0, 0});
    Menu* menu = runMenu({a});
    a->setEnabled(false);
    press({640, 360});
    release({640, 360});
    a->setEnabled(true);
    menu->setEnabled(false);
    press({640, 360});
    release({640, 360});
    EXPECT_TRUE(log.take().empty());
    menu->setEnabled(true);
    a->setVisible(false);
    press({640, 360});
    release({640, 360});
    EXPECT_TRUE(log.take().empty());
}

// The items span x 590..690 and 610..710, so a touch at 650 hits both. The upper one is added
// first, which shows that z decides and not the order of arrival.
TEST_F(MenuTest, TopmostItemWinsAnOverlap) {
    MenuItem* under = item("under", {0, 0});
    MenuItem* over = item("over", {20, 0});
    Menu* menu = runMenu({});
    menu->addChild(over, 2);
    menu->addChild(under, 1);
    press({650, 360});
    release({650, 360});
    EXPECT_EQ(log.take(), std::vector<std::string>{"over"});
}

// The callback belongs to the item that it detaches, and it still uses its captures after the
// parent has let go. The item must therefore outlive the call, and the menu must cope with losing
// a child while it handles the release.
TEST_F(MenuTest, ItemRemovedByItsOwnCallbackIsSafe) {
    Menu* menu = runMenu({});
    MenuItem* self = MenuItem::create([&](Ref* sender) {
        static_cast<MenuItem*>(sender)->removeFromParent();
        log.add("gone");
    });
    self->setContentSize({50, 50});
    menu->addChild(self);
    press({640, 360});
    release({640, 360});
    EXPECT_EQ(log.take(), std::vector<std::string>{"gone"});
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    // Runs one more frame with the item gone, in case something still refers to it.
    step();
}

// The index moves before the callback runs, so three taps from index 0 report 1, 0, 1. Only the
// selected sub-item is a child of the toggle, and the toggle takes over its size, which is why the
// width goes from 60 to 80.
TEST_F(MenuTest, ToggleAdvancesThenCallsBack) {
    MenuItem* on = item("", {0, 0}, {60, 60});
    MenuItem* off = item("", {0, 0}, {80, 60});
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {on, off});
    runMenu({toggle});
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));

    for (int i = 0; i < 3; ++i) {
        press({640, 360});
        release({640, 360});
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(toggle->getContentSize(), Size(80, 60));
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);

    toggle->setSelectedIndex(0);
    // With two sub-items the valid indices are 0 and 1; 7 leaves the selection as it was.
    toggle->setSelectedIndex(7); // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(log.take().empty()); // the sub-items' own callbacks never run
}

// Items are placed from the top down or from left to right, using their scaled sizes. Vertically
// with padding 10 the total is 160, so the column starts at 80: a is centred at 80 − 20 = 60, b at
// 30 − 20 = 10 and d at −20 − 30 = −50. Horizontally with padding 5 the row is 190 wide and starts
// at −95, which puts a at −45, b at 10 + 30 = 40 and d at 75 + 10 = 85.
TEST_F(MenuTest, AlignmentCentresItemsOnTheOrigin) {
    struct Case {
        bool vertical;
        float padding;
        std::vector<Vec2> expected;
    } cases[] = {
        // Heights 40, 20 (scaled 2 → 40), 60; total 140 + 2 × padding.
        {true, 10, {{0, 60}, {0, 10}, {0, -50}}},
        {true, 0, {{0, 50}, {0, 10}, {0, -40}}},
        // Widths 100, 30 (scaled 2 → 60), 20; total 180 + 2 × padding.
        {false, 5, {{-45, 0}, {40, 0}, {85, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        MenuItem* a = item("a", {}, {100, 40});
        MenuItem* b = item("b", {}, {30, 20});
        b->setScale(2);
        MenuItem* d = item("d", {}, {20, 60});
        Menu* menu = Menu::create({a, b, d});
        if (c.vertical)
            menu->alignItemsVerticallyWithPadding(c.padding);
        else
            menu->alignItemsHorizontallyWithPadding(c.padding);
        EXPECT_EQ(a->getPosition(), c.expected[0]);
        EXPECT_EQ(b->getPosition(), c.expected[1]);
        EXPECT_EQ(d->getPosition(), c.expected[2]);
    }
}

// A layer below the menu that claims every touch, to see what the menu lets through.
struct CatchAll : engine::Layer {
    static CatchAll* create() {
        auto* layer = new CatchAll();
        return engine::autoreleased(layer, layer->init());
    }
    bool onTouchBegan(engine::Touch*) override {
        // Counts touches offered to the layer; returning true claims them, so only the swallowing
        // setting decides whether others see them too.
        ++began;
        return true;
    }
    int began = 0;
};

// A lower priority number is asked first. At −129 the layer sees the touch before the menu but
// does not swallow it, so both react. With the menu at −130 a touch on its item is swallowed and
// the layer's count stays at 1, while a touch beside the item is not claimed and raises it to 2.
TEST_F(MenuTest, SwallowsWhatItClaimsAndTakesAnotherPriority) {
    MenuItem* a = item("a", {0, 0});
    Menu* menu = Menu::create({a});
    CatchAll* below = CatchAll::create();
    below->setTouchPriority(-129); // asked before the menu at first
    below->setSwallowsTouches(false);
    below->setTouchEnabled(true);
    engine::Scene* scene = runScene();
    scene->addChild(below);
    scene->addChild(menu);

    press({640, 360});
    release({640, 360});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"a"});

    menu->setHandlerPriority(-130); // like a dialog's menu: ahead of the layer, and swallowing
    press({640, 360});
    release({640, 360});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"a"});
    press({100, 100}); // not on an item: the menu does not claim it
    release({100, 100});
    EXPECT_EQ(below->began, 2);
}

// Exactly one of the three pictures is visible in each state, and the button takes its size from
// the normal one.
TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    engine::Node* normal = engine::Node::create();
    normal->setContentSize({40, 20});
    engine::Node* pressed = engine::Node::create();
    engine::Node* disabled = engine::Node::create();
    auto* button = engine::MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    button->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    button->unselected();
    button->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // One picture for normal and pressed alike stays a single child.
    engine::Node* same = engine::Node::create();
    // The same node serves two states, so it must be added only once and must not be hidden as the
    // normal picture when it is needed as the pressed one.
    auto* shared = engine::MenuItemSprite::create(same, same);
    EXPECT_EQ(shared->getChildrenCount(), 1u);
    shared->selected();
    EXPECT_TRUE(same->isVisible());
}

} // namespace
