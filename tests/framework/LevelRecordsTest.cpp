// The level records: first-launch creation, loading, the record format, and what a lost
// flag or a bad record costs.
#include "StoreFixture.h"

#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"
#include "screens/LevelSelectLayerRecords.h"

namespace {

// Runs the level table through store and memory. A test writes records through storeRecord or the
// manager, or plants damaged text with raw(), then calls loadLevelInfo and compares the stored
// text with the in-memory entries. levelInfo is static and outlives each test, so it is refilled
// in SetUp and again before a reload whose values have to come from the store.
class LevelRecords : public FreshStoreTest {
  protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        LevelSelectLayerRecords::levelInfo.fill(LevelRecord{});
    }
    // Reads past the manager and undoes the scrambling itself, so a test sees what really lies in
    // the store.
    std::string storedText(int level) {
        return oxakit::OxaUtility::simpleDecrypt(raw().getStringForKey("level_" + std::to_string(level)),
                                                 oxakit::scrambleKeyChar());
    }
    // Levels count from 1 and the table from 0, so level 84 is at index 83 and level 0 must not be
    // asked for.
    const LevelRecord& entry(int level) { return LevelSelectLayerRecords::levelInfo[level - 1]; }
};

} // namespace

TEST_F(LevelRecords, FirstLaunchWritesEightyFourFreshRecordsAndTheFlag) {
    LevelSelectLayerRecords::loadLevelInfo();
    for (int level = 1; level <= 84; ++level) {
        // A record is level, stars and best score joined by dashes, so an unplayed level 7 is
        // stored as "7-0-0".
        EXPECT_EQ(storedText(level), std::to_string(level) + "-0-0");
        EXPECT_EQ(entry(level).level, level);
        EXPECT_EQ(entry(level).stars, 0);
        EXPECT_EQ(entry(level).bestScore, 0);
    }
    // Guards the upper end: a loop running one level too far would leave this key behind.
    EXPECT_FALSE(raw().hasKey("level_85"));
    EXPECT_TRUE(manager()->getBoolForKey("levelstoreflag"));
}

TEST_F(LevelRecords, LaterLaunchesLoadTheStoredRecords) {
    LevelSelectLayerRecords::loadLevelInfo();
    LevelSelectLayerRecords::storeRecord(LevelRecord{3, 2, 1500});
    // Wiping the table makes the second load prove itself; otherwise the values left by
    // storeRecord would pass the checks below.
    LevelSelectLayerRecords::levelInfo.fill(LevelRecord{});
    LevelSelectLayerRecords::loadLevelInfo();
    EXPECT_EQ(storedText(3), "3-2-1500");
    EXPECT_EQ(entry(3).stars, 2);
    EXPECT_EQ(entry(3).bestScore, 1500);
    EXPECT_EQ(entry(84).level, 84);
}

TEST_F(LevelRecords, ABadRecordCostsThatLevelOnly) {
    LevelSelectLayerRecords::loadLevelInfo();
    LevelSelectLayerRecords::storeRecord(LevelRecord{2, 3, 900});
    LevelSelectLayerRecords::storeRecord(LevelRecord{6, 1, 100});
    // Three kinds of damage: level 5 is properly scrambled but has two fields instead of three,
    // level 7 is not scrambled, and level 8 has no entry. Good records at 2 and 6 lie on both
    // sides of the first one.
    manager()->setStringForKey("level_5", "5-1");
    raw().setStringForKey("level_7", "not scrambled!");
    raw().removeKey("level_8");
    // Filled with nines rather than zeros, so a bad level passes only if the load really writes a
    // fresh record over it.
    LevelSelectLayerRecords::levelInfo.fill(LevelRecord{9, 9, 9});

    LevelSelectLayerRecords::loadLevelInfo();
    EXPECT_EQ(entry(2).stars, 3);
    for (int bad : {5, 7, 8}) {
        EXPECT_EQ(entry(bad).level, bad);
        EXPECT_EQ(entry(bad).stars, 0);
        EXPECT_EQ(entry(bad).bestScore, 0);
    }
    EXPECT_EQ(entry(6).bestScore, 100) << "the records after a bad one load as stored";
    EXPECT_EQ(entry(84).level, 84);
}

// A damaged or lost flag is no first launch: the stored stars stay and the flag is back.
TEST_F(LevelRecords, ALostFlagWithRecordsPresentKeepsThem) {
    // The empty string stands for a removed flag, "garbage" for one that cannot be read. The
    // second round runs on the store the first one left.
    for (const char* flag : {"", "garbage"}) {
        SCOPED_TRACE(flag);
        LevelSelectLayerRecords::loadLevelInfo();
        LevelSelectLayerRecords::storeRecord(LevelRecord{3, 2, 1500});
        if (*flag)
            raw().setStringForKey("levelstoreflag", flag);
        else
            raw().removeKey("levelstoreflag");
        restart();
        LevelSelectLayerRecords::levelInfo.fill(LevelRecord{});

        LevelSelectLayerRecords::loadLevelInfo();
        EXPECT_EQ(storedText(3), "3-2-1500");
        EXPECT_EQ(entry(3).stars, 2);
        EXPECT_EQ(entry(3).bestScore, 1500);
        EXPECT_TRUE(manager()->getBoolForKey("levelstoreflag"));
    }
}

TEST_F(LevelRecords, SplittingAndReadingOddRecords) {
    using Fields = std::vector<std::string>;
    // Empty text gives no fields at all, not one empty field, while each dash opens a new field
    // even at the end: "1--" gives three.
    EXPECT_EQ(LevelSelectLayerRecords::splitRecord(""), Fields{});
    EXPECT_EQ(LevelSelectLayerRecords::splitRecord("1-2-300"), (Fields{"1", "2", "300"}));
    EXPECT_EQ(LevelSelectLayerRecords::splitRecord("1--"), (Fields{"1", "", ""}));
    EXPECT_EQ(LevelSelectLayerRecords::splitRecord("7"), Fields{"7"});

    // Conversion takes the leading digits and drops the rest, so "12y" gives 12 and "x" gives 0.
    // Odd fields do not make the whole record unreadable.
    manager()->setStringForKey("level_9", "9-x-12y");
    std::optional<LevelRecord> odd = LevelSelectLayerRecords::readStoredRecord(9);
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->stars, 0) << "a non-number converts to 0";
    EXPECT_EQ(odd->bestScore, 12);
    manager()->setStringForKey("level_11", "x-9-40");
    std::optional<LevelRecord> edited = LevelSelectLayerRecords::readStoredRecord(11);
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->level, 11) << "the key names the level";
    EXPECT_EQ(edited->stars, 3) << "more than three stars read as three";
    raw().setStringForKey("level_10", "not scrambled!");
    // Text that cannot be unscrambled gives no record, unlike the odd but readable ones above.
    EXPECT_FALSE(LevelSelectLayerRecords::readStoredRecord(10).has_value());
}
