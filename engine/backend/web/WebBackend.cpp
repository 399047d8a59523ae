#include "engine/backend/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>

namespace engine {

std::unique_ptr<WebBackend> WebBackend::create(const BackendOptions& options, std::string& why) {
    std::unique_ptr<WebBackend> backend(new WebBackend());
    if (!backend->start(options, why))
        return nullptr;
    return backend;
}

int WebBackend::run(int maxFrames) {
    beginLoop(maxFrames);
    // 0 frames a second: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<WebBackend*>(self)->runFrame())
                emscripten_cancel_main_loop();
        },
        this, 0, false);
    return 0;
}

bool WebBackend::waitForEvent(SDL_Event& event, int) {
    return SDL_PollEvent(&event) != 0;
}

void WebBackend::waitForNextStep(double) {
    // The next animation frame comes by itself.
}

} // namespace engine
