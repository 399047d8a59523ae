// The one application object.
#include "engine/Application.h"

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

} // namespace engine
