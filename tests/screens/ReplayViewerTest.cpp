// The viewer of a recorded run: the level says it is a replay and hides its own buttons
// (which the run's taps still reach), a run kept with a win plays on to the win's board,
// and the first frame drawn after a retry is the level, not the board of the loss.
#include <algorithm>
#include <functional>
#include <sstream>

#include "ScreenFixture.h"
#include "chain/DLinkList.h"
#include "engine/Menu.h"
#include "host/ReplayViewing.h"
#include "host/ScenarioRunner.h"
#include "screens/GameLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/ReplayBanner.h"

namespace {

using screentest::ScreenFixture;

class ReplayViewer : public ScreenFixture {
  protected:
    void becomeViewer() { host->intAnswers["CPP_isReplayViewer"] = 1; }

    GameLayer* startLevel(int level) {
        helper()->setCurrentLevel(level);
        runScreen(GameLayer::scene());
        return screen<GameLayer>();
    }

    const ReplayBanner* banner(const engine::Node* layer) const {
        return layer->getChildByTag<ReplayBanner>(ReplayBanner::kBannerTag);
    }

    bool called(const std::string& call) const {
        return std::find(host->calls.begin(), host->calls.end(), call) != host->calls.end();
    }

    // Plays `script` as the viewer does, one step at a time, at most `limit` steps; the
    // steps run before the viewer ended (`limit` when it plays on). `during` runs before
    // each step with the step's number.
    int view(const std::string& script, int limit, const std::function<void(int)>& during = {}) {
        oxakit::ScenarioPlayer player(oxakit::scheduleScenario(oxakit::parseScenario(script)), *backend,
                                      "viewed");
        oxakit::ReplayViewing viewing(player, true);
        std::ostringstream err;
        for (int step = 0; step < limit; ++step) {
            if (during)
                during(step);
            if (!viewing.beforeStep(err))
                return step;
            backend->step();
        }
        return limit;
    }
};

TEST_F(ReplayViewer, TheLevelSaysItIsAReplayAndHidesItsButtonsWhichStillTakeTheRunsTaps) {
    GameLayer* live = startLevel(5);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(banner(live), nullptr);
    EXPECT_EQ(button("buttonpause.png")->getOpacity(), 255);

    becomeViewer();
    GameLayer* viewed = startLevel(5);
    ASSERT_NE(viewed, nullptr);
    ASSERT_NE(banner(viewed), nullptr);
    EXPECT_EQ(ReplayBanner::caption(5), "REPLAY - level 5");
    EXPECT_TRUE(called("CPP_replayShowsLevel (I)V 5"));
    for (const char* frame : {"buttonpause.png", "buttonsetting.png", "buttonskip.png"}) {
        engine::MenuItemSprite* item = button(frame);
        ASSERT_NE(item, nullptr) << frame;
        EXPECT_EQ(item->getOpacity(), 0) << frame;
        EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 0) << frame;
    }
    // The recorded tap on the pause button pauses, as it did when the run was played.
    ASSERT_TRUE(tapButton("buttonpause.png"));
    backend->step(30);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused);
}

TEST_F(ReplayViewer, ARunKeptWithAWinPlaysOnToTheWinsBoardAndStaysThere) {
    becomeViewer();
    ASSERT_NE(startLevel(2), nullptr);
    // A run that ends in the middle of the level ends with its script.
    EXPECT_EQ(view("step 120", 2000), 120);

    // The kept run ends as the win begins; the viewer shows the sweep and the board.
    const int steps = view("step 120", 2000, [](int step) {
        if (step == 100) {
            LevelManager* level = LevelManager::sharedLevelManager();
            for (const auto& chain : level->chains)
                chain->EmptyDLinkList();
            level->remainingBalls = 0;
        }
    });
    EXPECT_EQ(steps, 2000);
    NextLevelLayer* board = screen<NextLevelLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->won);
    EXPECT_NE(banner(board), nullptr);
}

TEST_F(ReplayViewer, TheFirstFrameDrawnAfterARetryIsTheLevelNotTheBoardOfTheLoss) {
    becomeViewer();
    helper()->setCurrentLevel(3);
    runScreen(NextLevelLayer::scene(false, 0));
    ASSERT_GE(stepUntil<NextLevelLayer>(), 0);
    const engine::Vec2 retry = centreOf(button("buttonretry.png"));
    // The level's play begins with the retry, where the viewer may skip to.
    const std::string script =
        "watch 5\nstep 1\ntouch " + std::to_string(retry.x) + " " + std::to_string(retry.y) + "\nstep 300";
    oxakit::ScenarioPlayer player(oxakit::scheduleScenario(oxakit::parseScenario(script)), *backend, "kept");
    oxakit::ReplayViewing viewing(player, true);
    std::ostringstream err;
    int skipped = 0;
    while (viewing.skipping() && skipped < 600) {
        ASSERT_TRUE(viewing.beforeStep(err)) << err.str();
        backend->step();
        ++skipped;
    }
    EXPECT_GT(skipped, 30); // on past the watch step while the board fades into the level
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_NE(screen<GameLayer>(), nullptr);
}

} // namespace
