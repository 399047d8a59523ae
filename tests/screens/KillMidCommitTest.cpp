// A purchase, a skip and a level's result, each cut short by the end of the process after
// the N-th store statement, for every N: the store then holds everything from before the
// action or everything from after it, never a part.
#include "DialogFixture.h"

#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "screens/LevelSelectLayerRecords.h"
#include "screens/SkipLayer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using dialogtest::DialogFixture;

constexpr int kCompleted = 0;
constexpr int kCutShort = 3;

class KillMidCommit : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dir = fs::path(FEN_TEST_BINARY_DIR) / "kill-mid-commit" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs `body` in a child process (a copy of this one) and returns its exit code.
    static int inChild(const std::function<int()>& body) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Gold, progress, stock, the level's record and (`withScore`) the score as the next
    // launch reads them from `file`, as one line.
    std::string progressIn(const std::string& file, int level, bool withScore) {
        const std::string out = (dir / "progress.txt").string();
        inChild([&] {
            engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(file));
            oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
            oxakit::OxaIAPHelper::purgeOxaIAPHelper();
            FILE* text = std::fopen(out.c_str(), "w");
            std::fprintf(text, "gold %d unlocked %d theme %d current %d", store()->getCurrentGold(true),
                         store()->getLevelUnlocked(true), store()->getThemeUnlocked(true),
                         stock()->getCurrentLevel());
            if (withScore)
                std::fprintf(text, " score %d", store()->getCurrentScore(true));
            for (int kind = 1; kind <= 8; ++kind)
                std::fprintf(text, " stock%d %d", kind, stock()->getFunctionBallNum(kind));
            const std::optional<LevelRecord> record = LevelSelectLayerRecords::readStoredRecord(level);
            std::fprintf(text, " record %d %d", record ? record->stars : -1, record ? record->bestScore : -1);
            std::fclose(text);
            return 0;
        });
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Copies this process's store (in memory) to a file, the state before the action.
    void saveStoreTo(const std::string& file) {
        fs::remove(file);
        engine::KeyValueStore copy(file);
        engine::KeyValueStore::Batch batch(copy);
        for (const engine::KeyValueStore::Entry& entry : engine::KeyValueStore::shared().entries())
            copy.setEntry(entry);
    }

    // Runs `action` on a file copy of the store once for every N, ending the process after
    // the N-th store statement, and checks each outcome against the state before and after.
    // The score of a level under way is saved as it grows: `withScore` when the action is
    // not a level's play.
    void expectAllOrNothing(int level, bool withScore, const std::function<void()>& action) {
        const std::string before = (dir / "before.sqlite").string();
        const std::string work = (dir / "work.sqlite").string();
        saveStoreTo(before);
        const std::string was = progressIn(before, level, withScore);
        auto runCutAt = [&](long long cut) {
            for (const char* log : {"-wal", "-shm", "-journal"})
                fs::remove(work + log);
            fs::copy_file(before, work, fs::copy_options::overwrite_existing);
            return inChild([&] {
                engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(work));
                long long statements = 0;
                engine::KeyValueStore::setStatementHook([&] {
                    if (++statements == cut)
                        std::_Exit(kCutShort);
                });
                action();
                return kCompleted;
            });
        };
        ASSERT_EQ(runCutAt(-1), kCompleted);
        const std::string is = progressIn(work, level, withScore);
        ASSERT_NE(is, was) << "the action changes the store";
        int cuts = 0;
        for (long long cut = 1;; ++cut) {
            SCOPED_TRACE("cut after statement " + std::to_string(cut));
            const int code = runCutAt(cut);
            ASSERT_TRUE(code == kCutShort || code == kCompleted) << code;
            const std::string left = progressIn(work, level, withScore);
            EXPECT_TRUE(left == was || left == is)
                << "left: " << left << "\nbefore: " << was << "\nafter: " << is;
            if (code == kCompleted)
                break;
            ++cuts;
        }
        EXPECT_GT(cuts, 1);
    }

    fs::path dir;
};

TEST_F(KillMidCommit, APurchaseIsGoldAndStockTogether) {
    setGold(40);
    engine::Scene* scene = engine::Scene::create();
    ShopLayer* shop = ShopLayer::create();
    scene->addChild(shop, ShopLayer::kDialogZ);
    engine::Director::getInstance()->runWithScene(scene);
    engine::MenuItem* bomb = shop->getLeftPriceMenu()->getChildByTag<engine::MenuItem>(102);
    ASSERT_NE(bomb, nullptr);
    expectAllOrNothing(1, true, [&] { shop->menuBuyFB(bomb); });
}

// The skip's charge, the unlock and the record of the skipped level come with the result.
TEST_F(KillMidCommit, ASkipIsChargeUnlockAndRecordTogether) {
    setGold(150);
    startLevel(1);
    backend->step(400);
    manager()->remainingBalls = 0;
    backend->step(2);
    layer->onSkipPressed(nullptr);
    SkipLayer* skip = childOf<SkipLayer>(layer);
    ASSERT_NE(skip, nullptr);
    expectAllOrNothing(1, false, [&] {
        tap(skip->getMenu()->getChildren()[1]);
        backend->step(2000);
    });
}

TEST_F(KillMidCommit, ALevelResultIsRecordUnlockScoreAndGoldTogether) {
    setGold(20);
    startLevel(1);
    backend->step(400);
    layer->addGold(7); // earned, not yet stored
    expectAllOrNothing(1, true, [&] {
        manager()->levelFinished();
        backend->step(60);
    });
}

} // namespace
