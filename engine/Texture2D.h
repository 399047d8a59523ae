// A picture the renderer can draw: decoded from a PNG or JPEG file (the path is kept so it
// can be read again after the drawing context was lost) or copied from a surface. The
// device texture is made on first use by a renderer.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture2D : public Ref {
  public:
    // The picture in the file at `fullPath`; nullptr with one line on stderr when it cannot
    // be decoded. Autoreleased.
    static Texture2D* createWithFile(const std::string& fullPath);
    // A copy of `surface`'s pixels (for pictures made at run time); autoreleased.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // The picture of the file at `fullPath` from pixels decodeFile gave (taken over);
    // nullptr when they are nullptr. Autoreleased.
    static Texture2D* createWithDecodedFile(const std::string& fullPath, SDL_Surface* pixels);
    // A soft blur of the picture in the file at `fullPath`, 1/4 of its size on each side:
    // drawn stretched to the picture's size, it shows nothing finer than about 1/16 of the
    // picture's width. nullptr with one line on stderr when it cannot be made. Autoreleased.
    static Texture2D* createBlurredFromFile(const std::string& fullPath);
    // The file's pixels as 32-bit ARGB, or nullptr with one line on stderr. Safe to call on
    // several threads at once.
    static SDL_Surface* decodeFile(const std::string& fullPath);

    ~Texture2D() override;

    // For runs that never or seldom draw (the headless bot): a file texture takes its size
    // from the file's header and decodes its pixels only when a renderer first asks for them.
    // Off by default; set before pictures are loaded.
    static void setDecodeWhenDrawn(bool later);
    static bool decodesWhenDrawn();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The file it came from; empty for a texture made from a surface.
    const std::string& getPath() const { return path_; }

    // Forgets the device texture and, for a file texture, reads the file again. False
    // (with one line on stderr) when the file cannot be read; the old size stays.
    bool reload();

    // The texture uploaded to `renderer`, made on first call (and again after a reload or
    // when another renderer asks). nullptr when there is nothing to upload.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer) const;

    // Drops every device texture made for `renderer` (before that renderer is destroyed),
    // or of every renderer when it is nullptr (the drawing context was lost); each is made
    // again on next use.
    static void releaseDeviceTextures(SDL_Renderer* renderer);

  private:
    Texture2D();
    bool initWithFile(const std::string& fullPath);
    bool initWithSurface(SDL_Surface* surface);
    void adoptPixels(SDL_Surface* pixels);
    // The file's pixels, blurred for a blurred copy; nullptr with one line on stderr.
    SDL_Surface* pixelsFromFile() const;
    void dropDeviceTexture() const;

    std::string path_;
    bool blurred_ = false; // the pixels are the blurred copy of the file's picture
    int width_ = 0;
    int height_ = 0;
    // Decoded pixels waiting for upload; kept for good when there is no file to reload from.
    mutable SDL_Surface* pixels_ = nullptr;
    mutable SDL_Texture* device_ = nullptr;
    mutable SDL_Renderer* deviceRenderer_ = nullptr;
};

} // namespace engine
