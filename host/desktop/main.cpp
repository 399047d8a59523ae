// fenmarrow, the desktop game: reads the command line, finds the content and the save
// folder, opens a window (or runs headless), launches the game and runs its frame loop.
#include "app/ContentCheck.h"
#include "app/GameApplication.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/RegularFileOutput.h"
#include "engine/backend/Backend.h"
#include "framework/OxaBridge.h"
#include "host/ReplayViewing.h"
#include "host/ScenarioRecorder.h"
#include "host/ScenarioRunner.h"
#include "host/desktop/BestRuns.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopPaths.h"
#include "host/desktop/WindowSettings.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A replay's undrawn skip runs for at most a slice of each period, about a frame.
constexpr std::chrono::milliseconds kReplaySkipSlice{12};
constexpr std::chrono::milliseconds kReplaySkipPeriod{16};

// Writes the answer to --help or --version; one that cannot be written (a closed or full
// stdout) is a failure, not a success.
int printAnswer(const std::string& text) {
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : kExitFailure;
}

// The content folder's root, or "" with one line saying why: --resources names no content
// folder (`badArgument`), or no candidate folder holds one.
std::string findResourceRoot(const fenmarrow::DesktopOptions& options, bool& badArgument) {
    if (!options.resources.empty()) {
        if (std::optional<std::string> root = fenmarrow::resourceRootFor(options.resources))
            return *root;
        std::fprintf(stderr, "fenmarrow: --resources %s holds no note2 content folder\n",
                     options.resources.c_str());
        badArgument = true;
        return "";
    }
    std::string tried;
    for (const std::string& dir : fenmarrow::resourceCandidates(
             fenmarrow::executableDirectory(), FEN_CONTENT_FROM_EXECUTABLE, FEN_INSTALL_DATADIR)) {
        if (std::optional<std::string> root = fenmarrow::resourceRootFor(dir))
            return *root;
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    std::fprintf(stderr,
                 "fenmarrow: the game's content (a note2 folder) is in none of %s; reinstall, or name it "
                 "with --resources DIR\n",
                 tried.c_str());
    return "";
}

// Installs the settings store in the data folder (a store in memory when it cannot be made).
void openStore(const std::string& requestedDir) {
    std::string dir = fenmarrow::dataDirectory(requestedDir);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "fenmarrow: cannot create the data folder %s (%s); progress will not be saved\n",
                     dir.c_str(), error.message().c_str());
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
        return;
    }
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(fenmarrow::storeFile(dir)));
}

} // namespace

