// engine-demo: shows what the engine draws and animates, in a window or headless.
//   engine-demo --headless --frames 90 --screenshot out.png
// writes frame 90 as a 1280 × 720 PNG. The test atlas is drawn at start-up into a
// temporary folder that is removed again at the end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/Backend.h"

#include "DemoAtlas.h"
#include "DemoUiArt.h"
#include "DemoUiScene.h"

namespace {

// Turns the command line into one run of the demo and an exit code. The order in main matters: the
// backend comes first, then the generated files, then the resource root that makes their relative
// names resolve, then the atlas, and only then a scene built from it. After the run the screenshot
// is taken while the backend still exists, and teardown goes from the director down to the backend
// and the files.
constexpr const char* kHeadlessHint =
    "run it headless: engine-demo --headless --frames 90 --screenshot out.png";

// The defaults describe a run without arguments; parse overwrites only what the command line
// names.
struct Options {
    bool headless = false;
    int frames = 0; // 0: until the window closes (headless: 90)
    std::string screenshot;
    engine::Size frameSize{1280, 720};
    bool uiScene = false; // start on the UI scene
};

// The stream is a parameter because requested help goes to stdout, while help after a mistake goes
// to stderr.
void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: engine-demo [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]\n"
                 "  --headless        no window and no sound; steps the scene N frames (default 90)\n"
                 "  --frames N        stop after N frames (a window runs until closed without it)\n"
                 "  --screenshot F    write the last frame to F as PNG\n"
                 "  --size WxH        frame size in pixels (default 1280x720)\n"
                 "  --scene ui        start on the second scene (menus, scroll view, particles, labels)\n");
}

// False (with a message) on a bad command line.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails its test below and ends in the final
        // branch, reported as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            // Rejects trailing text such as 90x. An empty value parses as 0 and an overflowing one
            // as the largest long, so the range test catches both and the cast to int always fits.
            if (*end != '\0' || frames <= 0 || frames > 10'000'000) {
                std::fprintf(stderr, "engine-demo: --frames needs a positive number, not \"%s\"\n", argv[i]);
                return false;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--size" && hasValue) {
            int w = 0, h = 0;
            char extra = 0;
            // The %c catches anything after the height: 640x480 converts two items, 640x480p
            // three. Both limits are inclusive.
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &extra) != 2 || w < 16 || h < 16 || w > 8192 ||
                h > 8192) {
                std::fprintf(stderr, "engine-demo: --size needs WxH between 16 and 8192, not \"%s\"\n",
                             argv[i]);
                return false;
            }
            options.frameSize = engine::Size(static_cast<float>(w), static_cast<float>(h));
        } else if (arg == "--scene" && hasValue) {
            const std::string scene = argv[++i];
            if (scene != "ui" && scene != "showcase") {
                std::fprintf(stderr, "engine-demo: --scene is \"showcase\" or \"ui\", not \"%s\"\n",
                             scene.c_str());
                return false;
            }
            // Assigned either way, so the last --scene on the line wins.
            options.uiScene = scene == "ui";
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            // Exits before any backend or temporary folder exists, so nothing is left to clean up.
            std::exit(0);
        } else {
            std::fprintf(stderr, "engine-demo: unknown or incomplete option \"%s\"\n", arg.c_str());
            return false;
        }
    }
    // Waits until the loop is done because --frames may come before or after --headless. Zero can
    // only mean not given, since the parser refuses it as a value.
    if (options.headless && options.frames == 0)
        options.frames = 90;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(stderr);
        // 2 marks a bad command line, 1 a failure while starting or running.
        return 2;
    }

    engine::BackendOptions backendOptions;
    backendOptions.frameSize = options.frameSize;
    backendOptions.title = "fenmarrow engine demo";
    std::string why;
    // Created before the folder, so a machine without a usable window fails without leaving files
    // behind.
    auto backend = engine::createBackend(
        options.headless ? engine::BackendKind::Headless : engine::BackendKind::Window, backendOptions, why);
    if (!backend) {
        std::fprintf(stderr, "engine-demo: %s; %s\n", why.c_str(), kHeadlessHint);
        return 1;
    }

    // The process id keeps demos running at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fenmarrow-engine-demo-" + std::to_string(::getpid()));
    if (!demo::writeDemoAtlas(folder.string()) || !demo::writeUiArt(folder.string()))
        return 1;
    engine::FileUtils::getInstance().setResourceRoot(folder.string());
    engine::FileUtils::getInstance().setSearchPaths({});
    const bool atlasLoaded =
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(demo::kAtlasFile);

    // Stays 1 if the atlas does not load; the run is then skipped but the teardown below still
    // happens.
    int status = 1;
    if (atlasLoaded) {
        engine::Director::getInstance()->runWithScene(options.uiScene ? demo::createUiScene()
                                                                      : demo::createShowcaseScene());
        // Zero frames lets a window run until it is closed.
        status = backend->run(options.frames);
        if (!options.screenshot.empty()) {
            if (backend->screenshot(options.screenshot)) {
                std::printf("engine-demo: wrote %s (frame %llu)\n", options.screenshot.c_str(),
                            engine::Director::getInstance()->getTotalFrames());
            } else {
                // A failed screenshot turns even a good run into a failure, while a written one
                // leaves the run's own status alone.
                status = 1;
            }
        }
    }

    // The director goes first, then the cached frames, and the backend last, so that neither is
    // torn down after the backend has gone.
    engine::Director::purge();
    engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    backend.reset();
    std::error_code error;
    // The error_code form keeps a failed removal from throwing or changing the exit code.
    std::filesystem::remove_all(folder, error);
    return status;
}
