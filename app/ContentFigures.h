// What a content file is, in figures the build writes into the game and a launch compares:
// its size in bytes, its CRC-32 (zlib's) and, for a picture, the dimensions its header gives.
// One manifest line holds them: "file NAME SIZE CRC [WIDTHxHEIGHT]", the CRC in hex.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ContentFigures {
    std::uintmax_t size = 0;
    std::uint32_t crc = 0;
    // A picture's width and height from its header; 0 for other files, and for a picture
    // whose header cannot be read.
    int width = 0, height = 0;
};

// Whether the file's name says it is a picture (PNG or JPEG).
bool isPictureName(std::string_view name);

// The figures of the file at `path`; nullopt when it cannot be read.
std::optional<ContentFigures> measureContentFile(const std::string& path, bool picture);

// The manifest line of `name`, and its figures read back from the words after "file NAME".
std::string manifestLine(const std::string& name, const ContentFigures& figures);
std::optional<ContentFigures> parseFigures(std::string_view words);
