// The SQLite store: values survive a reopen, defaults stand in for absent or mismatched
// values, a damaged file is mended or its rows recovered, and a busy or linked file is
// left as it is.
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(FEN_TEST_BINARY_DIR) / "kvstore" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
    }
    fs::path dir;
    std::string path;
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A closed store with the keys level_0 .. level_{count-1}, each holding a long text.
void writeLevels(const std::string& path, int count, size_t length = 300) {
    KeyValueStore store(path);
    KeyValueStore::Batch batch(store);
    for (int i = 0; i < count; ++i)
        store.setStringForKey("level_" + std::to_string(i), std::string(length, 'a' + i % 26));
    store.setBoolForKey("levelstoreflag", true);
}

// Changes one byte of `needle` inside the first page of the file whose type byte is
// `pageType` (0x0a index leaf, 0x0d table leaf) and that holds it.
bool damageInPage(const std::string& path, const std::string& needle, unsigned char pageType, bool typeByte) {
    std::string bytes = fileBytes(path);
    const size_t pageSize = 4096;
    for (size_t page = pageSize; page + pageSize <= bytes.size(); page += pageSize) {
        const size_t at = bytes.find(needle, page);
        if (static_cast<unsigned char>(bytes[page]) != pageType || at == std::string::npos ||
            at >= page + pageSize)
            continue;
        if (typeByte)
            bytes[page] = 0x03; // no page type
        else
            bytes[at + needle.size() - 1] ^= 0x01;
        writeBytes(path, bytes);
        return true;
    }
    return false;
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopen) {
    {
        KeyValueStore store(path);
        store.setStringForKey("name", "fen marrow");
        store.setStringForKey("quote", "it's \"; DROP TABLE kv; --");
        store.setIntegerForKey("gold", -42);
        store.setIntegerForKey("gold", 1200); // overwrite keeps one row
        store.setBoolForKey("sound", true);
        store.setBoolForKey("music", false);
        store.setFloatForKey("ratio", 0.3f);
        store.setDoubleForKey("precise", 1.0 / 3.0);
        store.setStringForKey("empty", "");
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.getStringForKey("name"), "fen marrow");
    EXPECT_EQ(store.getStringForKey("quote"), "it's \"; DROP TABLE kv; --");
    EXPECT_EQ(store.getIntegerForKey("gold"), 1200);
    EXPECT_TRUE(store.getBoolForKey("sound"));
    EXPECT_FALSE(store.getBoolForKey("music", true));
    EXPECT_EQ(store.getFloatForKey("ratio"), 0.3f);
    EXPECT_EQ(store.getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
    store.removeKey("name");
    EXPECT_FALSE(store.hasKey("name"));
}

TEST_F(KeyValueStoreTest, DefaultsForAbsentAndMismatchedValues) {
    KeyValueStore store(path);
    store.setStringForKey("word", "seven");
    store.setStringForKey("digits", "17");
    store.setIntegerForKey("count", 3);
    struct Case {
        const char* key;
        int integer;
        bool flag;
        double real;
        const char* text;
    } cases[] = {
        {"absent", -1, true, 2.5, "dflt"}, // every reader gives its default
        {"word", -1, true, 2.5, "seven"},  // text that is no number: numeric defaults
        {"digits", 17, true, 17.0, "17"},  // numeric text converts
        {"count", 3, true, 3.0, "3"},
        {"huge", INT_MAX, true, 1e300, "1.0e+300"}, // clamped, not an overflowing cast
        {"tiny", INT_MIN, true, -1e300, "-1.0e+300"},
    };
    store.setDoubleForKey("huge", 1e300);
    store.setDoubleForKey("tiny", -1e300);
    EXPECT_EQ(store.getFloatForKey("huge"), FLT_MAX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getIntegerForKey(c.key, -1), c.integer);
        EXPECT_EQ(store.getBoolForKey(c.key, true), c.flag);
        EXPECT_EQ(store.getDoubleForKey(c.key, 2.5), c.real);
        EXPECT_EQ(store.getStringForKey(c.key, "dflt"), c.text);
    }
}

