// Scenario scripts run in-process against a headless game.
#include "host/ScenarioRunner.h"

#include "../framework/StoreFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/StateDump.h"
#include "powerups/OxaIAPHelper.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using oxakit::ScenarioRunner;

namespace {

// A screen that counts its touches and keys and reports them in the dump.
class CountingLayer : public engine::Layer, public oxakit::StateDumpSource {
  public:
    // The new layer goes to autoreleased() along with init()'s result, so callers never delete it:
    // the scene is given the layer and the fixture keeps a plain pointer.
    static CountingLayer* create() {
        auto* layer = new CountingLayer();
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!engine::Layer::init())
            return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // The frame number shows between which steps the touch arrived. Returning true claims the
    // touch, so its moves and its end are delivered here too. Only this handler sets lastPoint, so
    // the dumped x is where the last touch began, whatever moves followed.
    bool onTouchBegan(engine::Touch* touch) override {
        log += "began@" + std::to_string(engine::Director::getInstance()->getTotalFrames()) + " ";
        lastPoint = touch->getLocation();
        return true;
    }
    void onTouchMoved(engine::Touch*) override { log += "moved "; }
    void onTouchEnded(engine::Touch*) override {
        log += "ended@" + std::to_string(engine::Director::getInstance()->getTotalFrames()) + " ";
    }
    void keyBackClicked() override { log += "back "; }
    void keyMenuClicked() override { log += "menu "; }

    std::string dumpName() const override { return "counter"; }
    // The dump files this object under dumpName(). DumpsTheSceneAndWhatItsNodesReport compares its
    // text exactly, so a field added here must be added there as well.
    void dumpState(oxakit::JsonWriter& w) const override {
        w.beginObject().field("log", log).field("x", static_cast<double>(lastPoint.x)).endObject();
    }

    // Grows for the whole test. Each entry ends in a space, so the expected strings do too.
    std::string log;
    engine::Vec2 lastPoint;
};

// Gives each test a fresh store, director and headless backend, with one scene that holds a
// CountingLayer. Several run() calls in one test go on with the same game, so frame counts, the
// log and err add up across them.
class Scenario : public FreshStoreTest {
  protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        // The tests compare absolute frame numbers such as began@5, so a director left over from
        // an earlier test has to go before the scene starts.
        engine::Director::purge();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
        backend = engine::HeadlessBackend::create();
        engine::Scene* scene = engine::Scene::create();
        layer = CountingLayer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        dir = std::filesystem::path(FEN_TEST_BINARY_DIR) / "scenario-test";
        // The folder is shared by these tests and is not emptied, so a test that checks that a
        // file appears must remove the old one first.
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The director drops the scene and the pool drains while the backend is still there;
        // resetting the backend first would leave scene objects that outlive it.
        engine::Director::purge();
        engine::AutoreleasePool::instance().drain();
        backend.reset();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
        FreshStoreTest::TearDown();
    }
    // The name "test.txt" is what the expected messages start with. Messages collect in err until
    // a test clears it.
    int run(const std::string& text) { return ScenarioRunner(*backend).runText(text, "test.txt", err); }
    // A file that cannot be opened reads as an empty string, so the caller's text checks fail
    // rather than this helper.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    CountingLayer* layer = nullptr;
    std::filesystem::path dir;
    std::ostringstream err;
};

} // namespace

TEST_F(Scenario, DrivesStepsTouchesAndKeysInOrder) {
    EXPECT_EQ(run("step 5\n"
                  "touch 100 200\n"
                  "press 10 10\nmove 20 10\nrelease 20 10\n"
                  "key back\nkey menu\n"
                  "step 3\n"),
              ScenarioRunner::kOk);
    // A touch takes a frame of its own: it begins at frame 5, the game steps once, and it ends at
    // 6. Press, move, release and the two keys take none, so they all happen at frame 6, and the
    // total is 5 + 1 + 3 = 9.
    EXPECT_EQ(layer->log, "began@5 ended@6 began@6 moved ended@6 back menu ");
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 9u);
    EXPECT_EQ(err.str(), "");
}

