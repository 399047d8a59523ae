// The scrambled settings store: stored form, defaults, cache rules and malformed values.
#include "StoreFixture.h"

#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"

using oxakit::OxaUtility;
using oxakit::scrambleKeyChar;

namespace {
// Gives the text the store should hold for a plain value. Tests write through the manager and
// compare raw() with this, or plant it with raw() and read through the manager. Getters that take
// a key see a planted value at once, whereas the named ones, such as getCurrentGold, answer from
// memory until restart() or a call with true rereads the store.
std::string scrambled(const std::string& plain) {
    return OxaUtility::simpleEncrypt(plain, scrambleKeyChar());
}
} // namespace

using UserDefaults = FreshStoreTest;

TEST_F(UserDefaults, FreshInstallReadsTheDefaults) {
    // False means not muted, so a new install has sound and music on. Level and theme start at 1
    // because the first of each is open from the beginning.
    EXPECT_FALSE(manager()->getSound());
    EXPECT_FALSE(manager()->getBGSound());
    EXPECT_EQ(manager()->getLevelUnlocked(), 1);
    EXPECT_EQ(manager()->getThemeUnlocked(), 1);
    EXPECT_EQ(manager()->getCurrentGold(), 0);
    EXPECT_EQ(manager()->getCurrentScore(), 0);
    EXPECT_EQ(manager()->getAppOpengedTimes(), 0);
}

