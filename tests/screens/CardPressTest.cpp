// Presses on the cards of the theme strip and the level grid: the eye badge of a level
// card, the answer of a locked theme card (its bubble inside the visible area at every
// window shape, gone when the strip moves, the focus kept on the card) and the strip's
// arrows at its ends.

#include "ScreenFixture.h"
#include "engine/MenuItem.h"
#include "screens/GameLayer.h"
#include "screens/HintBubble.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeItem.h"

namespace {

using screentest::ScreenFixture;

class CardPress : public ScreenFixture {
  protected:
    static std::string touchAt(engine::Vec2 at) {
        return "touch " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nstep 1";
    }
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace({0, 0});
        const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    engine::MenuItem* focused() const {
        return engine::Director::getInstance()->getInputDispatcher()->focus().focused();
    }
    int watchCalls() const {
        return static_cast<int>(
            std::count(host->calls.begin(), host->calls.end(), "CPP_watchBestRun (I)V 1"));
    }
};

TEST_F(CardPress, TheEyeBadgeOpensTheReplayWhereverItIsPressedAndTheRestOfTheCardStartsTheLevel) {
    host->boolAnswers["hasBestRun"] = true;
    runScreen(LevelSelectLayer::scene());
    engine::MenuItem* eye = button("buttonwatch.png");
    ASSERT_NE(eye, nullptr);
    ASSERT_EQ(eye->getTag(), 1);
    const engine::Rect badge = worldBox(eye);
    // The badge's centre and its corner over the card, then the card's own middle.
    run(touchAt({badge.getMidX(), badge.getMidY()}));
    EXPECT_EQ(watchCalls(), 1);
    run(touchAt({badge.getMinX() + 6, badge.getMinY() + 6}));
    EXPECT_EQ(watchCalls(), 2);
    EXPECT_EQ(screen<GameLayer>(), nullptr);
    run(touchAt(centreOf(eye->getParent()->getChildren().front())) + "\nstep 70");
    EXPECT_EQ(watchCalls(), 2);
    EXPECT_NE(screen<GameLayer>(), nullptr);
}

TEST_F(CardPress, ALockedThemeAnswersInsideTheVisibleAreaAtEveryShapeAndKeepsTheFocus) {
    for (engine::Size frame : {engine::Size{1280, 720}, engine::Size{800, 600}, engine::Size{720, 1280},
                               engine::Size{2560, 1080}, engine::Size{1024, 768}}) {
        const std::string shape = std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
        start(frame);
        runScreen(LayerThemeSelect::scene());
        auto* strip = screen<LayerThemeSelect>();
        ASSERT_NE(strip, nullptr);
        const engine::Rect visible = engine::Director::getInstance()->getVisibleDesignRect();
        // The locked second card peeks in at the right edge: a tap on the part that shows.
        auto* card = static_cast<ThemeItem*>(strip->getStripView()->getContainer()->getChildByTag(2));
        ASSERT_TRUE(card->isLocked());
        const engine::Rect box = worldBox(card->getButton());
        const float right = std::min(box.getMaxX(), visible.getMaxX());
        ASSERT_LT(box.getMinX(), right) << shape;
        run(touchAt({(box.getMinX() + right) / 2, box.getMidY()}));
        auto* bubble = strip->getChildByTag<HintBubble>(screenkit::kLockedHintTag);
        ASSERT_NE(bubble, nullptr) << shape;
        EXPECT_EQ(bubble->getText(), ThemeItem::howToUnlock(2));
        const engine::Rect shown = worldBox(bubble);
        EXPECT_GE(shown.getMinX(), visible.getMinX()) << shape;
        EXPECT_LE(shown.getMaxX(), visible.getMaxX()) << shape;
        EXPECT_GE(shown.getMinY(), visible.getMinY()) << shape;
        EXPECT_LE(shown.getMaxY(), visible.getMaxY()) << shape;

        // Right moves the strip: the bubble goes, the focus rests on the locked card and
        // Return answers there again instead of leaving for the title.
        run("key Right\nstep 1");
        EXPECT_EQ(strip->getChildByTag(screenkit::kLockedHintTag), nullptr) << shape;
        EXPECT_EQ(focused(), card->getButton()) << shape;
        run("key Return\nstep 70");
        EXPECT_NE(screen<LayerThemeSelect>(), nullptr) << shape;
        EXPECT_NE(strip->getChildByTag(screenkit::kLockedHintTag), nullptr) << shape;
    }
}

TEST_F(CardPress, TheStripsArrowsAreDisabledWhereTheyLeadNowhere) {
    runScreen(LayerThemeSelect::scene());
    auto* strip = screen<LayerThemeSelect>();
    const auto& arrows = strip->getChildByTag(LayerThemeSelect::kArrowMenuTag)->getChildren();
    auto* previous = static_cast<engine::MenuItem*>(arrows[0]);
    auto* next = static_cast<engine::MenuItem*>(arrows[1]);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    strip->showTheme(LayerThemeSelect::kThemeCount);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    const int before = clicks();
    run(touchAt(centreOf(next)));
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(strip->getCurrentTheme(), LayerThemeSelect::kThemeCount);
}

} // namespace
