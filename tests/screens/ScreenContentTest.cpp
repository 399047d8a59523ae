// What the screens show and how they answer: theme cards and grid cards of a fresh install
// and of a later one, dragging the theme strip, the audio switches with muted sound, the
// pause dialog's drop, its swallowing of touches, replay, a level started once, and the
// title's rolling chain.
#include "ScreenFixture.h"

#include <algorithm>

#include "chain/Ball.h"
#include "engine/Menu.h"
#include "framework/OxaScrollView.h"
#include "screens/GameLayer.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ThemeItem.h"
#include "screens/TitleChain.h"
#include "shooter/Shooter.h"

namespace {

using screentest::ScreenFixture;

// Runs the real screens on the headless backend and reads back what their nodes show: sprite
// frames, positions, scales, and the audio calls made. A test first puts the saved settings, the
// host's answers or the current theme and level in place, then brings a screen up, acts on it with
// taps, drags or the back key, and steps the backend until the effect can be seen. The order
// matters because the scene factories for the grid and the level take no arguments and read those
// shared values. Calling start() again wipes the store, the host and the screens, so pointers and
// settings from before it are gone.
class Screens : public ScreenFixture {
  protected:
    // The theme has to be set before the scene is built, since LevelSelectLayer::scene() is not
    // told which twelve levels to lay out.
    LevelSelectLayer* openGrid(int theme) {
        helper()->setCurrentTheme(theme);
        runScreen(LevelSelectLayer::scene());
        return screen<LevelSelectLayer>();
    }
    // The picture of grid card `index` (1..12): the padlock, or the star card of the button.
    engine::Node* cardFace(LevelSelectLayer* grid, int index) {
        // Cards are counted from 1 but stored from 0, so card 12 is entry 11.
        const LevelSelectLayer::Card& card = grid->getCards()[index - 1];
        // An open card is a menu item and its face is the item's normal picture. A card without a
        // button has nothing to ask, so its face is looked up by place below.
        if (card.button != nullptr)
            return static_cast<engine::MenuItemSprite*>(card.button)->getNormalImage();
        // The match is by exact position, and the first child standing there wins. When nothing
        // stands there the result is nullptr, which shows() reports as false, so a missing padlock
        // fails the test instead of crashing it.
        for (engine::Node* node : grid->getGridView()->getContainer()->getChildren()) {
            if (node->getPosition() == grid->cardPosition(index))
                return node;
        }
        return nullptr;
    }

    // As with the grid, the level goes into the helper first and the scene picks it up from there.
    GameLayer* startLevel(int level) {
        helper()->setCurrentLevel(level);
        runScreen(GameLayer::scene());
        return screen<GameLayer>();
    }
    // Looks among the game's direct children, so nullptr means the dialog is not attached. The
    // tests use that as the sign of a closed dialog, although the object itself can live on and
    // come back.
    PauseLayer* pauseDialog(GameLayer* game) {
        for (engine::Node* child : game->getChildren())
            if (auto* dialog = dynamic_cast<PauseLayer*>(child))
                return dialog;
        return nullptr;
    }
    Shooter* shooter() { return Shooter::current(); }
    // The wait is capped at 1200 steps so that a level whose shooter stays blocked fails the
    // assertion instead of hanging the run. The state is asked once more at the end, because the
    // loop may have stopped for either reason.
    bool waitUntilTheShooterCanShoot() {
        for (int i = 0; i < 1200 && !shooter()->canShoot(); ++i)
            backend->step();
        return shooter()->canShoot();
    }
};

TEST_F(Screens, AFreshInstallOpensOnlyTheFirstThemeAndTheFirstLevel) {
    runScreen(LayerThemeSelect::scene());
    engine::Node* strip = screen<LayerThemeSelect>()->getStripView()->getContainer();
    // Theme cards carry their theme number as tag, counted from 1. Theme 1 must be open and the
    // rest locked, with a picture named after the number, such as t2locked.png for theme 2.
    for (int k = 1; k <= LayerThemeSelect::kThemeCount; ++k) {
        auto* card = strip->getChildByTag<ThemeItem>(k);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isLocked(), k > 1) << k;
        if (k > 1) {
            EXPECT_TRUE(shows(static_cast<engine::MenuItemSprite*>(card->getButton())->getNormalImage(),
                              "t" + std::to_string(k) + "locked.png"))
                << k;
        }
    }
    EXPECT_NE(button("t1.png"), nullptr);

