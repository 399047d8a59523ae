// The scroll view: offset bounds, dragging with the finger, a fling that slows down and
// stops inside the bounds, springing back after an overrun, timed offsets with delegate
// calls, and drawing clipped to the view.
#include "engine/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"
#include "engine/LayerColor.h"
#include "engine/backend/HeadlessBackend.h"

namespace {

using engine::ScrollView;
using engine::ScrollViewDirection;
using engine::Size;
using engine::Vec2;

struct CountingDelegate : engine::ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;
};

class ScrollViewTest : public enginetest::CoreFixture {
  protected:
    // A 400 × 200 view at (100, 100) over a 1000 × 200 container, horizontal, running.
    ScrollView* runView(ScrollViewDirection direction = ScrollViewDirection::Horizontal,
                        const Size& content = {1000, 200}) {
        engine::Layer* container = engine::Layer::create();
        container->setContentSize(content);
        ScrollView* view = ScrollView::create({400, 200}, container);
        view->setDirection(direction);
        view->setPosition(100, 100);
        view->setDelegate(&delegate);
        runScene()->addChild(view);
        return view;
    }
    // One finger: down at `from`, then `moves` steps of `perStep`, one move per step.
    void drag(const Vec2& from, const Vec2& perStep, int moves, bool lift = true) {
        engine::TouchDispatcher* touches = director()->getTouchDispatcher();
        touches->touchBegan(0, from);
        Vec2 at = from;
        for (int i = 0; i < moves; ++i) {
            at += perStep;
            touches->touchMoved(0, at);
            step();
        }
        if (lift)
            touches->touchEnded(0, at);
    }
    // Steps until the view stops moving; returns the steps it took (or -1 after `limit`).
    int settle(ScrollView* view, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (!view->isScrolling())
                return i;
        }
        return -1;
    }

    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, OffsetBoundsKeepTheContentOverTheView) {
    struct Case {
        Size content;
        Vec2 min, max;
    } cases[] = {
        {{1000, 200}, {-600, 0}, {0, 0}},
        {{1000, 500}, {-600, -300}, {0, 0}},
        {{400, 200}, {0, 0}, {0, 0}},
        {{300, 100}, {0, 100}, {0, 100}}, // smaller than the view: rests at its top left
    };
    for (const Case& c : cases) {
        ScrollView* view = ScrollView::create({400, 200});
        view->setContentSize(c.content);
        EXPECT_EQ(view->getContainer()->getContentSize(), c.content);
        EXPECT_EQ(view->getViewSize(), Size(400, 200));
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), c.max);
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirection) {
    ScrollView* view = runView();
    // The first 8 points only start the drag; after that the content follows one for one.
    drag({300, 200}, {-10, 3}, 11, false);
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));
    EXPECT_GT(delegate.scrolls, 0);
    director()->getTouchDispatcher()->touchEnded(0, {190, 233});
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, FlingSlowsDownAndStopsInsideTheBounds) {
    ScrollView* view = runView();
    drag({450, 200}, {-12, 0}, 6);
    const float released = view->getContentOffset().x;
    float previousSpeed = 1e9f, previous = released;
    int steps = 0;
    while (view->isScrolling() && steps < 600) {
        step();
        ++steps;
        const float x = view->getContentOffset().x;
        EXPECT_LE(x, previous);                         // keeps going the same way...
        EXPECT_LE(previous - x, previousSpeed + 1e-3f); // ...ever slower
        previousSpeed = previous - x;
        previous = x;
    }
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LT(steps, 120);
    EXPECT_LT(view->getContentOffset().x, released - 100); // it did carry on
    EXPECT_GE(view->getContentOffset().x, view->minContainerOffset().x);
    const Vec2 rest = view->getContentOffset();
    step(30);
    EXPECT_EQ(view->getContentOffset(), rest);
}

TEST_F(ScrollViewTest, FlingPastTheEndSpringsBack) {
    ScrollView* view = runView();
    view->setContentOffset({-580, 0});
    drag({450, 200}, {-30, 0}, 4);
    EXPECT_GT(settle(view), 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));

    // Pulled past the start and held still before lifting: no fling, just the way back.
    view->setContentOffset({0, 0});
    drag({150, 200}, {20, 0}, 8, false);
    EXPECT_GT(view->getContentOffset().x, 0);
    step(10);
    director()->getTouchDispatcher()->touchEnded(0, {310, 200});
    EXPECT_GT(settle(view), 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WithoutBounceTheOffsetNeverLeavesTheBounds) {
    ScrollView* view = runView();
    view->setBounceable(false);
    drag({150, 200}, {25, 0}, 10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset({-900, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));
}

TEST_F(ScrollViewTest, TimedOffsetMovesEvenlyAndReportsEachStep) {
    ScrollView* view = runView(ScrollViewDirection::Both, {1000, 600});
    delegate.scrolls = 0;
    view->setContentOffsetInDuration({-300, -200}, 0.5f);
    step(15);
    EXPECT_NEAR(view->getContentOffset().x, -150, 0.01);
    EXPECT_NEAR(view->getContentOffset().y, -100, 0.01);
    step(15);
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, -200));
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(delegate.scrolls, 30);
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideAVisibleView) {
    ScrollView* view = runView();
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(1, {50, 50}); // outside
    EXPECT_FALSE(view->isDragging());
    touches->touchEnded(1, {50, 50});
    view->setVisible(false);
    touches->touchBegan(2, {300, 200});
    EXPECT_FALSE(view->isDragging());
    touches->touchEnded(2, {300, 200});
    view->setVisible(true);
    touches->touchBegan(3, {300, 200});
    EXPECT_TRUE(view->isDragging());
}

TEST_F(ScrollViewTest, DrawsOnlyInsideTheView) {
    auto backend = engine::HeadlessBackend::create({});
    ASSERT_NE(backend, nullptr);
    ScrollView* view = runView();
    view->getContainer()->addChild(engine::LayerColor::create({255, 255, 255, 255}, 1000, 200));
    view->setClippingToBounds(false);
    backend->renderFrame();
    EXPECT_EQ(backend->pixelAt(700, 520).r, 255);
    view->setClippingToBounds(true);
    backend->renderFrame();
    // Frame pixels: y down; the view spans x 100..500, design y 100..300 = rows 420..620.
    EXPECT_EQ(backend->pixelAt(300, 520).r, 255);
    EXPECT_EQ(backend->pixelAt(700, 520).r, 0);
    EXPECT_EQ(backend->pixelAt(300, 400).r, 0);
}

} // namespace
