// Whether a window manager runs on the window's display: without one, nothing acts on a
// window's requests to go fullscreen.
#pragma once

struct SDL_Window;

namespace engine {

// True under a window manager that says so (X11's _NET_SUPPORTING_WM_CHECK on the root
// window), and on every windowing system but X11, where one always runs.
bool hasWindowManager(SDL_Window* window);

} // namespace engine
