// fenmarrow in a web page: loads the save folder, opens the canvas, launches the game and
// hands its frame loop to the browser. The content is the packed note2 folder at "/note2".
// The page reads the game's state through fen_dump(), hands the browser's back gesture to
// fen_back_key(), waits for fen_past_loading() before it fetches more and asks
// fen_in_level() to keep the screen awake while a level is played.
#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Input.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/KeypadDispatcher.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebSaveFolder.h"
#include "framework/OxaBridge.h"
#include "host/ScenarioRunner.h"
#include "host/desktop/DesktopPaths.h"
#include "host/web/WebHost.h"
#include "screens/LayerLoading.h"
#include "shooter/Shooter.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kResourceRoot = "/";
constexpr const char* kSaveFolder = "/save";

// Lives as long as the page: the browser's loop keeps calling into the backend.
struct WebGame {
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<GameApplication> app;
};

WebGame& game() {
    static WebGame running;
    return running;
}

// A whole number given in the page's address ("?seed=5&level=60&stats=1", as the desktop's
// --seed, --level and --stats), or 0 when it is absent or not a positive number.
EM_JS(int, fen_page_option, (const char* name), {
    var value = parseInt(new URLSearchParams(location.search).get(UTF8ToString(name)), 10);
    return isFinite(value) && value > 0 ? value : 0;
});

std::optional<int> pageOption(const char* name) {
    const int value = fen_page_option(name);
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

EM_JS(void, fen_page_started, (), {
    if (Module.onGameStarted)
        Module.onGameStarted();
});

// The page shows why instead of its loading screen.
EM_JS(void, fen_page_failed, (const char* why), {
    if (Module.onGameFailed)
        Module.onGameFailed(UTF8ToString(why));
});

void startGame() {
    auto store = std::make_unique<engine::KeyValueStore>(fenmarrow::storeFile(kSaveFolder));
    engine::web::persistAfterCommits(*store);
    engine::KeyValueStore::setShared(std::move(store));

    std::string why;
    game().backend = engine::WebBackend::create(engine::BackendOptions{}, why);
    if (!game().backend) {
        std::fprintf(stderr, "fenmarrow: cannot start: %s\n", why.c_str());
        fen_page_failed(why.c_str());
        return;
    }
    oxakit::OxaBridge::setHost(std::make_unique<fenmarrow::WebHost>(FEN_MORE_GAMES_URL, FEN_VERSION_NUMBER));
    std::optional<long> seed;
    if (std::optional<int> pageSeed = pageOption("seed"))
        seed = *pageSeed;
    game().app = std::make_unique<GameApplication>(GameApplication::Options{seed, pageOption("level")});
    game().app->applicationDidFinishLaunching();
    // After the launch, which turns the statistics off.
    if (pageOption("stats"))
        engine::Director::getInstance()->setDisplayStats(true);
    game().backend->run();
    fen_page_started();
}

} // namespace

// The scenario dump of the state as it is now (JSON), "" until the game has started; valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fen_dump() {
    static std::string dump;
    dump = game().app ? oxakit::ScenarioRunner::dumpState() : "";
    return dump.c_str();
}

// The back key, pressed and let go (the system's back gesture or button of a phone).
extern "C" EMSCRIPTEN_KEEPALIVE void fen_back_key() {
    if (!game().app)
        return;
    engine::InputDispatcher* input = engine::Director::getInstance()->getInputDispatcher();
    const engine::KeyCode back = engine::keyForKeypadKey(engine::KeypadKey::Back);
    input->dispatch(engine::InputEvent::keyDown(back));
    input->dispatch(engine::InputEvent::keyUp(back));
}

// Why progress does not reach the browser's storage ("" while it does): the words the
// game's unsaved-progress notice shows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fen_unsaved_reason() {
    return engine::KeyValueStore::shared().unsavedReason().c_str();
}

// 1 once the game's own loading screen has handed over to the title.
extern "C" EMSCRIPTEN_KEEPALIVE int fen_past_loading() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    if (!game().app || scene == nullptr || director->isInTransition())
        return 0;
    for (const engine::Node* child : scene->getChildren())
        if (dynamic_cast<const LayerLoading*>(child) != nullptr)
            return 0;
    return 1;
}

// 1 while a level is on the screen (its launcher stands), else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int fen_in_level() {
    return game().app && Shooter::current() != nullptr ? 1 : 0;
}

int main() {
    engine::FileUtils::getInstance().setResourceRoot(kResourceRoot);
    engine::web::loadSaveFolder(kSaveFolder, startGame);
    return 0;
}
