// Backend choice and the drawing and screenshot steps that every backend shares.
#include "engine/backend/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/RegularFileOutput.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/backend/SdlRenderer.h"

namespace engine {

void Backend::step(int count) {
    Director::getInstance()->step(count);
}

void Backend::setFocused(bool focused) {
    if (focused)
        enterForeground();
    else
        enterBackground();
}

void Backend::enterBackground() {
    Director* director = Director::getInstance();
    director->getInputDispatcher()->focusChanged(false);
    // A finger, key or button held down when the window went away never comes up.
    director->getTouchDispatcher()->cancelAllTouches();
    // Held input is let go before the application or the director is told to stop, so handlers
    // hear of the releases ahead of the pause.
    director->getInputDispatcher()->releaseHeld();
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        director->stopAnimation();
        Audio::current().pauseBackgroundMusic();
    }
}

// Mirrors enterBackground except for the input: cancelled touches and released keys are not
// restored, so each has to begin again.
void Backend::enterForeground() {
    Director::getInstance()->getInputDispatcher()->focusChanged(true);
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        Director::getInstance()->startAnimation();
        Audio::current().resumeBackgroundMusic();
    }
}

void Backend::drawRunningScene(Renderer& renderer) {
    Director* director = Director::getInstance();
    // The fit is read from the director anew for every frame, so a changed frame size or visible
    // area takes effect with the next frame drawn.
    renderer.setFit(RenderFit::forVisibleArea(director->getVisibleOrigin(), director->getFitScale(),
                                              director->getFrameSize()));
    renderer.beginFrame({0, 0, 0, 255});
    director->drawScene(renderer);
    renderer.endFrame();
    // Comes after endFrame, so the upload stays out of the scene's own drawing. With five pictures
    // queued, the queue empties over five drawn frames.
    TextureCache::getInstance().uploadNextPrefetched(renderer);
}

bool Backend::writePng(SdlRenderer& renderer, const std::string& pngPath) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer.sdlRenderer(), &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        std::fprintf(stderr, "engine: screenshot \"%s\" failed: no frame to read (%s)\n", pngPath.c_str(),
                     SDL_GetError());
        return false;
    }
    // Three bytes a pixel with no padding between rows: 1280 x 720 needs 2,764,800 bytes. The cast
    // comes first so that the whole product is computed as size_t, not int.
    std::vector<Uint8> pixels(static_cast<std::size_t>(width) * height * 3);
    // The surface only borrows the vector's memory, so `pixels` has to outlive it. The pitch is
    // width * 3, 3840 bytes for a width of 1280.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 24, width * 3,
                                                            SDL_PIXELFORMAT_RGB24);
    // Reads straight into the memory the surface describes, so the frame needs no further copy. A
    // null surface skips the read and ends in the failure message below.
    bool ok = frame && SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                            pixels.data(), width * 3) == 0;
    if (ok) {
        // Closed here, not by the encoder: a write that fails only when the file is flushed
        // (a full disk) is reported by the close alone.
        std::string why;
        std::FILE* out = openRegularFileForWriting(pngPath, why);
        if (!out) {
            std::fprintf(stderr, "engine: screenshot \"%s\" failed: %s\n", pngPath.c_str(), why.c_str());
            SDL_FreeSurface(frame);
            return false;
        }
        // SDL_TRUE makes closing the stream close `out` too. If no stream could be made, `out` is
        // still ours and is closed by hand below.
        SDL_RWops* file = SDL_RWFromFP(out, SDL_TRUE);
        // The 0 leaves the stream open after encoding. A failed save keeps `ok` false even when
        // the close succeeds.
        ok = file && IMG_SavePNG_RW(frame, file, 0) == 0;
        if (!file)
            std::fclose(out);
        else if (SDL_RWclose(file) != 0)
            ok = false;
    }
    if (!ok)
        std::fprintf(stderr, "engine: screenshot \"%s\" failed: %s\n", pngPath.c_str(), SDL_GetError());
    // Also reached with a null frame, which SDL_FreeSurface ignores.
    SDL_FreeSurface(frame);
    return ok;
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. No connection is tried.
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Backend> createBackend(BackendKind kind, const BackendOptions& options, std::string& why) {
    // Decided before the display check, so a headless run works without a display.
    if (kind == BackendKind::Headless) {
        auto backend = HeadlessBackend::create(options);
        if (!backend)
            why = "the offscreen renderer could not be created";
        return backend;
    }
    if (!hasDisplay()) {
        why = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    return createSdlBackend(options, why);
}

} // namespace engine
