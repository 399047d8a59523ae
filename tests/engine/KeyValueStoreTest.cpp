// The SQLite store: values survive a reopen, defaults stand in for absent or mismatched
// values, and a damaged file is moved aside rather than overwritten.
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getIntegerForKey(c.key, -1), c.integer);
        EXPECT_EQ(store.getBoolForKey(c.key, true), c.flag);
        EXPECT_EQ(store.getDoubleForKey(c.key, 2.5), c.real);
        EXPECT_EQ(store.getStringForKey(c.key, "dflt"), c.text);
    }
}

// Writes a real store with enough rows for several pages and keeps only its first half.
std::string truncatedStore(const std::string& path) {
    {
        KeyValueStore store(path);
        for (int i = 0; i < 60; ++i)
            store.setStringForKey("level_" + std::to_string(i), std::string(300, 'x'));
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    return bytes.substr(0, bytes.size() / 2);
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string damages[] = {"this is not a database, but it is somebody's file\n",
                                   truncatedStore(path)};
    for (const std::string& damaged : damages) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(path, std::ios::binary) << damaged; }
        { std::ofstream(path + ".corrupt") << "an earlier one"; }

        testing::internal::CaptureStderr();
        KeyValueStore store(path);
        const std::string message = testing::internal::GetCapturedStderr();

        EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        ASSERT_TRUE(fs::exists(path + ".corrupt.1"));
        std::ifstream aside(path + ".corrupt.1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
        std::ifstream earlier(path + ".corrupt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier one");

        EXPECT_EQ(store.path(), path);
        EXPECT_FALSE(store.hasKey("level_1"));
        store.setIntegerForKey("level", 5);
        EXPECT_EQ(KeyValueStore(path).getIntegerForKey("level"), 5);
    }
}

TEST_F(KeyValueStoreTest, CreatesMissingFolders) {
    const std::string nested = (dir / "a" / "b" / "save.db").string();
    KeyValueStore(nested).setBoolForKey("flag", true);
    EXPECT_TRUE(KeyValueStore(nested).getBoolForKey("flag"));
}

} // namespace