    LevelSelectLayer* grid = openGrid(1);
    ASSERT_EQ(grid->getCards().size(), 12u);
    EXPECT_TRUE(shows(cardFace(grid, 1), "lvlstar0.png")) << "never finished: no stars";
    // The level number is drawn by digit sprites that are children of the star card, so level 1
    // has levdig1.png as its first child.
    EXPECT_TRUE(shows(cardFace(grid, 1)->getChildren().front(), "levdig1.png"));
    for (int i = 2; i <= 12; ++i) {
        EXPECT_TRUE(grid->getCards()[i - 1].locked) << i;
        EXPECT_TRUE(shows(cardFace(grid, i), "levlock.png")) << i;
    }
}

TEST_F(Screens, FifteenLevelsUnlockTheSecondThemeAndItsFirstThreeCards) {
    // A theme holds 12 levels, so 15 unlocked levels are the whole first theme plus 15 - 12 = 3
    // cards of the second. The unlocked theme is left alone here, to see it corrected when the
    // theme screen is built.
    settings()->setLevelUnlocked(15);
    // Level 14 is card 2 of the second theme (14 - 12), and its 2 stars come back as lvlstar2.png
    // at the end. The records are loaded again after storing so that the grid sees the new one.
    LevelSelectLayer::storeRecord({14, 2, 900});
    LevelSelectLayer::loadLevelInfo();
    runScreen(LayerThemeSelect::scene());
    EXPECT_EQ(settings()->getThemeUnlocked(), 2) << "the theme catches up with the levels";
    // A pull of 200 pixels to the left is well past the 20 that change the card. The steps after
    // it let the strip settle, so that the tap lands on a card at rest.
    drag({900, 100}, {700, 100});
    backend->step(20);
    ASSERT_EQ(screen<LayerThemeSelect>()->getCurrentTheme(), 2);
    ASSERT_TRUE(tapButton("t2.png"));
    ASSERT_GT(stepUntil<LevelSelectLayer>(), 0);

    LevelSelectLayer* grid = screen<LevelSelectLayer>();
    for (int i = 1; i <= 12; ++i) {
        const LevelSelectLayer::Card& card = grid->getCards()[i - 1];
        EXPECT_EQ(card.level, 12 + i);
        EXPECT_EQ(card.locked, i > 3) << i;
        if (i <= 3) {
            // The digits count within the theme: level 13 shows 1, not 13.
            EXPECT_EQ(card.digits, std::vector<int>{i}) << "the number within the theme";
        }
    }
    EXPECT_TRUE(shows(cardFace(grid, 2), "lvlstar2.png"));
}

TEST_F(Screens, AThemeCardWhosePicturesAreStillComingWaitsOnTheCardAndThenOpens) {
    // The host now says the pictures are not there. This must come after SetUp, which answers
    // true, and before the card is tapped.
    host->boolAnswers["themeContentReady"] = false;
    runScreen(LayerThemeSelect::scene());
    LayerThemeSelect* themes = screen<LayerThemeSelect>();
    auto* card = themes->getStripView()->getContainer()->getChildByTag<ThemeItem>(1);
    ASSERT_TRUE(tapButton("t1.png"));
    backend->step(30);
    EXPECT_EQ(screen<LayerThemeSelect>(), themes);
    EXPECT_TRUE(card->isWaitingForContent());
    ASSERT_TRUE(tapButton("t1.png")); // a second tap while waiting changes nothing
    backend->step(30);
    EXPECT_EQ(screen<LayerThemeSelect>(), themes);

    // There is no new tap after the answer changes. The waiting card has to notice by itself while
    // the backend steps, and then open the theme it was tapped for.
    host->boolAnswers["themeContentReady"] = true;
    ASSERT_GT(stepUntil<LevelSelectLayer>(), 0);
    EXPECT_EQ(screen<LevelSelectLayer>()->getCards()[0].level, 1);
}

