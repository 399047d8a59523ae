// Kept best runs: each names the score it was kept with, the level's stored record decides
// at launch whether it stays, orphans of a cut-short write go, and a copy of the game whose
// store does not reach its file keeps no run.
#include "host/desktop/BestRuns.h"

#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"
#include "host/ScenarioRecorder.h"
#include "screens/LevelSelectLayerRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;

class BestRunsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        useStore((dir / "progress.sqlite").string());
    }
    void TearDown() override { useStore(":memory:"); }

    static void useStore(const std::string& path) {
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(path));
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<fenmarrow::BestRuns> bestRuns() {
        recorder = std::make_unique<oxakit::ScenarioRecorder>("1.0", 7, 3, engine::KeyValueStore::shared());
        return std::make_unique<fenmarrow::BestRuns>(dir.string(), *recorder, "");
    }

    const fs::path dir = fs::path(FEN_TEST_BINARY_DIR) / "best-runs" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<oxakit::ScenarioRecorder> recorder;
};

TEST_F(BestRunsTest, AKeptRunEndsWithItsScore) {
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentScore(4100);
    ASSERT_TRUE(bestRuns()->keep(3));
    const std::string text = readFile("best-run-level-3.txt");
    EXPECT_EQ(text.rfind("# fenmarrow 1.0 recording", 0), 0u) << text;
    EXPECT_NE(text.find("\n# best score 4100\n"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "best-run-level-3.txt.part"));
}

// A second copy of the game (its store in memory, the file locked by the first) writes no run.
TEST_F(BestRunsTest, AStoreInMemoryKeepsAndRemovesNothing) {
    writeFile("best-run-level-2.txt.part", "cut short by the first copy");
    useStore(":memory:");
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentScore(10);
    auto runs = bestRuns();
    EXPECT_FALSE(runs->keep(3));
    runs->removeStale();
    EXPECT_FALSE(fs::exists(dir / "best-run-level-3.txt"));
    EXPECT_TRUE(fs::exists(dir / "best-run-level-2.txt.part"));
}

// What a kill between the run's write and the record's commit leaves is put right at launch.
TEST_F(BestRunsTest, AtLaunchOnlyRunsTheRecordsDescribeStay) {
    LevelSelectLayerRecords::storeRecord({1, 3, 5000});
    LevelSelectLayerRecords::storeRecord({2, 2, 3000});
    LevelSelectLayerRecords::storeRecord({4, 1, 900});
    const std::string run = "# fenmarrow 1.0 recording\nstep 10\n";
    writeFile("best-run-level-1.txt", run + "# best score 5000\n"); // as recorded
    writeFile("best-run-level-2.txt", run + "# best score 3500\n"); // the record never came
    writeFile("best-run-level-3.txt", run + "# best score 100\n");  // no record at all
    writeFile("best-run-level-4.txt", run);                         // kept before scores
    writeFile("best-run-level-5.txt.part", run);                    // the write was cut
    writeFile("notes.txt.part", "somebody else's");
    bestRuns()->removeStale();
    EXPECT_TRUE(fs::exists(dir / "best-run-level-1.txt"));
    EXPECT_FALSE(fs::exists(dir / "best-run-level-2.txt"));
    EXPECT_FALSE(fs::exists(dir / "best-run-level-3.txt"));
    EXPECT_TRUE(fs::exists(dir / "best-run-level-4.txt"));
    EXPECT_FALSE(fs::exists(dir / "best-run-level-5.txt.part"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt.part"));
}

} // namespace

namespace {

// The game takes the keyboard back when a viewer closes: each closed viewer is told once.
TEST_F(BestRunsTest, AViewerThatEndsIsToldClosedOnce) {
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setCurrentScore(4100);
    ASSERT_TRUE(bestRuns()->keep(3));
    fenmarrow::BestRuns runs(dir.string(), *recorder, "/bin/true"); // a viewer that ends at once
    EXPECT_FALSE(runs.viewerClosed());                              // none opened
    ASSERT_TRUE(runs.watch(3));
    bool closed = false;
    for (int i = 0; i < 200 && !closed; ++i) {
        closed = runs.viewerClosed();
        if (!closed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(runs.viewerClosed());
}

} // namespace
