// The browser backend: the SDL window backend on the page's canvas (SDL's Emscripten video
// and audio drivers, the GLES2 renderer on WebGL), with the frame loop handed to the
// browser, which runs one pass of it per animation frame. Nothing here ever blocks: a page
// that waits freezes its tab.
//
// The canvas is sized by the page; the frame the director's fit is computed for is its
// size in device pixels at launch, and later resizes letterbox that frame as on the desktop.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/SdlBackend.h"

namespace engine {

class WebBackend : public SdlBackend {
  public:
    // nullptr with the reason in `why` when the canvas or WebGL cannot be had.
    static std::unique_ptr<WebBackend> create(const BackendOptions& options, std::string& why);

    // Starts the browser's frame loop and returns at once; the loop runs from then on until
    // the director ends or `maxFrames` steps have run. The backend must outlive it.
    int run(int maxFrames = 0) override;

  protected:
    bool waitForEvent(SDL_Event& event, int timeoutMs) override;
    void waitForNextStep(double seconds) override;

  private:
    WebBackend() = default;
};

} // namespace engine