TEST_F(Screens, TwoDigitCardsShowTheOneAndTheOnesDigit) {
    // Level 24 is the last of the second theme, so all twelve of its cards are open and have a
    // star card to carry digits.
    settings()->setLevelUnlocked(24);
    LevelSelectLayer* grid = openGrid(2);
    struct Case {
        int card;
        std::vector<std::pair<const char*, engine::Vec2>> digits;
    } cases[] = {
        {7, {{"levdig7.png", {43, 60}}}},
        {10, {{"levdig1.png", {32, 60}}, {"levdig0.png", {51, 60}}}},
        {12, {{"levdig1.png", {32, 60}}, {"levdig2.png", {51, 60}}}},
    };
    // A single digit stands at x = 43, while two digits stand at 32 and 51, 19 apart around nearly
    // the same middle. Card 12 of this theme is level 24 but must show 1 and 2. The size check
    // comes first because the digits are then compared by index.
    for (const Case& c : cases) {
        const auto& pictures = cardFace(grid, c.card)->getChildren();
        ASSERT_EQ(pictures.size(), c.digits.size()) << c.card;
        for (size_t d = 0; d < c.digits.size(); ++d) {
            EXPECT_TRUE(shows(pictures[d], c.digits[d].first)) << c.card;
            EXPECT_EQ(pictures[d]->getPosition(), c.digits[d].second) << c.card;
        }
    }
}

TEST_F(Screens, OnlyADragOfMoreThanTwentyPixelsMovesToAnotherCard) {
    // The limit is tested from both sides. At exactly 20 pixels the strip stays where the finger
    // left it, at offset -20 or 20, with no click. At -21 it snaps one card on, to -640. A pull of
    // 30 to the right has no card to go to, so the strip returns to 0, yet it still counts as a
    // move and clicks.
    struct Case {
        float dx;
        int theme;
        float offset; // of the strip, once it settled
        bool clicked;
    } cases[] = {
        {-15, 1, -15, false}, {-20, 1, -20, false}, {20, 1, 20, false},
        {-21, 2, -640, true}, {30, 1, 0, true}, // the first card stays, but the title still re-animates
    };
    for (const Case& c : cases) {
        // Each case starts afresh, so the theme, the strip's offset and the title's animation left
        // by the last one cannot leak into it.
        start({1280, 720});
        runScreen(LayerThemeSelect::scene());
        LayerThemeSelect* themes = screen<LayerThemeSelect>();
        const int clicksBefore = clicks();
        drag({640, 100}, {640 + c.dx, 100});
        backend->step();
        EXPECT_EQ(themes->getCurrentTheme(), c.theme) << c.dx;
        EXPECT_EQ(helper()->getCurrentTheme(), c.theme) << c.dx;
        EXPECT_EQ(clicks(), clicksBefore + (c.clicked ? 1 : 0)) << c.dx;
        engine::Node* title = themes->getChildByTag(911916);
        ASSERT_NE(title, nullptr);
        if (c.clicked) {
            // One step after the move the title has only begun to grow, so a scale under 0.2 tells
            // that the animation was started again. By the check after 40 more steps it must be
            // back at full size.
            EXPECT_LT(title->getScale(), 0.2f) << c.dx;
        }
        backend->step(40);
        EXPECT_FLOAT_EQ(themes->getStripView()->getContentOffset().x, c.offset) << c.dx;
        EXPECT_FLOAT_EQ(title->getScale(), 1.0f) << c.dx;
        EXPECT_EQ(screen<LayerThemeSelect>(), themes) << "no card opened";
    }
}

TEST_F(Screens, TheWhiteDotFollowsTheThemeExceptAtTheEnds) {
    runScreen(LayerThemeSelect::scene());
    LayerThemeSelect* themes = screen<LayerThemeSelect>();
    // Returns -1 when no dot is found, which no expected position equals, so a missing dot fails
    // the comparison.
    auto whiteDotX = [&] {
        for (engine::Node* node : themes->getChildren())
            if (shows(node, "whitepoint.png"))
                return node->getPositionX();
        return -1.0f;
    };
    // The dots start 60 left of the middle and stand 30 apart, with the white one shifted by 2:
    // theme 1 gives 582, theme 2 gives 612 and theme 7 gives 762.
    EXPECT_FLOAT_EQ(whiteDotX(), 640 - 60 + 2);
    themes->adjustView(-1);
    EXPECT_FLOAT_EQ(whiteDotX(), 640 - 60 + 30 + 2);
    // A step of -1 goes to the next theme, matching a pull to the left. Nine such steps from theme
    // 1 would lead to 10, so the last ones must be stopped at 7 and must leave the dot there.
    for (int i = 0; i < 8; ++i)
        themes->adjustView(-1);
    EXPECT_EQ(themes->getCurrentTheme(), 7);
    EXPECT_FLOAT_EQ(whiteDotX(), 640 - 60 + 6 * 30 + 2);
}

