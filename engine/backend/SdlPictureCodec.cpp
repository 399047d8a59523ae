// The picture codec on SDL_image and SDL's surfaces.
#include "engine/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/backend/SdlPixels.h"

namespace engine {

void preparePictureDecoding() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

std::optional<Pixels> decodePicture(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    std::optional<Pixels> pixels = pixelsOfSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!pixels)
        std::fprintf(stderr, "engine: cannot decode picture \"%s\": %s\n", fullPath.c_str(), IMG_GetError());
    return pixels;
}

void releasePictureDecodingOfThisThread() {
    // SDL keeps the error text of a failed decode per thread and frees it itself only for
    // the threads it started.
    SDL_TLSCleanup();
}

std::optional<Pixels> stretchPicture(const Pixels& picture, int width, int height) {
    SDL_Surface* source = surfaceOverPixels(picture);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    std::optional<Pixels> result;
    if (source && stretched && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) == 0)
        result = pixelsOfSurface(stretched);
    if (!result)
        std::fprintf(stderr, "engine: cannot stretch a %dx%d picture to %dx%d: %s\n", picture.width,
                     picture.height, width, height, SDL_GetError());
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(source);
    return result;
}

} // namespace engine
