// Texture decoding through the picture codec and lazy upload. Every live texture is listed
// so a renderer going away can take its device textures with it.
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/PictureCodec.h"
#include "engine/PictureSize.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

bool decodeWhenDrawn = false;

std::unordered_set<const Texture2D*>& liveTextures() {
    static std::unordered_set<const Texture2D*> textures;
    return textures;
}

// `source` shrunk `factor` times, each pixel the mean of its block (the last blocks of a
// side that is no multiple of `factor` are smaller).
Pixels shrinkByAveraging(const Pixels& source, int factor) {
    Pixels shrunk =
        Pixels::filled((source.width + factor - 1) / factor, (source.height + factor - 1) / factor);
    for (int y = 0; y < shrunk.height; ++y) {
        for (int x = 0; x < shrunk.width; ++x) {
            unsigned sums[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int sy = y * factor; sy < std::min(source.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(source.width, (x + 1) * factor); ++sx, ++count)
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += (source.at(sx, sy) >> (8 * channel)) & 0xff;
            }
            std::uint32_t mean = 0;
            for (int channel = 0; channel < 4; ++channel)
                mean |= (sums[channel] / count) << (8 * channel);
            shrunk.at(x, y) = mean;
        }
    }
    return shrunk;
}

// `picture` averaged over blocks of 1/16 of its width, then stretched smoothly to 1/4 of
// its size: no renderer's filtering (the software one samples the nearest texel) shows the
// blocks when it is drawn at the picture's size.
constexpr int kBlurKeptFactor = 4;

// The blurred copy's side for a picture's side.
int blurredSide(int side) {
    return std::max(1, side / kBlurKeptFactor);
}

std::optional<Pixels> blurredCopy(const Pixels& picture) {
    constexpr int kBlocksAcross = 16;
    const Pixels blocks = shrinkByAveraging(picture, std::max(1, picture.width / kBlocksAcross));
    return stretchPicture(blocks, blurredSide(picture.width), blurredSide(picture.height));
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
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    return autoreleased(texture, texture->initWithFile(fullPath));
}

Texture2D* Texture2D::createWithDecodedFile(const std::string& fullPath, std::optional<Pixels> pixels) {
    if (!pixels)
        return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->adoptPixels(std::move(*pixels));
    return autoreleased(texture, true);
}

Texture2D* Texture2D::createBlurredFromFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    texture->path_ = fullPath;
    texture->blurred_ = true;
    return autoreleased(texture, texture->reload());
}

std::optional<Pixels> Texture2D::pixelsFromFile() const {
    std::optional<Pixels> pixels = decodePicture(path_);
    if (!pixels || !blurred_)
        return pixels;
    std::optional<Pixels> blurred = blurredCopy(*pixels);
    if (!blurred)
        std::fprintf(stderr, "engine: cannot blur picture \"%s\"\n", path_.c_str());
    return blurred;
}

Texture2D* Texture2D::createWithPixels(Pixels pixels) {
    auto* texture = new Texture2D();
    const bool made = pixels.width > 0 && pixels.height > 0;
    if (made)
        texture->adoptPixels(std::move(pixels));
    return autoreleased(texture, made);
}

bool Texture2D::initWithFile(const std::string& fullPath) {
    path_ = fullPath;
    return reload();
}

void Texture2D::adoptPixels(Pixels pixels) {
    dropDeviceTexture();
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_ = std::move(pixels);
}

bool Texture2D::reload() {
    if (path_.empty()) {
        dropDeviceTexture(); // the kept pixels are uploaded again on next use
        return pixels_.has_value();
    }
    if (decodeWhenDrawn) {
        // deviceTexture() reads the pixels when a renderer first wants them.
        if (std::optional<PictureSize> size = readPictureSize(path_)) {
            dropDeviceTexture();
            pixels_.reset();
            width_ = blurred_ ? blurredSide(size->width) : size->width;
            height_ = blurred_ ? blurredSide(size->height) : size->height;
            return true;
        }
    }
    std::optional<Pixels> pixels = pixelsFromFile();
    if (!pixels)
        return false;
    adoptPixels(std::move(*pixels));
    return true;
}

DeviceTexture* Texture2D::deviceTexture(Renderer& renderer) const {
    if (device_ && deviceRenderer_ == &renderer)
        return device_;
    dropDeviceTexture();
    if (!pixels_ && !path_.empty()) {
        // Uploaded to another renderer before, or decoded only now it is drawn: read them.
        pixels_ = pixelsFromFile();
    }
    if (!pixels_)
        return nullptr;
    device_ = renderer.uploadTexture(*pixels_, path_);
    if (!device_)
        return nullptr;
    deviceRenderer_ = &renderer;
    if (!path_.empty()) {
        // A file texture can be read again when needed; keep no second copy in memory.
        pixels_.reset();
    }
    return device_;
}

void Texture2D::dropDeviceTexture() const {
    if (device_)
        deviceRenderer_->destroyTexture(device_);
    device_ = nullptr;
    deviceRenderer_ = nullptr;
}

void Texture2D::releaseDeviceTextures(const Renderer* renderer) {
    for (const Texture2D* texture : liveTextures()) {
        if (!renderer || texture->deviceRenderer_ == renderer)
            texture->dropDeviceTexture();
    }
}

} // namespace engine