TEST_F(Screens, SwitchesShowTheMutedStateAndUnmuteWhenPressed) {
    // For these two settings true means muted, which is why the screen comes up with the "off"
    // pictures and why pressing the switch turns the stored value to false.
    settings()->setSound(true);
    settings()->setBGSound(true);
    runScreen(WelcomeLayer::scene());
    EXPECT_EQ(engine::HeadlessAudio::current()->callsOf(engine::AudioOp::PlayMusic).size(), 0u)
        << "music muted";
    ASSERT_TRUE(tapButton("soundoff.png"));
    EXPECT_NE(button("soundon.png"), nullptr);
    EXPECT_FALSE(oxakit::OxaAudioManager::sharedOxaAudioManager()->isSoundMuted());
    EXPECT_FALSE(settings()->getSound(true));
    EXPECT_EQ(clicks(), 0) << "switches do not click";
    ASSERT_TRUE(tapButton("musicoff.png"));
    EXPECT_NE(button("musicon.png"), nullptr);
    // Unmuting has to start the title's music, since it was not started when the screen came up
    // muted.
    EXPECT_EQ(callsOf(engine::AudioOp::PlayMusic, "sound/bg_welcome.mp3"), 1);

    // The pause dialog starts from the same switches.
    start({1280, 720});
    // The restart emptied the store, so the mute is set again, and before the level is built.
    settings()->setSound(true);
    GameLayer* game = startLevel(1);
    game->keyBackClicked();
    // The board is at rest 60 steps after the dialog opens, so after 70 the switch is in its final
    // place.
    backend->step(70);
    ASSERT_TRUE(tapButton("soundoff.png"));
    EXPECT_NE(button("soundon.png"), nullptr);
    EXPECT_FALSE(oxakit::OxaAudioManager::sharedOxaAudioManager()->isSoundMuted());
}

TEST_F(Screens, ThePauseDialogSwallowsEveryTouchOutsideItsButtons) {
    GameLayer* game = startLevel(1);
    ASSERT_TRUE(waitUntilTheShooterCanShoot());
    // This first tap is the control: it proves that an open field turns the shooter, without which
    // an unchanged rotation later would mean nothing.
    const engine::Vec2 field{900, 600};
    const float aimedBefore = shooter()->getRotation();
    backend->tap(field);
    EXPECT_NE(shooter()->getRotation(), aimedBefore) << "without the dialog a tap aims and shoots";

    ASSERT_TRUE(tapButton("buttonpause.png"));
    ASSERT_NE(pauseDialog(game), nullptr);
    backend->step(70);
    const float aimed = shooter()->getRotation();
    const int clicksBefore = clicks();
    // A different point from the first tap, because the shooter already aims at that one and a
    // touch slipping through would not show. The same point is tapped again after resuming, where
    // it does turn the shooter, so it was the dialog that stopped it.
    backend->tap({300, 150});
    // The pause button is looked up in the game's own menu, so the tap goes to the button lying
    // under the dialog.
    backend->tap(centreOf(findButton(game->getButtonMenu(), "buttonpause.png")));
    backend->step();
    EXPECT_EQ(shooter()->getRotation(), aimed);
    EXPECT_EQ(clicks(), clicksBefore) << "the game's buttons under the dialog stay still";

    ASSERT_TRUE(tapButton("buttonresume.png"));
    EXPECT_EQ(pauseDialog(game), nullptr);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
    backend->tap({300, 150});
    EXPECT_NE(shooter()->getRotation(), aimed);
}

TEST_F(Screens, TheBoardDropsWithAnElasticEaseAndFromHigherUpTheSecondTime) {
    GameLayer* game = startLevel(1);
    const float centre = 360;
    game->keyBackClicked();
    PauseLayer* dialog = pauseDialog(game);
    ASSERT_NE(dialog, nullptr);
    engine::Node* board = dialog->getChildByTag(PauseLayer::kBoardTag);
    // Read before the first step, while the board still hangs at its starting height of 360 + 570
    // = 930.
    EXPECT_FLOAT_EQ(board->getPositionY(), centre + 570);
    float lowest = board->getPositionY();
    // The lowest point is kept on the way, because the overshoot below the centre is over by the
    // time the board rests.
    for (int i = 0; i < 60; ++i) {
        backend->step();
        lowest = std::min(lowest, board->getPositionY());
    }
    EXPECT_LT(lowest, centre) << "the elastic ease overshoots";
    EXPECT_FLOAT_EQ(board->getPositionY(), centre);

    game->keyBackClicked(); // resume
    EXPECT_EQ(pauseDialog(game), nullptr);
    // Closing detaches the dialog but keeps it alive, so its board can still be read. It is
    // already parked at 360 + 1120 = 1480, the height from which the second drop begins.
    EXPECT_FLOAT_EQ(board->getPositionY(), centre + 1120);
    game->keyBackClicked();
    EXPECT_EQ(pauseDialog(game), dialog) << "made once per level";
    EXPECT_FLOAT_EQ(board->getPositionY(), centre + 1120);
    backend->step(60);
    EXPECT_FLOAT_EQ(board->getPositionY(), centre);
}

