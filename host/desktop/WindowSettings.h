// The window's size, place and fullscreen state, kept in the settings store between runs.
#pragma once

#include "engine/backend/Backend.h"
#include "host/desktop/CommandLine.h"

namespace engine {
class KeyValueStore;
}

namespace fenmarrow {

// The window options for this launch: --window and --fullscreen win over what was kept;
// without either, the kept size, place and fullscreen state, else 1280x720 centred.
void applyWindowSettings(const engine::KeyValueStore& store, const DesktopOptions& options,
                         engine::BackendOptions& backendOptions);

// Keeps the window's state for the next launch. In fullscreen only the state is kept, so
// leaving fullscreen next time restores the last windowed size and place.
void keepWindowSettings(engine::KeyValueStore& store, const engine::WindowPlacement& placement);

} // namespace fenmarrow
