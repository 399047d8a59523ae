// Reading picture files and resampling pictures: the backend does these (with SDL and its
// image library on the desktop and the web), so the engine's core names no library.
#pragma once

#include <optional>
#include <string>

#include "engine/Pixels.h"

namespace engine {

// Sets the decoders up; done before pictures are decoded on several threads at once.
void preparePictureDecoding();
// The pixels of the PNG or JPEG file at `fullPath`, or nullopt with one line on stderr.
// Safe to call on several threads at once.
std::optional<Pixels> decodePicture(const std::string& fullPath);
// What the decoders keep for the calling thread goes; a worker thread of ours calls it as
// it ends.
void releasePictureDecodingOfThisThread();
// `picture` resampled smoothly (bilinear) to `width` × `height`; nullopt with one line on
// stderr when that cannot be done.
std::optional<Pixels> stretchPicture(const Pixels& picture, int width, int height);

} // namespace engine