TEST_F(Screens, ReplayRebuildsTheLevelInPlaceAndClosesTheDialog) {
    GameLayer* game = startLevel(1);
    ASSERT_TRUE(waitUntilTheShooterCanShoot());
    game->keyBackClicked();
    backend->step(70);
    ASSERT_TRUE(tapButton("buttonreplay.png"));
    EXPECT_EQ(pauseDialog(game), nullptr);
    // Comparing the pointers shows that the level was reset inside the running layer. The shooter
    // becoming ready again shows that the rebuilt level really plays.
    EXPECT_EQ(screen<GameLayer>(), game) << "the same game screen";
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
    EXPECT_TRUE(waitUntilTheShooterCanShoot());
}

TEST_F(Screens, ALevelCardStartsItsLevelOnce) {
    LevelSelectLayer* grid = openGrid(1);
    ASSERT_TRUE(tapButton("lvlstar0.png"));
    const LevelSelectLayer::Card& card = grid->getCards()[0];
    // The first tap disables the button at once, while the grid is still the running screen. That
    // gap is where a second tap could start the level twice.
    EXPECT_FALSE(card.button->isEnabled());
    EXPECT_EQ(helper()->getCurrentLevel(), 1);
    EXPECT_EQ(engine::HeadlessAudio::current()->callsOf(engine::AudioOp::StopMusic).size(), 1u);
    // Counted after the first tap, so that just the second tap and the back key are judged.
    const int clicksBefore = clicks();
    backend->tap(centreOf(card.button));
    EXPECT_FALSE(backend->pressKey(engine::KeypadKey::Back)) << "the back key is off";
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_GT(stepUntil<GameLayer>(), 0);
}

TEST_F(Screens, OnANarrowScreenTheWholeGridIsInView) {
    start({1024, 768}); // the design area shows whole, with bars above and below
    // The restart also cleared the unlocked levels. Card 6 needs to be open to have a button,
    // whose centre is then measured in design coordinates, where the width is 1280 whatever the
    // frame.
    settings()->setLevelUnlocked(6);
    LevelSelectLayer* grid = openGrid(1);
    engine::MenuItem* sixth = grid->getCards()[5].button;
    EXPECT_LT(centreOf(sixth).x + 90, 1280) << "the last column is on screen";
    backend->tap(centreOf(sixth));
    EXPECT_EQ(helper()->getCurrentLevel(), 6);
}

// ---- no dead ends ----

TEST_F(Screens, TheMoreGamesButtonShowsOnlyWhenThereIsAPage) {
    for (int page : {0, 1}) {
        start({1280, 720});
        // The answer is given before the title is built. The button exists in both cases and
        // findButton() ignores visibility, so it is isVisible() that tells the two apart.
        host->intAnswers["CPP_hasMoreGames"] = page;
        runScreen(WelcomeLayer::scene());
        ASSERT_NE(button("buttonmore2.png"), nullptr);
        EXPECT_EQ(button("buttonmore2.png")->isVisible(), page == 1) << page;
    }
}

// Checks the node itself and then its whole subtree, so an item nested at any depth is found. A
// node without children ends the descent with false.
bool holdsAMenuItem(const engine::Node* node) {
    if (dynamic_cast<const engine::MenuItem*>(node) != nullptr)
        return true;
    return std::ranges::any_of(node->getChildren(),
                               [](const engine::Node* child) { return holdsAMenuItem(child); });
}

