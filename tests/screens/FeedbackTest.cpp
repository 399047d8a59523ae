// Presses that answer: a locked theme or level card shakes, sounds and says how to unlock
// it; the theme strip's arrows and page dots; the title's one offer of help.
#include "ScreenFixture.h"

#include "engine/Menu.h"
#include "screens/HintBubble.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeItem.h"

namespace {

using screentest::ScreenFixture;

// Taps the cards of the theme strip and the level grid and reads the answer from the node tree and
// the log of audio calls. Both card tests share one check: it taps, looks for the sound, the shake
// and the bubble, then steps until the bubble has gone, so the next call starts without one. The
// title test taps nothing and compares two titles shown in turn.
class Feedback : public ScreenFixture {
  protected:
    int lockSounds() const { return callsOf(engine::AudioOp::PlayEffect, screenkit::kLockedSound); }

    // A tap on `card` answers with the sound, the shake and `words`, and the words go again.
    void expectLockedAnswer(engine::Node* screenLayer, engine::Node* card, const std::string& words) {
        // Compared as a difference, since the log still holds the sounds of earlier presses in the
        // same test.
        const int before = lockSounds();
        backend->tap(centreOf(card));
        backend->step();
        EXPECT_EQ(lockSounds(), before + 1);
        EXPECT_NE(card->getActionByTag(screenkit::kShakeTag), nullptr);
        auto* bubble = screenLayer->getChildByTag<HintBubble>(screenkit::kLockedHintTag);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getText(), words);
        // Steps run at 60 to the second, so the half second added is 30 steps of margin after the
        // hint's own time.
        backend->step(static_cast<int>((screenkit::kLockedHintSeconds + 0.5f) * 60));
        EXPECT_EQ(screenLayer->getChildByTag(screenkit::kLockedHintTag), nullptr);
    }
};

TEST_F(Feedback, ALockedThemeCardAnswersAPressAndTheArrowsAndDotsMoveTheStrip) {
    runScreen(LayerThemeSelect::scene());
    LayerThemeSelect* themes = screen<LayerThemeSelect>();
    engine::Menu* arrows = themes->getChildByTag<engine::Menu>(LayerThemeSelect::kArrowMenuTag);
    ASSERT_NE(arrows, nullptr);
    ASSERT_EQ(arrows->getChildren().size(), 2u);
    backend->tap(centreOf(arrows->getChildren()[1])); // next
    backend->step(60);
    EXPECT_EQ(themes->getCurrentTheme(), 2);

    auto* card = themes->getStripView()->getContainer()->getChildByTag<ThemeItem>(2);
    ASSERT_TRUE(card->isLocked());
    expectLockedAnswer(themes, card->getButton(), "Win level 12 to unlock this theme");

    backend->tap(centreOf(arrows->getChildren()[0])); // previous, over the edge of card 1
    backend->step(60);
    ASSERT_EQ(screen<LayerThemeSelect>(), themes);
    EXPECT_EQ(themes->getCurrentTheme(), 1);
    // A page dot shows its theme.
    std::vector<engine::Vec2> dots;
    // The dots are gathered in child order, so dots[n] stands for theme n + 1: dots[4] shows theme
    // 5 and dots[6] theme 7.
    for (engine::Node* child : themes->getChildren()) {
        if (shows(child, "graypoint.png"))
            dots.push_back(child->getPosition());
    }
    ASSERT_EQ(dots.size(), static_cast<size_t>(LayerThemeSelect::kThemeCount));
    backend->tap(dots[4]);
    backend->step(60);
    EXPECT_EQ(themes->getCurrentTheme(), 5);
    backend->tap(dots[6]);
    backend->step(60);
    EXPECT_EQ(themes->getCurrentTheme(), 7);
    auto* last = themes->getStripView()->getContainer()->getChildByTag<ThemeItem>(7);
    expectLockedAnswer(themes, last->getButton(), "More themes are on their way");
}

TEST_F(Feedback, ALockedLevelCardAnswersAPress) {
    // Level 3 is the last one open, so card 3, counted from zero, is level 4 and waits for level 3
    // alone, while card 6 is level 7 and waits for levels 3 to 6.
    settings()->setLevelUnlocked(3);
    helper()->setCurrentTheme(1);
    runScreen(LevelSelectLayer::scene());
    LevelSelectLayer* grid = screen<LevelSelectLayer>();
    const LevelSelectLayer::Card& fourth = grid->getCards()[3];
    ASSERT_NE(fourth.padlock, nullptr);
    expectLockedAnswer(grid, fourth.padlock, "Win level 3 to unlock level 4");
    expectLockedAnswer(grid, grid->getCards()[6].padlock, "Win levels 3 to 6 to unlock level 7");
}

TEST_F(Feedback, TheFirstTitleOffersHelpOnce) {
    launchToTitle();
    EXPECT_NE(screen<WelcomeLayer>()->getChildByTag(WelcomeLayer::kHelpOfferTag), nullptr);
    // The second title is a new layer, so finding no offer on it shows that the first was
    // remembered outside the layer.
    runScreen(WelcomeLayer::scene());
    ASSERT_NE(screen<WelcomeLayer>(), nullptr);
    EXPECT_EQ(screen<WelcomeLayer>()->getChildByTag(WelcomeLayer::kHelpOfferTag), nullptr);
}

} // namespace
