// Helpers for the content tests: the generated folder, file reading, picture sizes
// from PNG and JPEG headers, and the atlas descriptions.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace contenttest {

// The resource folder the build generated.
std::string contentDir();
std::string readFile(const std::string& path); // empty when missing

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};
// From the file's header; nullopt for anything else.
std::optional<Size> pngSize(const std::string& bytes);
std::optional<Size> jpegSize(const std::string& bytes);

struct AtlasFrame {
    int x, y, width, height;
    bool rotated;
};
struct Atlas {
    std::string texture;
    Size page;
    std::map<std::string, AtlasFrame> frames;
};
// Reads "<dir>/<stem>.plist" with the engine's property-list reader.
std::optional<Atlas> loadAtlas(const std::string& dir, const std::string& stem);

} // namespace contenttest