TEST_F(Screens, TheTitleChainRollsUnderTheButtonsIgnoresPressesAndStopsWhenTheTitleLeaves) {
    runScreen(WelcomeLayer::scene());
    WelcomeLayer* title = screen<WelcomeLayer>();
    ASSERT_NE(title, nullptr);
    TitleChain* chain = nullptr;
    for (engine::Node* child : title->getChildren()) {
        if (auto* found = dynamic_cast<TitleChain*>(child)) {
            chain = found;
        } else if (dynamic_cast<engine::Menu*>(child) != nullptr) {
            EXPECT_GT(child->getZOrder(), 0) << "every menu lies over the chain";
        }
    }
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getZOrder(), 0);
    EXPECT_FALSE(holdsAMenuItem(chain));

    const std::vector<int> before = chain->ballIndices();
    // Frames are noted for hidden balls too, in child order, so that the later loop can match them
    // by position in the list.
    std::vector<int> frames;
    for (engine::Node* child : chain->getChildren()) {
        if (auto* ball = dynamic_cast<Ball*>(child))
            frames.push_back(ball->frameIndex());
    }
    backend->step(60);
    const std::vector<int> after = chain->ballIndices();
    ASSERT_EQ(after.size(), before.size());
    int rolled = 0;
    for (size_t k = 0; k < after.size(); ++k) {
        // A ball with a negative index at either reading has nothing to compare and is passed
        // over. The count of compared balls below keeps the test from passing when all were
        // skipped.
        if (before[k] < 0 || after[k] < 0)
            continue;
        EXPECT_GT(after[k], before[k]) << "ball " << k;
        EXPECT_LT(after[k] - before[k], TitleChain::kBallSpacing) << "slowly: less than a ball a second";
        ++rolled;
    }
    EXPECT_GT(rolled, 0);
    size_t k = 0;
    for (engine::Node* child : chain->getChildren()) {
        if (auto* ball = dynamic_cast<Ball*>(child); ball != nullptr && ball->isVisible()) {
            EXPECT_NE(ball->frameIndex(), frames[k]) << "ball " << k << " turns as it rolls";
        }
        // Counts hidden balls as well, adding 1 for a Ball and 0 for another node. Counting just
        // the visible ones would shift k against the list of frames taken earlier.
        k += dynamic_cast<Ball*>(child) != nullptr;
    }

    // A press on a ball in the open is nobody's.
    for (engine::Node* child : chain->getChildren()) {
        if (auto* ball = dynamic_cast<Ball*>(child); ball != nullptr && ball->isVisible()) {
            backend->tap(centreOf(ball));
            break;
        }
    }
    backend->step(60);
    EXPECT_EQ(screen<WelcomeLayer>(), title);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_EQ(clicks(), 0);

    ASSERT_TRUE(tapButton("buttonhelp2.png"));
    ASSERT_GE(stepUntil<LayerHelp>(), 0);
    // The chain may still be read here because the title stays alive under the help screen. Its
    // positions must then hold still for 60 steps, the same time in which they moved before.
    const std::vector<int> away = chain->ballIndices();
    backend->step(60);
    EXPECT_EQ(chain->ballIndices(), away) << "the chain waits under the help screen";
}

TEST_F(Screens, ThePauseDialogsQuestionMarkOpensHelpThatTheBackKeyClosesFirst) {
    GameLayer* game = startLevel(1);
    game->keyBackClicked();
    backend->step(70);
    ASSERT_TRUE(tapButton("buttonhelp2.png"));
    ASSERT_NE(button("buttonback.png"), nullptr) << "the help picture with its back button";
    EXPECT_EQ(host->calls.end(), std::find(host->calls.begin(), host->calls.end(), "CPP_showMore ()V"));
    // Back is pressed twice, and each press may close one layer: first the help, with the level
    // still paused, then the dialog, which resumes play.
    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(button("buttonback.png"), nullptr) << "help closed";
    EXPECT_NE(pauseDialog(game), nullptr) << "the dialog stays";
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused);
    backend->pressKey(engine::KeypadKey::Back);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
}

TEST_F(Screens, TheResultsGridButtonOpensTheGridOfThePlayedLevelsTheme) {
    settings()->setLevelUnlocked(14);
    // Level 14 lies in the second theme, which covers 13 to 24. The test does not set the theme
    // itself, so the results screen must work it out from the level, and the grid must then begin
    // at 13.
    helper()->setCurrentLevel(14); // after winning level 13
    runScreen(NextLevelLayer::scene(true, 2));
    ASSERT_TRUE(tapButton("buttonmore.png"));
    ASSERT_GT(stepUntil<LevelSelectLayer>(), 0);
    EXPECT_EQ(helper()->getCurrentTheme(), 2);
    EXPECT_EQ(screen<LevelSelectLayer>()->getCards()[0].level, 13);
}

} // namespace
