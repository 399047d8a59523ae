// The bot's keyboard-only play: it wins by the turn keys' own rotation, Space, Tab and the
// number keys, with no touch, click or hover at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/HeadlessGame.h"
#include "tools/autoplay/AutoplaySession.h"

namespace {

TEST(KeysOnlyBot, WinsWithKeysAloneAndItsRecordingHoldsNoPointerInput) {
    // A folder of this process's own: other test runs may share the machine.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fen-keys-only-bot-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    autoplay::PlayOptions options;
    options.resourceRoot = FEN_TEST_RESOURCE_ROOT;
    options.recordDir = dir.string();
    options.keysOnly = true;
    for (int level : {1, 6}) {
        const autoplay::PlayResult result = autoplay::playLevel(level, 1, options);
        ASSERT_TRUE(result.won) << autoplay::describe(result);
        std::ifstream recording(dir / ("level-" + std::to_string(level) + "-seed-1.txt"));
        ASSERT_TRUE(recording) << level;
        std::string line;
        int keys = 0;
        while (std::getline(recording, line)) {
            std::istringstream words(line);
            std::string command;
            words >> command;
            EXPECT_TRUE(command != "press" && command != "release" && command != "move" &&
                        command != "hover" && command != "touch" && command != "rightclick")
                << level << ": " << line;
            keys += command == "keydown";
        }
        EXPECT_GT(keys, result.shots) << level; // every shot turned and fired by keys
    }
    headless::tearDown();
    std::filesystem::remove_all(dir);
}

} // namespace