TEST_F(UserDefaults, ValuesAreStoredScrambledAndSurviveARestart) {
    manager()->setIntegerForKey("fbkey001", 12);
    manager()->setBoolForKey("levelstoreflag", true);
    manager()->setDoubleForKey("d", 3.14159265);
    manager()->setFloatForKey("f", 0.1f);
    manager()->setStringForKey("level_3", "3-2-1500");
    manager()->setCurrentGold(250);
    manager()->setSound(true);

    // Read through raw(), these show the stored form itself: numbers as decimal text and flags as
    // "1", scrambled in both cases.
    EXPECT_EQ(raw().getStringForKey("fbkey001"), scrambled("12"));
    EXPECT_EQ(raw().getStringForKey("levelstoreflag"), scrambled("1"));
    EXPECT_EQ(raw().getStringForKey("d"), scrambled("3.14159")); // six significant digits
    EXPECT_EQ(raw().getStringForKey("f"), scrambled("0.1"));
    EXPECT_EQ(raw().getStringForKey("key007"), scrambled("250"));
    EXPECT_EQ(raw().getStringForKey("key001"), scrambled("1"));

    // Drops the values held in memory, so everything below has to come back from the stored text.
    restart();
    EXPECT_EQ(manager()->getIntegerForKey("fbkey001"), 12);
    EXPECT_TRUE(manager()->getBoolForKey("levelstoreflag"));
    // The digits past the sixth were lost in storing: 3.14159265 comes back as 3.14159.
    EXPECT_DOUBLE_EQ(manager()->getDoubleForKey("d"), 3.14159);
    EXPECT_FLOAT_EQ(manager()->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(manager()->getStringForKey("level_3"), "3-2-1500");
    EXPECT_EQ(manager()->getCurrentGold(), 250);
    EXPECT_TRUE(manager()->getSound());
}

TEST_F(UserDefaults, EmptyTextIsStoredEmptyAndReadsBackEmpty) {
    manager()->setStringForKey("s", "");
    EXPECT_TRUE(raw().hasKey("s"));
    // Empty text is stored as it is, unscrambled. The two defaults here would show up if the key
    // were taken for absent, and the last line shows that only a missing key gives the default.
    EXPECT_EQ(raw().getStringForKey("s", "absent"), "");
    EXPECT_EQ(manager()->getStringForKey("s", "default"), "");
    EXPECT_EQ(manager()->getStringForKey("never-written", "default"), "default");
}

TEST_F(UserDefaults, MalformedStoredValuesReadAsTheCallersDefault) {
    // "12abc" and "12 " begin with a valid number, so these cases require the whole text to
    // convert; a parser that stops at the first odd character would return 12.
    const std::pair<const char*, std::string> stored[] = {
        {"not Base64", "%%%"},
        {"wrong length", "XkI"},
        {"not a number", scrambled("12abc")},
        {"empty", scrambled("")},
        {"trailing space", scrambled("12 ")},
    };
    for (const auto& [what, text] : stored) {
        raw().setStringForKey("k", text);
        // The defaults 7, true and 1.5 differ from the 0 or false of a failed conversion, so the
        // caller's own value can be told apart.
        EXPECT_EQ(manager()->getIntegerForKey("k", 7), 7) << what;
        EXPECT_TRUE(manager()->getBoolForKey("k", true)) << what;
        EXPECT_FLOAT_EQ(manager()->getFloatForKey("k", 1.5f), 1.5f) << what;
    }
    // The largest 32-bit int is 2147483647; a greater number falls back to the default and is not
    // cut down to fit.
    raw().setStringForKey("k", scrambled("99999999999"));
    EXPECT_EQ(manager()->getIntegerForKey("k", 7), 7) << "beyond 32 bits";
    raw().setStringForKey("k", scrambled("2"));
    EXPECT_TRUE(manager()->getBoolForKey("k", true)) << "a flag is 1 or 0";
    raw().setIntegerForKey("k", 5); // a plain integer where a scrambled text belongs
    EXPECT_EQ(manager()->getIntegerForKey("k", 7), 7);
    EXPECT_EQ(manager()->getStringForKey("k", "d"), "d");

    raw().setStringForKey("key004", "garbage!");
    raw().setStringForKey("key007", scrambled("lots"));
    // The named values are held in memory, so the planted text counts only after a restart. They
    // fall back to their own defaults, 1 for the level and 0 for gold.
    restart();
    EXPECT_EQ(manager()->getLevelUnlocked(), 1);
    EXPECT_EQ(manager()->getCurrentGold(), 0);
}

TEST_F(UserDefaults, StoredValuesOutOfRangeReadAsTheNearestValidOne) {
    using Getter = int (oxakit::OxaUserDefaultManager::*)(bool);
    // One row is a key, the plain text to plant, the getter to call and the value it must give.
    // Levels are held to 1 to 72 and themes to 1 to 6, while gold and score have only a lower
    // limit of 0.
    struct Case {
        const char* key;
        const char* stored;
        Getter get;
        int read;
    } cases[] = {
        {"key004", "0", &oxakit::OxaUserDefaultManager::getLevelUnlocked, 1},
        {"key004", "-3", &oxakit::OxaUserDefaultManager::getLevelUnlocked, 1},
        {"key004", "73", &oxakit::OxaUserDefaultManager::getLevelUnlocked, 72},
        {"key004", "2000000000", &oxakit::OxaUserDefaultManager::getLevelUnlocked, 72},
        {"key005", "-3", &oxakit::OxaUserDefaultManager::getThemeUnlocked, 1},
        {"key005", "7", &oxakit::OxaUserDefaultManager::getThemeUnlocked, 6},
        {"key007", "-50", &oxakit::OxaUserDefaultManager::getCurrentGold, 0},
        {"key008", "-1", &oxakit::OxaUserDefaultManager::getCurrentScore, 0},
    };
    for (const Case& c : cases) {
        raw().setStringForKey(c.key, scrambled(c.stored));
        restart();
        // The inner brackets are needed because ->* binds more loosely than the call. False takes
        // the value read at launch.
        EXPECT_EQ((manager()->*c.get)(false), c.read) << c.key << " " << c.stored << " at launch";
        // Planted again so that the reload starts from the bad text, whatever the first reading
        // left in the store.
        raw().setStringForKey(c.key, scrambled(c.stored));
        EXPECT_EQ((manager()->*c.get)(true), c.read) << c.key << " " << c.stored << " reloaded";
    }
}

TEST_F(UserDefaults, ProgressNeverGoesDown) {
    manager()->setLevelUnlocked(5);
    manager()->setThemeUnlocked(2);
    // Removing the keys makes a write visible: memory still holds 5 and 2, so the keys come back
    // only if a setter writes.
    raw().removeKey("key004");
    raw().removeKey("key005");
    manager()->setLevelUnlocked(3);
    manager()->setLevelUnlocked(5);
    manager()->setThemeUnlocked(1);
    EXPECT_EQ(manager()->getLevelUnlocked(), 5);
    EXPECT_EQ(manager()->getThemeUnlocked(), 2);
    EXPECT_FALSE(raw().hasKey("key004")) << "a lower or equal level writes nothing";
    EXPECT_FALSE(raw().hasKey("key005"));
}

TEST_F(UserDefaults, GoldAndScoreAreNeverStoredNegative) {
    manager()->setCurrentGold(-5);
    EXPECT_EQ(manager()->getCurrentGold(), 0);
    // The negative amount is raised to 0 before it is stored, not just when it is read.
    EXPECT_EQ(raw().getStringForKey("key007"), scrambled("0"));

    manager()->setCurrentGold(40);
    // 40 - 100 would be -60, so the sum is held at 0 as well.
    manager()->addCurrentGold(-100);
    EXPECT_EQ(manager()->getCurrentGold(), 0);
    manager()->addCurrentScore(30);
    manager()->addCurrentScore(20);
    EXPECT_EQ(manager()->getCurrentScore(), 50);
    EXPECT_EQ(raw().getStringForKey("key008"), scrambled("50"));

    // With the key gone but 50 still in memory, a write of the same score would bring the key
    // back.
    raw().removeKey("key008");
    manager()->setCurrentScore(50);
    EXPECT_FALSE(raw().hasKey("key008")) << "setting the cached value writes nothing";
}

TEST_F(UserDefaults, SwitchesAreWrittenOnlyWhenTheyChange) {
    // False is already the value in memory, so nothing is written and the key stays absent.
    manager()->setBGSound(false);
    EXPECT_FALSE(raw().hasKey("key002"));
    manager()->setBGSound(true);
    EXPECT_EQ(raw().getStringForKey("key002"), scrambled("1"));
}

TEST_F(UserDefaults, ReloadRereadsTheStore) {
    EXPECT_EQ(manager()->getCurrentGold(), 0);
    raw().setStringForKey("key007", scrambled("90"));
    // The stored 90 goes unseen until the call with true, which rereads the store.
    EXPECT_EQ(manager()->getCurrentGold(), 0);
    EXPECT_EQ(manager()->getCurrentGold(true), 90);
    manager()->increaseAppOpengedTimes();
    manager()->increaseAppOpengedTimes();
    // A count of 2 after the restart shows that both increases reached the store.
    restart();
    EXPECT_EQ(manager()->getAppOpengedTimes(), 2);
}
