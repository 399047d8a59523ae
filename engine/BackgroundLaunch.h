// How the engine starts work meant for the background (std::async): on its own thread, or,
// in the web build, which has no threads, when its result is first asked for.
#pragma once

#include <future>

namespace engine {

#ifdef __EMSCRIPTEN__
constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

} // namespace engine
