// The paging scroll view: one page per drag, the last page as the limit, the fourfold
// fling, and buttons inside it.
#include "HeadlessSceneFixture.h"

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "framework/OxaMenu.h"
#include "framework/OxaScrollView.h"

using engine::Vec2;
using oxakit::OxaScrollView;

namespace {

// Drags scroll views through the headless backend and checks the page and the content offset once
// they settle. The offset falls as the content moves left, so page n rests at -400 * n. Time
// passes only through backend steps, which is why the gestures step between moves and again after
// the lift.
class PagingView : public HeadlessSceneTest {
  protected:
    // A 400 x 300 view at the origin over a strip of `pages` pages.
    OxaScrollView* makeView(int pages, bool paging) {
        // Pages are as wide as the view: five make a strip of 2000, whose offset runs from 0 to
        // -1600.
        engine::Layer* strip = engine::Layer::create();
        strip->setContentSize({400.0f * pages, 300});
        OxaScrollView* view = OxaScrollView::create({400, 300}, strip);
        view->setDirection(engine::ScrollViewDirection::Horizontal);
        view->setPagingEnabled(paging);
        scene->addChild(view);
        return view;
    }
    // Drags from x = 300 by `dx` in four moves, one step apart, then lifts and lets it settle.
    void drag(float dx, int settleSteps = 60) {
        backend->touchBegan({300, 150});
        backend->touchMoved({300 + (dx > 0 ? 10.0f : -10.0f), 150}); // past the move threshold
        for (int i = 1; i <= 4; ++i) {
            backend->step();
            // For dx = -60 the finger passes 285, 270, 255 and 240, one step apart, so the view
            // sees a steady speed and not one jump.
            backend->touchMoved({300 + dx * i / 4, 150});
        }
        backend->touchEnded({300 + dx, 150});
        backend->step(settleSteps);
    }
};

} // namespace

TEST_F(PagingView, ADragOfATenthOfAPageMovesExactlyOnePage) {
    OxaScrollView* view = makeView(5, true);
    // 60 of 400 points is 0.15 of a page, far less than half, and still turns it.
    drag(-60);
    EXPECT_EQ(view->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -400);
    drag(-900);
    EXPECT_EQ(view->getCurrentPage(), 2) << "however far it went";
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -800);
    // Dragging right goes back a page.
    drag(+100);
    EXPECT_EQ(view->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -400);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(PagingView, ADragPastTheLastPageSettlesOnIt) {
    OxaScrollView* view = makeView(2, true);
    // With two pages the lowest offset is 400 - 800 = -400. The first drag reaches it and the
    // second has no page to go to; the two drags right test the front end in the same way.
    drag(-200);
    drag(-200);
    EXPECT_EQ(view->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -400);
    drag(+300);
    drag(+300);
    EXPECT_EQ(view->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
}

TEST_F(PagingView, WithoutPagingTheFlingGoesAboutFourTimesAsFar) {
    // Puts one and the same gesture on either view and measures from the moment of release, so the
    // drag itself does not count. The result is positive because the offset falls as the content
    // moves left.
    auto travelAfterRelease = [&](engine::ScrollView* view) {
        backend->touchBegan({300, 150});
        backend->touchMoved({290, 150});
        for (int i = 1; i <= 4; ++i) {
            backend->step();
            backend->touchMoved({290.0f - 10 * i, 150});
        }
        float released = view->getContentOffset().x;
        backend->touchEnded({250, 150});
        backend->step(600);
        return released - view->getContentOffset().x;
    };
    engine::Layer* strip = engine::Layer::create();
    // Wide enough that neither fling reaches the end of the strip, which would cut the travel
    // short and spoil the ratio.
    strip->setContentSize({100000, 300});
    engine::ScrollView* plain = engine::ScrollView::create({400, 300}, strip);
    plain->setDirection(engine::ScrollViewDirection::Horizontal);
    scene->addChild(plain);
    float plainTravel = travelAfterRelease(plain);
    // Both views sit at the same place, so the first has to go before the second one gets its
    // touches.
    scene->removeChild(plain);

    strip = engine::Layer::create();
    strip->setContentSize({100000, 300});
    OxaScrollView* strong = OxaScrollView::create({400, 300}, strip);
    strong->setDirection(engine::ScrollViewDirection::Horizontal);
    scene->addChild(strong);
    float strongTravel = travelAfterRelease(strong);

    ASSERT_GT(plainTravel, 0);
    // The bounds leave room around four, since the fling is played out in whole steps and does not
    // scale exactly.
    EXPECT_GT(strongTravel / plainTravel, 3.5f);
    EXPECT_LT(strongTravel / plainTravel, 5.0f);
}

TEST_F(PagingView, APressOnAButtonInsideReachesBothTheButtonAndTheView) {
    OxaScrollView* view = makeView(3, false);
    oxakit::OxaMenu* menu = oxakit::OxaMenu::create();
    menu->setPosition(200, 150);
    int presses = 0;
    engine::MenuItem* button = engine::MenuItem::create([&presses](engine::Ref*) { ++presses; });
    button->setContentSize({80, 80});
    menu->addChild(button);
    // Inside the container at offset 0, the menu's position (200, 150) is also the point touched
    // below.
    view->getContainer()->addChild(menu);

    backend->touchBegan({200, 150});
    // Holds from the start of the touch, before any move. As the finger then lifts where it went
    // down, the button still gets its press.
    EXPECT_TRUE(view->isDragging()) << "the view claimed the touch too";
    backend->touchEnded({200, 150});
    EXPECT_EQ(presses, 1);
}
