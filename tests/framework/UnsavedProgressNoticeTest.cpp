// The unsaved-progress notice: nothing while saving works; once the store has fallen back
// to memory (here: another store holds the file), one line at the foot of the screen that
// follows a scene change and then goes.
#include "HeadlessSceneFixture.h"

#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "framework/UnsavedProgressNotice.h"

#include <filesystem>

namespace {

using oxakit::UnsavedProgressNotice;

class UnsavedProgressNoticeTest : public HeadlessSceneTest {
  protected:
    void SetUp() override {
        HeadlessSceneTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(FEN_TEST_RESOURCE_ROOT);
        engine::FileUtils::getInstance().setSearchPaths({"note2"});
    }
    engine::LabelBMFont* notice() {
        return engine::Director::getInstance()->getRunningScene()->getChildByTag<engine::LabelBMFont>(
            UnsavedProgressNotice::kTag);
    }
};

TEST_F(UnsavedProgressNoticeTest, ShowsOnceWhenProgressStopsReachingTheFile) {
    UnsavedProgressNotice::watch();
    backend->step(5);
    EXPECT_EQ(notice(), nullptr) << "a store that saves says nothing";

    const std::filesystem::path dir = std::filesystem::path(FEN_TEST_BINARY_DIR) / "unsaved-notice";
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "progress.sqlite").string();
    engine::KeyValueStore owner(path);
    testing::internal::CaptureStderr();
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(path));
    testing::internal::GetCapturedStderr();
    ASSERT_NE(raw().unsavedReason(), "");

    backend->step(1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getString(), UnsavedProgressNotice::text(raw().unsavedReason()));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    backend->step(2);
    EXPECT_NE(notice(), nullptr) << "the notice follows the next screen";
    backend->step(8 * 60);
    EXPECT_EQ(notice(), nullptr) << "and goes after a few seconds";
    backend->step(60);
    EXPECT_EQ(notice(), nullptr) << "once per run";
}

} // namespace
