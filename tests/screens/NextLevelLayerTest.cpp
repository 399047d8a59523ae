// The result screen: the merge of a play into the level's record, what a loss hides, the
// level name after the last level, the stars dropping in with their sound, the buttons.
#include "screens/NextLevelLayer.h"
#include "../chain/GameFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "framework/OxaNumber.h"
#include "framework/StateDump.h"
#include "screens/LevelSelectLayerRecords.h"

namespace {

using gametest::GameFixture;

// Each test calls prepare before show, since the screen works from the stored record, the current
// score and the current level. The dump helper and the tests then read the layer through result,
// so show has to come before them.
class ResultScreen : public GameFixture {
  protected:
    // The record of `level` as stored and loaded, this play's score, and the current level
    // as level flow leaves it (moved on after a win).
    void prepare(int level, LevelRecord stored, int score, bool won) {
        LevelSelectLayerRecords::loadLevelInfo();
        LevelSelectLayerRecords::storeRecord(stored);
        // Levels count from 1 and the table from 0, so level 5 is entry 4. The record goes into
        // both the store and the table because the merge is checked in both.
        LevelSelectLayerRecords::levelInfo[level - 1] = stored;
        oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentScore(score);
        // A win at level 5 leaves 6 as the current level, a loss leaves 5, and a win at 72 wraps
        // to 1.
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->setCurrentLevel(won ? (level == 72 ? 1 : level + 1)
                                                                        : level);
    }
    NextLevelLayer* show(bool won, int stars) {
        engine::Scene* scene = NextLevelLayer::scene(won, stars);
        result = dynamic_cast<NextLevelLayer*>(scene->getChildren().front());
        engine::Director::getInstance()->runWithScene(scene);
        return result;
    }
    std::string dump() {
        oxakit::JsonWriter w;
        result->dumpState(w);
        return w.str();
    }
    // Counts over the whole audio log, so the number grows as stars land and does not start again
    // between calls.
    int starSounds() {
        int n = 0;
        for (const auto& call : audio().callsOf(engine::AudioOp::PlayEffect))
            n += call.file == "sound/star.mp3";
        return n;
    }
    NextLevelLayer* result = nullptr;
};

// One play against a stored record. The records list level, stars and best score, so {5, 2, 300}
// is level 5 with two stars and a best of 300.
struct Merge {
    const char* what;
    bool won;
    int stars;
    int score;
    LevelRecord before;
    LevelRecord after;
};

class RecordMerge : public ResultScreen, public ::testing::WithParamInterface<Merge> {};

// Stars and score are each kept at their higher value on their own: a loss with 0 stars and 350
// points on {5, 2, 300} gives {5, 2, 350}.
TEST_P(RecordMerge, KeepsTheBestStarsAndTheBestScoreApart) {
    const Merge& c = GetParam();
    prepare(5, c.before, c.score, c.won);
    show(c.won, c.stars);
    const std::optional<LevelRecord> stored = LevelSelectLayerRecords::readStoredRecord(5);
    ASSERT_TRUE(stored) << c.what;
    EXPECT_EQ(stored->stars, c.after.stars) << c.what;
    EXPECT_EQ(stored->bestScore, c.after.bestScore) << c.what;
    EXPECT_EQ(LevelSelectLayerRecords::levelInfo[4].stars, c.after.stars) << c.what;
    EXPECT_EQ(LevelSelectLayerRecords::levelInfo[4].bestScore, c.after.bestScore) << c.what;
    // The dump must still give the best from before the merge: 300 in the loss case, although the
    // store already holds 350.
    EXPECT_NE(dump().find("\"previousBest\": " + std::to_string(c.before.bestScore)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Level5, RecordMerge,
    ::testing::Values(Merge{"a weaker win changes nothing", true, 2, 700, {5, 3, 900}, {5, 3, 900}},
                      Merge{"a first win writes both", true, 1, 450, {5, 0, 0}, {5, 1, 450}},
                      Merge{"a loss can raise the best score", false, 0, 350, {5, 2, 300}, {5, 2, 350}}));

TEST_F(ResultScreen, ALossShowsNoStarsNoFiguresAndOffersRetry) {
    prepare(5, {5, 2, 300}, 350, false);
    // Three stars are passed in on purpose: a loss has to bring them down to 0.
    show(false, 3);
    EXPECT_EQ(result->stars, 0);
    const std::string state = dump();
    EXPECT_NE(state.find("\"figuresShown\": false"), std::string::npos);
    EXPECT_NE(state.find("\"firstButton\": \"retry\""), std::string::npos);
    EXPECT_NE(state.find("\"level\": 5"), std::string::npos);
    // Three seconds, longer than the 109 steps in which a win sounds all three stars.
    backend->step(180);
    EXPECT_EQ(starSounds(), 0);
    EXPECT_EQ(audio().callsOf(engine::AudioOp::PlayEffect).front().file, "sound/lose.mp3");
}

// Only a win strictly above the old best earns the mark; an equal 900 or a lost 950 does not.
TEST_F(ResultScreen, AWinAboveTheBestShowsTheNewBestAndSaysSo) {
    struct Case {
        const char* what;
        bool won;
        int score;
        int bestShown;
        bool mark;
    } cases[] = {{"a win above the best", true, 950, 950, true},
                 {"a win below it", true, 700, 900, false},
                 {"a win that equals it", true, 900, 900, false},
                 {"a loss above it", false, 950, 900, false}};
    for (const Case& c : cases) {
        prepare(5, {5, 2, 900}, c.score, c.won);
        show(c.won, 2);
        bool marked = false;
        for (engine::Node* child : result->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child))
                marked = marked || label->getString() == "NEW BEST";
        EXPECT_EQ(marked, c.mark) << c.what;
        EXPECT_NE(dump().find(std::string("\"newBest\": ") + (c.mark ? "true" : "false")), std::string::npos)
            << c.what;
        // A loss shows no figures, so its best is left unchecked.
        if (c.won) {
            EXPECT_NE(dump().find("\"bestShown\": " + std::to_string(c.bestShown)), std::string::npos)
                << c.what;
        }
        // Gives each case a fresh fixture within one test body. The last SetUp is paired with the
        // TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ResultScreen, AnUnreadableRecordIsRewrittenFromThePlay) {
    prepare(5, {5, 3, 900}, 450, true);
    // Has to follow prepare, which stores a readable record. The loaded table still holds 3 stars
    // and 900, yet the result expected is the play's own 1 and 450.
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setStringForKey("level_5", "5-3");
    show(true, 1);
    const std::optional<LevelRecord> stored = LevelSelectLayerRecords::readStoredRecord(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stars, 1);
    EXPECT_EQ(stored->bestScore, 450);
}

TEST_F(ResultScreen, TheLastLevelIsNamedWithinItsTheme) {
    // The current level is already 1 here, so the screen has to work back to 72. With twelve
    // levels to a theme, 72 is 6-12 and 13 is 2-1.
    prepare(72, {72, 0, 0}, 5000, true);
    show(true, 3);
    EXPECT_EQ(result->playedLevel(), 72);
    EXPECT_EQ(LevelSelectLayerRecords::readStoredRecord(72)->bestScore, 5000);
    EXPECT_NE(dump().find("\"levelName\": \" 6-12\""), std::string::npos);
    EXPECT_EQ(NextLevelLayer::levelName(13), " 2-1");
}

TEST_F(ResultScreen, StarsDropInHalfASecondApartWithTheirSound) {
    prepare(5, {5, 0, 0}, 700, true);
    show(true, 3);
    // At 60 steps a second, 47 steps are 0.78 s, just short of 0.8 s, and 49 are just past it.
    // Each further 30 steps add the half second between stars.
    backend->step(47); // the first waits 0.7 s and fades in for 0.1 s
    EXPECT_EQ(starSounds(), 0);
    backend->step(2);
    EXPECT_EQ(starSounds(), 1);
    backend->step(30);
    EXPECT_EQ(starSounds(), 2);
    backend->step(30);
    EXPECT_EQ(starSounds(), 3);
}

TEST_F(ResultScreen, TheNextButtonStartsTheCurrentLevel) {
    holdLevel(1);
    prepare(1, {1, 0, 0}, 100, true);
    engine::Director::getInstance()->replaceScene(NextLevelLayer::scene(true, 1));
    // The replacement takes effect on this step, before the running scene is asked for.
    backend->step(1);
    result = dynamic_cast<NextLevelLayer*>(
        engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(result, nullptr);
    result->menuNextCallback(nullptr);
    backend->step(130); // a 2 s fade
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<GameLayer*>(running->getChildren().front()), nullptr);
    // The win in prepare already moved the level from 1 to 2; the button must not advance it
    // again.
    EXPECT_EQ(oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel(), 2);
}

} // namespace