// Nothing of these can be read back: the file is kept aside and a fresh store starts.
TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"not a database", "this is not a database, but it is somebody's file\n"},
                 {"zeros", std::string(8192, '\0')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(path, c.bytes);
        writeBytes(path + ".corrupt", "an earlier one");

        testing::internal::CaptureStderr();
        {
            KeyValueStore store(path);
            EXPECT_EQ(store.path(), path);
            EXPECT_EQ(store.unsavedReason(), "");
            EXPECT_FALSE(store.hasKey("level_0"));
            store.setIntegerForKey("level", 5);
        }
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(fileBytes(path + ".corrupt.1"), c.bytes);
        EXPECT_EQ(fileBytes(path + ".corrupt"), "an earlier one");
        EXPECT_EQ(KeyValueStore(path).getIntegerForKey("level"), 5);
    }
}

// One damaged byte in the key index used to hide every key behind it (a first launch
// again); a damaged leaf of the table costs the rows on that page and no others.
TEST_F(KeyValueStoreTest, DamageCostsOnlyWhatItTouches) {
    writeLevels(path, 60, 20);
    ASSERT_TRUE(damageInPage(path, "levelstoreflag", 0x0a, false));
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(path);
        EXPECT_TRUE(store.getBoolForKey("levelstoreflag"));
        for (int i = 0; i < 60; ++i)
            EXPECT_TRUE(store.hasKey("level_" + std::to_string(i))) << i;
        store.setIntegerForKey("gold", 7); // writes work: the index is whole again
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("rebuilt its damaged index"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    EXPECT_EQ(KeyValueStore(path).getIntegerForKey("gold"), 7);

    writeLevels(path, 60);
    ASSERT_TRUE(damageInPage(path, "level_30", 0x0d, true));
    testing::internal::CaptureStderr();
    KeyValueStore store(path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("recovered 62 values"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(store.getStringForKey("level_" + std::to_string(i)), std::string(300, 'a' + i % 26)) << i;
    EXPECT_TRUE(store.getBoolForKey("levelstoreflag"));
}

// Damage that hides rows from SQLite but not their bytes costs nothing: a damaged header
// byte, a first page written over, a cut-off tail, a log left by a kill beside a damaged
// header. Every row whose own bytes survive comes back with its value.
TEST_F(KeyValueStoreTest, RowsAreReadPastADamagedHeaderFirstPageTailOrLog) {
    struct Case {
        const char* name;
        std::function<void(std::string& file)> damage;
        bool withLog;
        int expectedLevels; // of level_0 .. level_59
    } cases[] = {
        {"read version byte", [](std::string& f) { f[19] = 7; }, false, 60},
        {"page size", [](std::string& f) { f[16] = 0x13; }, false, 60},
        {"first page zeroed", [](std::string& f) { std::fill_n(f.begin(), 4096, '\0'); }, false, 60},
        {"tail cut off", [](std::string& f) { f.resize(f.size() - 4096 - 1000); }, false, 0},
        {"log beside a damaged header", [](std::string& f) { f[18] = f[19] = 9; }, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeLevels(path, 60);
        if (c.withLog) {
            // A second run's writes, left in the log by a kill.
            const pid_t child = fork();
            if (child == 0) {
                KeyValueStore store(path);
                store.setIntegerForKey("gold", 237);
                store.setStringForKey("level_7", "rewritten");
                std::_Exit(0);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(path + "-wal"));
        }
        std::string bytes = fileBytes(path);
        c.damage(bytes);
        writeBytes(path, bytes);
        testing::internal::CaptureStderr();
        KeyValueStore store(path);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("recovered"), std::string::npos) << said;
        int levels = 0;
        for (int i = 0; i < 60; ++i) {
            const std::string expected = c.withLog && i == 7 ? "rewritten" : std::string(300, 'a' + i % 26);
            levels += store.getStringForKey("level_" + std::to_string(i)) == expected;
        }
        if (c.expectedLevels == 0)
            EXPECT_GT(levels, 30) << "the rows before the cut";
        else
            EXPECT_EQ(levels, c.expectedLevels);
        EXPECT_EQ(store.getIntegerForKey("gold"), c.withLog ? 237 : 0);
        EXPECT_EQ(store.unsavedReason(), "");
    }
}

// Damage that appears while the store is open (here: a page written over on disk after the
// open's check, read again once the page cache has let it go) is caught by the first write
// that meets it: the store is recovered and the write is not lost.
TEST_F(KeyValueStoreTest, DamageMetByAWriteIsRecoveredAndTheWriteKept) {
    {
        KeyValueStore store(path);
        KeyValueStore::Batch batch(store);
        // More than the 2 MB page cache, so the first pages are read from the file again.
        for (int i = 0; i < 3000; ++i)
            store.setStringForKey("k" + std::to_string(10000 + i), std::string(1000, 'v'));
    }
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(path);
        ASSERT_TRUE(damageInPage(path, "k10000", 0x0d, true));
        store.setStringForKey("k10000", "rewritten");
        EXPECT_EQ(store.getStringForKey("k10000"), "rewritten");
        EXPECT_EQ(store.path(), path);
        EXPECT_EQ(store.unsavedReason(), "");
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("recovered"), std::string::npos) << message;
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getStringForKey("k10000"), "rewritten");
    EXPECT_TRUE(reopened.hasKey("k12999"));
}

// A store held by another copy of the game is neither moved aside nor written: this run
// starts from its progress, keeps what it does in memory and says why.
TEST_F(KeyValueStoreTest, ABusyStoreIsLeftToItsOwner) {
    KeyValueStore first(path);
    first.setIntegerForKey("gold", 500);
    first.setStringForKey("level_1", "1-3-4000");
    testing::internal::CaptureStderr();
    {
        KeyValueStore second(path);
        EXPECT_EQ(second.path(), ":memory:");
        EXPECT_NE(second.unsavedReason(), "");
        EXPECT_EQ(second.getIntegerForKey("gold"), 500);
        EXPECT_EQ(second.getStringForKey("level_1"), "1-3-4000");
        second.setIntegerForKey("gold", 0);
        EXPECT_EQ(second.getIntegerForKey("gold"), 0);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("another copy"), std::string::npos);
    EXPECT_EQ(first.getIntegerForKey("gold"), 500);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

// A disk that fills up (here: a file size limit in a child process) is no damage: the run
// goes on in memory with what it had, and the file keeps everything saved before.
TEST_F(KeyValueStoreTest, AFullDiskKeepsTheFileAndTheRunGoesOnInMemory) {
    writeLevels(path, 10);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        std::freopen("/dev/null", "w", stderr);
        const rlimit limit{200000, 200000};
        setrlimit(RLIMIT_FSIZE, &limit);
        KeyValueStore store(path);
        for (int i = 0; i < 400 && store.unsavedReason().empty(); ++i)
            store.setStringForKey("big_" + std::to_string(i), std::string(4000, 'b'));
        store.setIntegerForKey("gold", 77);
        const bool ok = !store.unsavedReason().empty() && store.getIntegerForKey("gold") == 77 &&
                        store.hasKey("level_3") && store.hasKey("big_0");
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run fell back to memory with its values";
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    testing::internal::CaptureStderr();
    KeyValueStore store(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(store.hasKey("level_" + std::to_string(i))) << i;
}

// A store that can be read but not written (a read-only file in a read-only folder, opened
// by a user who may not write there) shows its progress and is left as it is.
TEST_F(KeyValueStoreTest, AReadOnlyStoreIsReadAndLeftAlone) {
    writeLevels(path, 10, 20);
    {
        KeyValueStore store(path);
        store.setIntegerForKey("gold", 237);
    }
    const std::string before = fileBytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        if (getuid() == 0 && setuid(65534) != 0) // root writes anywhere: read as nobody
            std::_Exit(2);
        KeyValueStore store(path);
        const bool ok = !store.unsavedReason().empty() && store.getIntegerForKey("gold") == 237 &&
                        store.hasKey("level_9");
        store.setIntegerForKey("gold", 0);
        std::_Exit(ok && store.getIntegerForKey("gold") == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the progress was read and the run went on in memory";
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(KeyValueStoreTest, ASymbolicLinkIsNotFollowed) {
    const std::string target = (dir / "elsewhere.db").string();
    writeBytes(target, "somebody's file");
    fs::create_symlink(target, path);
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(path);
        store.setIntegerForKey("gold", 1);
        EXPECT_EQ(store.path(), ":memory:");
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("symbolic link"), std::string::npos);
    EXPECT_EQ(fileBytes(target), "somebody's file");
    EXPECT_TRUE(fs::is_symlink(path));
}

// A data folder reached through links (a linked home, a linked --data-dir) is used as it is.
TEST_F(KeyValueStoreTest, LinkedFoldersAreFollowed) {
    fs::create_directories(dir / "real" / "share");
    fs::create_symlink(dir / "real", dir / "home");
    fs::create_symlink("share", dir / "real" / "linked-share");
    const std::string linked = (dir / "home" / "linked-share" / "save.db").string();
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(linked);
        EXPECT_EQ(store.unsavedReason(), "");
        store.setIntegerForKey("gold", 237);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(KeyValueStore((dir / "real" / "share" / "save.db").string()).getIntegerForKey("gold"), 237);
}

// A batch is one commit: its writes are seen at once inside it and all reach the file.
TEST_F(KeyValueStoreTest, BatchesCommitTogether) {
    {
        KeyValueStore store(path);
        KeyValueStore::Batch outer(store);
        {
            KeyValueStore::Batch inner(store);
            store.setIntegerForKey("score", 10);
        }
        store.setIntegerForKey("gold", 3);
        store.removeKey("score");
        EXPECT_EQ(store.getIntegerForKey("gold"), 3);
        EXPECT_FALSE(store.hasKey("score"));
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.getIntegerForKey("gold"), 3);
    EXPECT_FALSE(store.hasKey("score"));
}

// The listener hears each commit once: a single write, or a whole batch at its end.
TEST_F(KeyValueStoreTest, TellsTheListenerOfEachCommit) {
    KeyValueStore store(path);
    int commits = 0;
    store.setCommitListener([&] { ++commits; });
    store.setIntegerForKey("gold", 3);
    store.removeKey("gold");
    EXPECT_EQ(commits, 2);
    {
        KeyValueStore::Batch outer(store);
        KeyValueStore::Batch inner(store);
        store.setIntegerForKey("score", 10);
        store.setIntegerForKey("gold", 4);
        EXPECT_EQ(commits, 2);
    }
    EXPECT_EQ(commits, 3);
    { KeyValueStore::Batch empty(store); }
    EXPECT_EQ(commits, 3); // a batch without writes commits nothing
    KeyValueStore memory(":memory:");
    memory.setCommitListener([&] { ++commits; });
    memory.setIntegerForKey("gold", 1);
    EXPECT_EQ(commits, 3); // nothing reaches a file
}

TEST_F(KeyValueStoreTest, AStoreToldToStopSavingKeepsTheFileAsCommittedAndGoesOnInMemory) {
    KeyValueStore store(path);
    int commits = 0;
    store.setCommitListener([&] { ++commits; });
    store.setIntegerForKey("gold", 5);
    store.stopSaving("another tab took the save over");
    EXPECT_EQ(store.unsavedReason(), "another tab took the save over");
    store.setIntegerForKey("gold", 9);
    store.setIntegerForKey("stars", 2);
    EXPECT_EQ(store.getIntegerForKey("gold"), 9);
    EXPECT_EQ(commits, 1);
    store.stopSaving("again");
    EXPECT_EQ(store.unsavedReason(), "another tab took the save over");
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getIntegerForKey("gold"), 5);
    EXPECT_FALSE(reopened.hasKey("stars"));
}

TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    KeyValueStore(nested).setBoolForKey("flag", true);
    EXPECT_TRUE(KeyValueStore(nested).getBoolForKey("flag"));
}

} // namespace
