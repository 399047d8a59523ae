// Window settings under plain keys of the store (they are not progress, so not scrambled).
#include "host/desktop/WindowSettings.h"

#include "engine/KeyValueStore.h"

namespace fenmarrow {
namespace {

// Carries the window's size, position and fullscreen state from one run to the next through the
// key-value store. applyWindowSettings fills the backend options before the window is made, and
// keepWindowSettings writes the placement back under the same keys. Renaming a key makes the
// values already stored under it go unread.
constexpr const char* kWidthKey = "desktopWindowWidth";
constexpr const char* kHeightKey = "desktopWindowHeight";
constexpr const char* kXKey = "desktopWindowX";
constexpr const char* kYKey = "desktopWindowY";
constexpr const char* kFullscreenKey = "desktopWindowFullscreen";

} // namespace

void applyWindowSettings(const engine::KeyValueStore& store, const DesktopOptions& options,
                         engine::BackendOptions& backendOptions) {
    WindowSize size = kDefaultWindowSize;
    // An explicit size sets aside everything kept: the old position is not applied, and line by
    // line below only --fullscreen can still ask for fullscreen.
    if (options.window) {
        size = *options.window;
    } else {
        const int keptWidth = store.getIntegerForKey(kWidthKey);
        const int keptHeight = store.getIntegerForKey(kHeightKey);
        // Sizes no --window could give (a damaged store) are ignored.
        if (keptWidth > 0 && keptHeight > 0 && keptWidth <= kMaxWindowSide && keptHeight <= kMaxWindowSide) {
            size = {keptWidth, keptHeight};
            // Zero and negative coordinates are valid positions, so presence is tested by key and
            // not by value. Both must be there, or windowPosition is left as it came.
            if (store.hasKey(kXKey) && store.hasKey(kYKey))
                backendOptions.windowPosition =
                    engine::Vec2(static_cast<float>(store.getIntegerForKey(kXKey)),
                                 static_cast<float>(store.getIntegerForKey(kYKey)));
        }
    }
    backendOptions.frameSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    backendOptions.fullscreen =
        options.fullscreen || (!options.window && store.getBoolForKey(kFullscreenKey));
}

void keepWindowSettings(engine::KeyValueStore& store, const engine::WindowPlacement& placement) {
    store.setBoolForKey(kFullscreenKey, placement.fullscreen);
    // The windowed size and position stay as last kept: after 1000x700, leaving in fullscreen
    // stores only the flag, and the next start still has 1000x700 as its frame size.
    if (placement.fullscreen)
        return;
    store.setIntegerForKey(kWidthKey, placement.width);
    store.setIntegerForKey(kHeightKey, placement.height);
    store.setIntegerForKey(kXKey, placement.x);
    store.setIntegerForKey(kYKey, placement.y);
}

} // namespace fenmarrow
