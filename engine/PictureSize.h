// A picture file's size read from its header alone (PNG's IHDR, JPEG's start-of-frame), for
// runs that never draw and so need no pixels.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size the file's header gives; nullopt when it cannot be read or is neither a PNG nor a
// baseline or progressive JPEG (the caller then decodes the file, which reports why).
std::optional<PictureSize> readPictureSize(const std::string& path);

} // namespace engine
