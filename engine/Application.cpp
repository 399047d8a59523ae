// The one application object.
#include "engine/Application.h"

#include "engine/backend/Backend.h"

namespace engine {

namespace {

// Tracks the latest application through a pointer that does not own it, and enters the backend's
// loop only after a successful launch.
Application* current = nullptr;

} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // Destroying an older application must not clear the entry of a newer one.
    if (current == this)
        current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

int Application::run(Backend& backend, int maxFrames) {
    if (!applicationDidFinishLaunching())
        return 1;
    return backend.run(maxFrames);
}

} // namespace engine
