// A picture the renderer can draw: decoded from a PNG or JPEG file (the path is kept so it
// can be read again after the drawing context was lost) or made of pixels given. The
// device texture is made on first use by a renderer.
#pragma once

#include <optional>
#include <string>

#include "engine/Pixels.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Renderer;
struct DeviceTexture;

class Texture2D : public Ref {
  public:
    // The picture in the file at `fullPath`; nullptr with one line on stderr when it cannot
    // be decoded. Autoreleased.
    static Texture2D* createWithFile(const std::string& fullPath);
    // A picture of `pixels` (made at run time); nullptr when it has no pixels. Autoreleased.
    static Texture2D* createWithPixels(Pixels pixels);
    // The picture of the file at `fullPath` from pixels decodePicture gave; nullptr when
    // there are none. Autoreleased.
    static Texture2D* createWithDecodedFile(const std::string& fullPath, std::optional<Pixels> pixels);
    // A soft blur of the picture in the file at `fullPath`, 1/4 of its size on each side:
    // drawn stretched to the picture's size, it shows nothing finer than about 1/16 of the
    // picture's width. nullptr with one line on stderr when it cannot be made. Autoreleased.
    static Texture2D* createBlurredFromFile(const std::string& fullPath);

    ~Texture2D() override;

    // For runs that never or seldom draw (the headless bot): a file texture takes its size
    // from the file's header and decodes its pixels only when a renderer first asks for them.
    // Off by default; set before pictures are loaded.
    static void setDecodeWhenDrawn(bool later);
    static bool decodesWhenDrawn();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The file it came from; empty for a texture made of pixels given.
    const std::string& getPath() const { return path_; }

    // Forgets the device texture and, for a file texture, reads the file again. False
    // (with one line on stderr) when the file cannot be read; the old size stays.
    bool reload();

    // The texture uploaded to `renderer`, made on first call (and again after a reload or
    // when another renderer asks). nullptr when there is nothing to upload.
    DeviceTexture* deviceTexture(Renderer& renderer) const;

    // Drops every device texture made for `renderer` (before that renderer is destroyed),
    // or of every renderer when it is nullptr (the drawing context was lost); each is made
    // again on next use.
    static void releaseDeviceTextures(const Renderer* renderer);

  private:
    Texture2D();
    bool initWithFile(const std::string& fullPath);
    void adoptPixels(Pixels pixels);
    // The file's pixels, blurred for a blurred copy; nullopt with one line on stderr.
    std::optional<Pixels> pixelsFromFile() const;
    void dropDeviceTexture() const;

    std::string path_;
    bool blurred_ = false; // the pixels are the blurred copy of the file's picture
    int width_ = 0;
    int height_ = 0;
    // Decoded pixels waiting for upload; kept for good when there is no file to reload from.
    mutable std::optional<Pixels> pixels_;
    mutable DeviceTexture* device_ = nullptr;
    mutable Renderer* deviceRenderer_ = nullptr;
};

} // namespace engine