int main(int argc, char** argv) {
    // A file size limit (ulimit -f) would kill the game at the first write past it; ignored,
    // the write fails and the store goes on as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    fenmarrow::CommandLineResult parsed =
        fenmarrow::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fenmarrow: %s\n", parsed.error.c_str());
        return kExitUsage;
    }
    const fenmarrow::DesktopOptions& options = parsed.options;
    if (options.help)
        return printAnswer(fenmarrow::helpText());
    if (options.version)
        return printAnswer(std::string("fenmarrow ") + FEN_VERSION_STRING + "\n");
    if (!options.headless && !engine::hasDisplay()) {
        std::fprintf(stderr,
                     "fenmarrow: no display (DISPLAY and WAYLAND_DISPLAY are not set); run without a window "
                     "with: fenmarrow --headless --frames 600 --screenshot shot.png\n");
        return kExitFailure;
    }

    if (!options.script.empty() && !options.replay.empty()) {
        std::fprintf(stderr,
                     "fenmarrow: --script runs headless and --replay in a window; give one of them\n");
        return kExitUsage;
    }
    const std::string scriptFile = options.replay.empty() ? options.script : options.replay;
    oxakit::ScenarioScript script;
    if (!scriptFile.empty() && !oxakit::ScenarioRunner::loadFile(scriptFile, script, std::cerr))
        return kExitUsage;
    // A replay may come from anyone (a shared file, a kept best run): it writes no file.
    if (!options.replay.empty()) {
        if (const int dropped = script.removeFileCommands(); dropped > 0)
            std::fprintf(stderr,
                         "fenmarrow: %s: a replay writes no files; its %d dump and screenshot lines "
                         "are skipped\n",
                         scriptFile.c_str(), dropped);
    }
    if (script.recordedBy && *script.recordedBy != FEN_VERSION_STRING) {
        std::fprintf(stderr,
                     "fenmarrow: %s was recorded by fenmarrow %s and this is %s; it may play out otherwise\n",
                     scriptFile.c_str(), script.recordedBy->c_str(), FEN_VERSION_STRING);
    }
    // The seed is settled now, so a recording can name it: --seed, the script's, the time.
    const long long seed = options.seed ? *options.seed : script.seed().value_or(std::time(nullptr));
    const std::optional<int> level = options.level ? options.level : script.level();
    bool badResources = false;
    std::string resourceRoot = findResourceRoot(options, badResources);
    if (badResources)
        return kExitUsage;
    if (resourceRoot.empty())
        return kExitFailure;
    engine::FileUtils::getInstance().setResourceRoot(resourceRoot);
    // Incomplete or damaged content would show as invisible buttons, silence or a picture too big
    // to hold: say which file, and stop.
    if (!resourceRoot.empty()) {
        const std::string contentFolder = (std::filesystem::path(resourceRoot) / "note2").string();
        if (const std::string problem = ContentCheck::firstProblem(contentFolder); !problem.empty()) {
            std::fprintf(stderr, "fenmarrow: the content in %s is incomplete or damaged: %s\n",
                         contentFolder.c_str(), problem.c_str());
            return kExitFailure;
        }
    }
    // A replay starts from the values it recorded and keeps them in memory: it never writes
    // progress, gold or stock.
    const bool replaying = !options.replay.empty() || script.recordedBy || script.hasStoredValues();
    if (replaying) {
        auto store = std::make_unique<engine::KeyValueStore>(":memory:");
        oxakit::loadStoredValues(script, *store);
        engine::KeyValueStore::setShared(std::move(store));
    } else {
        openStore(options.dataDir);
    }

    engine::BackendOptions backendOptions;
    if (options.headless) {
        const fenmarrow::WindowSize size = options.window.value_or(fenmarrow::kDefaultWindowSize);
        backendOptions.frameSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    } else {
        fenmarrow::applyWindowSettings(engine::KeyValueStore::shared(), options, backendOptions);
    }
    backendOptions.mute = options.mute;
    if (!options.replay.empty())
        backendOptions.title = fenmarrow::DesktopHost::replayTitle(std::nullopt);
    backendOptions.windowClass = FEN_APP_ID;
    backendOptions.iconPath =
        (std::filesystem::path(resourceRoot) / "note2" / "icon" / "fenmarrow-64.png").string();
    std::string why;
    std::unique_ptr<engine::Backend> backend = engine::createBackend(
        options.headless ? engine::BackendKind::Headless : engine::BackendKind::Window, backendOptions, why);
    if (!backend) {
        std::fprintf(stderr, "fenmarrow: cannot start: %s\n", why.c_str());
        return kExitFailure;
    }
    auto host =
        std::make_unique<fenmarrow::DesktopHost>(!options.headless, FEN_MORE_GAMES_URL, FEN_VERSION_NUMBER);
    fenmarrow::DesktopHost& desktopHost = *host;
    oxakit::OxaBridge::setHost(std::move(host));
    if (!options.replay.empty()) {
        desktopHost.setReplayViewer([&backend](const std::string& title) { backend->setWindowTitle(title); });
    }

    // Every session but a replay is recorded: for --record, and for the best run of each level.
    std::optional<oxakit::ScenarioRecorder> recorder;
    std::optional<fenmarrow::BestRuns> bestRuns;
    if (!replaying) {
        recorder.emplace(FEN_VERSION_STRING, seed, level, engine::KeyValueStore::shared());
        engine::Director::getInstance()->getInputDispatcher()->setObserver(&*recorder);
        bestRuns.emplace(fenmarrow::dataDirectory(options.dataDir), *recorder,
                         (std::filesystem::path(fenmarrow::executableDirectory()) / "fenmarrow").string());
        desktopHost.setBestRuns(&*bestRuns);
        bestRuns->removeStale();
        // A closing viewer leaves the keyboard nowhere when no window manager hands it on.
        backend->setEachPass([&bestRuns, &backend] {
            if (bestRuns->viewerClosed())
                backend->takeKeyboardFocus();
        });
    }

    GameApplication app(GameApplication::Options{static_cast<long>(seed), level});
    app.applicationDidFinishLaunching();
    // After the launch, which turns the statistics off.
    if (options.stats)
        engine::Director::getInstance()->setDisplayStats(true);
    if (options.level && !app.startedInLevel()) {
        std::fprintf(stderr, "fenmarrow: --level needs the game screen, which this build does not have yet; "
                             "starting at the first screen\n");
    }

    int code = 0;
    if (!options.script.empty()) {
        code = oxakit::ScenarioRunner(*backend).run(script, options.script, std::cerr);
    }
    std::optional<oxakit::ScenarioPlayer> player;
    std::optional<oxakit::ReplayViewing> viewing;
    if (!options.replay.empty()) {
        player.emplace(oxakit::scheduleScenario(script), *backend, options.replay);
        // Headless, nobody watches the board of a win: the replay ends with its script.
        viewing.emplace(*player, !options.headless);
        // Up to where the viewer may skip to, the replay runs as fast as it can, undrawn, in
        // slices that leave part of each frame's time to the window, so that it still answers
        // Escape and its close.
        backend->setReplay([&viewing, nextSlice = std::chrono::steady_clock::time_point{}]() mutable {
            const auto now = std::chrono::steady_clock::now();
            if (viewing->skipping() && now >= nextSlice) {
                nextSlice = now + kReplaySkipPeriod;
                engine::Director* director = engine::Director::getInstance();
                while (viewing->skipping() && std::chrono::steady_clock::now() < now + kReplaySkipSlice) {
                    if (!viewing->beforeStep(std::cerr))
                        return false;
                    director->step();
                }
            }
            return viewing->beforeStep(std::cerr);
        });
    }
    // A script alone ends after its last line; otherwise the loop runs (N steps with --frames).
    if (code == 0 && (options.script.empty() || options.frames))
        code = backend->run(options.frames.value_or(0));
    if (!options.screenshot.empty() && !backend->screenshot(options.screenshot) && code == 0)
        code = kExitFailure;
    if (std::string why; !options.dump.empty() &&
                         !engine::writeRegularFile(options.dump, oxakit::ScenarioRunner::dumpState(), why)) {
        std::fprintf(stderr, "fenmarrow: cannot write the dump %s (%s)\n", options.dump.c_str(), why.c_str());
        code = code == 0 ? kExitFailure : code;
    }

    if (recorder) {
        engine::Director::getInstance()->getInputDispatcher()->setObserver(nullptr);
        if (!options.record.empty() && !recorder->write(options.record)) {
            std::fprintf(stderr, "fenmarrow: cannot write the recording %s\n", options.record.c_str());
            code = code == 0 ? kExitFailure : code;
        }
    }
    if (std::optional<engine::WindowPlacement> placement = backend->windowPlacement())
        fenmarrow::keepWindowSettings(engine::KeyValueStore::shared(), *placement);
    oxakit::OxaBridge::setHost(nullptr);
    // What was made since the last step still waits in the pool (all of it when no step
    // ran); the scene graph and the pool are released before the caches go.
    engine::Director::purge();
    engine::AutoreleasePool::instance().drain();
    return code;
}
