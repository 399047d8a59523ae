// The real game killed with SIGKILL at random moments, again and again, on one real store
// file: after every kill the store opens cleanly and everything saved before is still
// there. Launches alternate between the title screen (the first one writes the level
// records) and a level played with taps (score and gold written every step; the taps may
// also reach the shop and spend gold, so gold is checked after the title screen only).
#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"
#include "screens/LevelSelectLayerRecords.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Starts the game; its output goes to `log`. A `fileSizeLimit` in bytes is set as the
// game's RLIMIT_FSIZE (ulimit -f).
pid_t launch(const std::vector<std::string>& arguments, const std::string& log,
             std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    if (fileSizeLimit) {
        const pid_t child = fork();
        if (child != 0)
            return child;
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

class CrashSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream script(dir / "shots.txt");
        script << "step 90\n";
        for (int shot = 0; shot < 400; ++shot)
            script << "touch " << 200 + shot * 37 % 900 << " " << 150 + shot * 53 % 450 << "\nstep 10\n";
    }
    void TearDown() override {
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    }

    // Opens the store as the next launch would; false when it needed any mending.
    bool openStore() {
        testing::internal::CaptureStderr();
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(store));
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "");
        return said.empty() && engine::KeyValueStore::shared().unsavedReason().empty();
    }
    void closeStore() {
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    }

    const fs::path dir = fs::path(FEN_TEST_BINARY_DIR) / "crash-safety" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string store = (dir / "progress.sqlite").string();
};

TEST_F(CrashSafety, NoKillLosesOrDamagesSavedProgress) {
    const int kills = fromEnvironment("FEN_CRASH_KILLS", 30);
    std::mt19937 random(static_cast<unsigned>(fromEnvironment("FEN_CRASH_SEED", 1)));
    std::uniform_int_distribution<int> moment(5, 600); // milliseconds after the start
    int gold = 0;
    bool recordsWritten = false;
    std::optional<LevelRecord> level80;
    int killed = 0;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(openStore());
        oxakit::OxaUserDefaultManager* settings =
            oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
        if (run % 2 == 1) { // after a title-screen run
            EXPECT_EQ(settings->getCurrentGold(), gold);
        }
        // Level 80 is never played: its record is the test's own.
        if (level80) {
            const std::optional<LevelRecord> stored = LevelSelectLayerRecords::readStoredRecord(80);
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->stars, level80->stars);
            EXPECT_EQ(stored->bestScore, level80->bestScore);
        }
        // The first launch's records come all at once or not at all.
        int records = 0;
        for (int level = 1; level <= LevelSelectLayerRecords::kRecordCount; ++level)
            records += LevelSelectLayerRecords::readStoredRecord(level).has_value();
        recordsWritten = recordsWritten || records > 0;
        ASSERT_EQ(records, recordsWritten ? LevelSelectLayerRecords::kRecordCount : 0);
        EXPECT_EQ(settings->getBoolForKey("levelstoreflag"), recordsWritten);

        gold = settings->getCurrentGold() + 10;
        settings->setCurrentGold(gold);
        // Written once the game has made the records, so that its launch is no first one.
        if (recordsWritten) {
            level80 = LevelRecord{80, run % 4, run * 100};
            LevelSelectLayerRecords::storeRecord(*level80);
        }
        closeStore();

        std::vector<std::string> arguments = {FEN_GAME_BINARY, "--headless", "--data-dir",
                                              dir.string(),    "--seed",     std::to_string(run),
                                              "--frames",      "10000000"};
        if (run % 2 == 1) {
            for (const char* extra : {"--level", "1", "--script", ""})
                arguments.push_back(extra);
            arguments.back() = (dir / "shots.txt").string();
        }
        const pid_t game = launch(arguments, (dir / "game.log").string());
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    ASSERT_TRUE(openStore());
    EXPECT_FALSE(fs::exists(store + ".corrupt"));
    EXPECT_GT(killed, kills / 2) << "most runs are to be killed mid-way, not end by themselves";
    std::printf("crash safety: %d of %d runs killed with SIGKILL, none lost or damaged progress\n", killed,
                kills);
}

// A file size limit (ulimit -f 64) is a full disk to the game: it plays on, says so once,
// exits normally, and the store keeps what was saved before the limit was met.
TEST_F(CrashSafety, AFileSizeLimitIsAFullDisk) {
    ASSERT_TRUE(openStore());
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentGold(237);
    closeStore();
    const std::string log = (dir / "limited.log").string();
    const pid_t game = launch({FEN_GAME_BINARY, "--headless", "--data-dir", dir.string(), "--seed", "1",
                               "--frames", "1500", "--level", "1", "--script", (dir / "shots.txt").string()},
                              log, 64 * 1024);
    ASSERT_GT(game, 0);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("disk is full"), std::string::npos) << said;
    ASSERT_TRUE(openStore());
    EXPECT_GE(oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getCurrentGold(), 237);
}

} // namespace
