// Texture decoding with SDL_image and lazy upload. Every live texture is listed so a
// renderer going away can take its device textures with it.
#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/PictureSize.h"

namespace engine {

namespace {

bool decodeWhenDrawn = false;

std::unordered_set<const Texture2D*>& liveTextures() {
    static std::unordered_set<const Texture2D*> textures;
    return textures;
}

// 32-bit ARGB is what SDL's renderers blit fastest and what screenshots read back.
SDL_Surface* toArgb(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// `source` (32-bit ARGB) shrunk `factor` times, each pixel the mean of its block (the last
// blocks of a side that is no multiple of `factor` are smaller).
SDL_Surface* shrinkByAveraging(const SDL_Surface* source, int factor) {
    const int width = (source->w + factor - 1) / factor;
    const int height = (source->h + factor - 1) / factor;
    SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shrunk)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned sums[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int sy = y * factor; sy < std::min(source->h, (y + 1) * factor); ++sy) {
                const auto* row = static_cast<const Uint32*>(source->pixels) + sy * (source->pitch / 4);
                for (int sx = x * factor; sx < std::min(source->w, (x + 1) * factor); ++sx, ++count)
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += (row[sx] >> (8 * channel)) & 0xff;
            }
            Uint32 mean = 0;
            for (int channel = 0; channel < 4; ++channel)
                mean |= (sums[channel] / count) << (8 * channel);
            static_cast<Uint32*>(shrunk->pixels)[y * (shrunk->pitch / 4) + x] = mean;
        }
    }
    return shrunk;
}

// `picture` (32-bit ARGB) averaged over blocks of 1/16 of its width, then stretched
// smoothly to 1/4 of its size: no renderer's filtering (the software one samples the
// nearest texel) shows the blocks when it is drawn at the picture's size.
constexpr int kBlurKeptFactor = 4;

// The blurred copy's side for a picture's side.
int blurredSide(int side) {
    return std::max(1, side / kBlurKeptFactor);
}

SDL_Surface* blurredCopy(const SDL_Surface* picture) {
    constexpr int kBlocksAcross = 16;
    SDL_Surface* blocks = shrinkByAveraging(picture, std::max(1, picture->w / kBlocksAcross));
    if (!blocks)
        return nullptr;
    SDL_Surface* smooth = SDL_CreateRGBSurfaceWithFormat(0, blurredSide(picture->w), blurredSide(picture->h),
                                                         32, SDL_PIXELFORMAT_ARGB8888);
    if (smooth && SDL_SoftStretchLinear(blocks, nullptr, smooth, nullptr) != 0) {
        SDL_FreeSurface(smooth);
        smooth = nullptr;
    }
    SDL_FreeSurface(blocks);
    return smooth;
}

} // namespace

Texture2D::Texture2D() {
    liveTextures().insert(this);
}

void Texture2D::setDecodeWhenDrawn(bool later) {
    decodeWhenDrawn = later;
}

bool Texture2D::decodesWhenDrawn() {
    return decodeWhenDrawn;
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    dropDeviceTexture();
    SDL_FreeSurface(pixels_);
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    return autoreleased(texture, texture->initWithFile(fullPath));
}

Texture2D* Texture2D::createWithDecodedFile(const std::string& fullPath, SDL_Surface* pixels) {
    if (!pixels)
        return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->adoptPixels(pixels);
    return autoreleased(texture, true);
}

SDL_Surface* Texture2D::decodeFile(const std::string& fullPath) {
    SDL_Surface* pixels = toArgb(IMG_Load(fullPath.c_str()));
    if (!pixels)
        std::fprintf(stderr, "engine: cannot decode picture \"%s\": %s\n", fullPath.c_str(), IMG_GetError());
    return pixels;
}

Texture2D* Texture2D::createBlurredFromFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->blurred_ = true;
    return autoreleased(texture, texture->reload());
}

SDL_Surface* Texture2D::pixelsFromFile() const {
    SDL_Surface* pixels = decodeFile(path_);
    if (!pixels || !blurred_)
        return pixels;
    SDL_Surface* blurred = blurredCopy(pixels);
    SDL_FreeSurface(pixels);
    if (!blurred)
        std::fprintf(stderr, "engine: cannot blur picture \"%s\": %s\n", path_.c_str(), SDL_GetError());
    return blurred;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
    auto* texture = new Texture2D();
    return autoreleased(texture, texture->initWithSurface(surface));
}

bool Texture2D::initWithFile(const std::string& fullPath) {
    path_ = fullPath;
    return reload();
}

bool Texture2D::initWithSurface(SDL_Surface* surface) {
    if (!surface)
        return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) {
        std::fprintf(stderr, "engine: cannot copy a %dx%d surface into a texture: %s\n", surface->w,
                     surface->h, SDL_GetError());
        return false;
    }
    adoptPixels(copy);
    return true;
}

void Texture2D::adoptPixels(SDL_Surface* pixels) {
    dropDeviceTexture();
    SDL_FreeSurface(pixels_);
    pixels_ = pixels;
    width_ = pixels->w;
    height_ = pixels->h;
}

bool Texture2D::reload() {
    if (path_.empty()) {
        dropDeviceTexture(); // the kept pixels are uploaded again on next use
        return pixels_ != nullptr;
    }
    if (decodeWhenDrawn) {
        // deviceTexture() reads the pixels when a renderer first wants them.
        if (std::optional<PictureSize> size = readPictureSize(path_)) {
            dropDeviceTexture();
            SDL_FreeSurface(pixels_);
            pixels_ = nullptr;
            width_ = blurred_ ? blurredSide(size->width) : size->width;
            height_ = blurred_ ? blurredSide(size->height) : size->height;
            return true;
        }
    }
    SDL_Surface* pixels = pixelsFromFile();
    if (!pixels)
        return false;
    adoptPixels(pixels);
    return true;
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) const {
    if (device_ && deviceRenderer_ == renderer)
        return device_;
    dropDeviceTexture();
    if (!pixels_ && !path_.empty()) {
        // Uploaded to another renderer before, or decoded only now it is drawn: read them.
        pixels_ = pixelsFromFile();
    }
    if (!pixels_ || !renderer)
        return nullptr;
    device_ = SDL_CreateTextureFromSurface(renderer, pixels_);
    if (!device_) {
        std::fprintf(stderr, "engine: cannot upload texture \"%s\" (%dx%d): %s\n", path_.c_str(), width_,
                     height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(device_, SDL_ScaleModeLinear);
    deviceRenderer_ = renderer;
    if (!path_.empty()) {
        // A file texture can be read again when needed; keep no second copy in memory.
        SDL_FreeSurface(pixels_);
        pixels_ = nullptr;
    }
    return device_;
}

void Texture2D::dropDeviceTexture() const {
    if (device_)
        SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceRenderer_ = nullptr;
}

void Texture2D::releaseDeviceTextures(SDL_Renderer* renderer) {
    for (const Texture2D* texture : liveTextures()) {
        if (!renderer || texture->deviceRenderer_ == renderer)
            texture->dropDeviceTexture();
    }
}

} // namespace engine