TEST_F(Scenario, DumpsTheSceneAndWhatItsNodesReport) {
    std::filesystem::path file = dir / "state.json";
    ASSERT_EQ(run("step 2\ntouch 321 5\ndump " + file.string() + "\n"), ScenarioRunner::kOk);
    std::string dump = read(file);
    // Two steps and the one frame of the touch make 3.
    EXPECT_NE(dump.find("\"frame\": 3"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"scene\": \"engine::Scene\""), std::string::npos) << dump;
    // CountingLayer is in an unnamed namespace, which compilers spell differently in a type name,
    // so only the end of the name is matched.
    EXPECT_NE(dump.find("CountingLayer\"]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"counter\": {\n      \"log\": \"began@2 ended@3 \",\n      \"x\": 321\n    }"),
              std::string::npos)
        << dump;
    // The test's layer reports only "counter", so these two sections come with the dump whatever
    // the scene holds.
    EXPECT_NE(dump.find("\"progress\": {"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"stock\": {"), std::string::npos) << dump;
}

TEST_F(Scenario, AnUnknownLineStopsBeforeAnythingRuns) {
    EXPECT_EQ(run("step 5\ntouch 1 1\n  jump 3\nstep 5\n"), ScenarioRunner::kBadScript);
    EXPECT_EQ(err.str(), "test.txt: line 3: unknown command 'jump'\n");
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(layer->log, "");
}

TEST_F(Scenario, AFileThatCannotBeWrittenFailsTheRunAtThatLine) {
    std::filesystem::path shot = dir / "frame.png";
    // A picture left by an earlier run of the tests would satisfy the exists check below.
    std::filesystem::remove(shot);
    EXPECT_EQ(run("screenshot " + shot.string() + "\nstep 1\ndump /nonexistent-folder/x.json\nstep 4\n"),
              ScenarioRunner::kCommandFailed);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(
        err.str(),
        "test.txt: line 3: cannot write the dump /nonexistent-folder/x.json (No such file or directory)\n");
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 1u) << "nothing after the failed line";

    // A script that cannot be read counts as a bad script, not as a failed command, since no
    // command was reached.
    EXPECT_EQ(ScenarioRunner(*backend).runFile((dir / "missing.txt").string(), err),
              ScenarioRunner::kBadScript);
}

TEST_F(Scenario, AFileTargetThatIsNotARegularFileFailsAtOnce) {
    // A FIFO nobody reads would block an ordinary open forever; one with a reader, a
    // device or a folder would take the bytes elsewhere.
    const std::filesystem::path fifo = dir / "target.fifo";
    // mkfifo fails when the path already exists, for instance from an earlier run.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const char* command : {"dump", "screenshot"}) {
        for (const std::string& target : {fifo.string(), dir.string(), std::string("/dev/null")}) {
            for (bool reader : {false, true}) {
                // O_NONBLOCK lets the read end open at once although nobody writes. With a reader
                // present even a non-blocking open for writing would succeed, so the command has
                // to refuse the target for its kind and cannot count on the open failing.
                const int readEnd = reader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
                // Without this the check below could match the message of an earlier round.
                err.str("");
                EXPECT_EQ(run(std::string(command) + " " + target + "\n"), ScenarioRunner::kCommandFailed)
                    << command << " " << target;
                EXPECT_NE(err.str().find("line 1: cannot write"), std::string::npos) << err.str();
                // The next round without a reader must really have none.
                if (readEnd >= 0)
                    close(readEnd);
            }
        }
    }
    // The target must also not have been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(Scenario, AScriptFileIsReadOnlyUpToItsLimit) {
    // An endless file is refused after the limit instead of filling the memory.
    oxakit::ScenarioScript script;
    // The device never ends and reports no useful size, so the limit has to be applied to the
    // bytes as they are read.
    EXPECT_FALSE(ScenarioRunner::loadFile("/dev/zero", script, err));
    EXPECT_NE(err.str().find("/dev/zero: longer than 64 MiB, not a script"), std::string::npos) << err.str();
}
