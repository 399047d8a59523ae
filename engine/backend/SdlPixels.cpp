// Surface conversions for the SDL pieces of the backend and the tests.
#include "engine/backend/SdlPixels.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::optional<Pixels> pixelsOfSurface(SDL_Surface* surface) {
    if (!surface)
        return std::nullopt;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return std::nullopt;
    Pixels pixels = Pixels::filled(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels.at(0, y), static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    if (argb != surface)
        SDL_FreeSurface(argb);
    return pixels;
}

SDL_Surface* surfaceOverPixels(const Pixels& pixels) {
    // SDL only reads through the pointer for a source surface.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.argb.data()), pixels.width,
                                              pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

} // namespace engine
