// Between the engine's Pixels and SDL's surfaces.
#pragma once

#include <optional>

#include "engine/Pixels.h"

struct SDL_Surface;

namespace engine {

// A copy of `surface`'s pixels as 32-bit ARGB; nullopt when it is nullptr or cannot be
// converted.
std::optional<Pixels> pixelsOfSurface(SDL_Surface* surface);
// A surface over `pixels`' own memory (no copy; `pixels` must outlive it and stay
// unchanged in size), or nullptr. Freed with SDL_FreeSurface.
SDL_Surface* surfaceOverPixels(const Pixels& pixels);

} // namespace engine
