// The function-ball stock: fresh counts, where each kind is stored, using and adding.
#include "powerups/OxaIAPHelper.h"

#include "../framework/StoreFixture.h"
#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"

using oxakit::OxaIAPHelper;

namespace {

class Stock : public FreshStoreTest {
  protected:
    // The helper is a shared object that outlives a test. It is dropped after the base class has
    // set up the fresh store, so the first stock() call builds one from that store.
    void SetUp() override {
        FreshStoreTest::SetUp();
        OxaIAPHelper::purgeOxaIAPHelper();
    }
    // Goes in the reverse order of SetUp: the helper is dropped while the fixture's store is still
    // there.
    void TearDown() override {
        OxaIAPHelper::purgeOxaIAPHelper();
        FreshStoreTest::TearDown();
    }
    OxaIAPHelper* stock() { return OxaIAPHelper::sharedOxaIAPHelper(); }
    // Builds the expected stored text with the game's own scrambling, so the tests hold no
    // scrambled literals and keep working if the key character changes.
    std::string scrambled(int n) {
        return oxakit::OxaUtility::simpleEncrypt(std::to_string(n), oxakit::scrambleKeyChar());
    }
};

// BallType values of the kinds.
constexpr int kPause = 2, kBomb = 3, kBackward = 4, kMatchAll = 5, kAim = 10, kArrow = 11;

} // namespace

TEST_F(Stock, FreshInstallHasThreeOfEachButAimAndArrow) {
    for (int type = OxaIAPHelper::kFirstFunctionBall; type <= OxaIAPHelper::kLastFunctionBall; ++type) {
        // The conditional applies to the whole "or": aim and arrow expect 0, the other kinds 3.
        EXPECT_EQ(stock()->getFunctionBallNum(type), type == kAim || type == kArrow ? 0 : 3) << type;
    }
    EXPECT_EQ(stock()->getFunctionBallNum(51), 0) << "colours are not stocked";
    EXPECT_EQ(stock()->getCurrentLevel(), 1);
    EXPECT_EQ(stock()->getCurrentTheme(), 1);
}

TEST_F(Stock, StartsAtTheHighestUnlockedLevel) {
    // The unlocked level is set before the first stock() call, because SetUp dropped the helper
    // and the next one takes its starting level from the store.
    manager()->setLevelUnlocked(17);
    EXPECT_EQ(stock()->getCurrentLevel(), 17);
}

TEST_F(Stock, EachKindIsStoredUnderItsOwnKeyPlainOrScrambled) {
    struct Case {
        int type;
        const char* key;
        bool scrambled;
    };
    const Case cases[] = {
        {kPause, "bonusFBPause", false},
        {kBomb, "bonusFBExplosion", false},
        {kBackward, "bonusFBBackward", false},
        {kMatchAll, "fbkey001", true},
        {6, "fbkey002", true},
        {7, "fbkey003", true},
        {8, "fbkey004", true},
        {9, "fbkey005", true},
        {kAim, "fbkey006", true},
        {kArrow, "fbkey007", true},
    };
    for (const Case& c : cases) {
        stock()->addFunctionBallNum(c.type, 1);
        // One ball is added to the fresh count, so aim and arrow go from 0 to 1 and the rest from
        // 3 to 4.
        int expected = c.type == kAim || c.type == kArrow ? 1 : 4;
        if (c.scrambled) {
            EXPECT_EQ(raw().getStringForKey(c.key), scrambled(expected)) << c.key;
        } else {
            // The default of -1 tells a missing key from a stored count.
            EXPECT_EQ(raw().getIntegerForKey(c.key, -1), expected) << c.key;
        }
    }
    // Dropping the helper forces the next reads to come from the store, checked for one scrambled
    // kind and one plain kind.
    OxaIAPHelper::purgeOxaIAPHelper();
    EXPECT_EQ(stock()->getFunctionBallNum(kMatchAll), 4);
    EXPECT_EQ(stock()->getFunctionBallNum(kBackward), 4);
}

TEST_F(Stock, UsingTheLastBallStoresZeroThenRefusesWithoutWriting) {
    // Arrows start at 0, so this one ball is also the last.
    stock()->addFunctionBallNum(kArrow, 1);
    EXPECT_TRUE(stock()->useFunctionBall(kArrow));
    EXPECT_EQ(raw().getStringForKey("fbkey007"), scrambled(0));
    // With the key removed, any write by the refused use would bring it back, which the hasKey
    // check would catch.
    raw().removeKey("fbkey007");
    EXPECT_FALSE(stock()->useFunctionBall(kArrow));
    EXPECT_FALSE(raw().hasKey("fbkey007"));
    EXPECT_FALSE(stock()->useFunctionBall(1)) << "the tail marker is no function ball";
}

TEST_F(Stock, NegativeStoredCountReadsAsNoneUntilChanged) {
    // Both counts are planted before the first stock() call, one plain and one scrambled, so the
    // helper meets them when it first reads the store.
    raw().setIntegerForKey("bonusFBPause", -4);
    raw().setStringForKey("fbkey002", scrambled(-1));
    EXPECT_EQ(stock()->getFunctionBallNum(kPause), 0);
    EXPECT_EQ(stock()->getFunctionBallNum(6), 0);
    EXPECT_EQ(raw().getIntegerForKey("bonusFBPause"), -4) << "not written back on reading";
    EXPECT_FALSE(stock()->useFunctionBall(kPause));
    stock()->addFunctionBallNum(kPause, 1);
    // Adding starts from the 0 that was read and not from the stored -4, so the result is 1 and
    // not -3.
    EXPECT_EQ(raw().getIntegerForKey("bonusFBPause"), 1);
}
