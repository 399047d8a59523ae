// Content figures: the file read once in chunks for its size and CRC, the picture's header
// for its dimensions.
#include "app/ContentFigures.h"

#include "engine/PictureSize.h"

#include <zlib.h>

#include <charconv>
#include <fstream>
#include <vector>

// Measures a content file and turns its figures into a manifest line and back. manifestLine and
// parseFigures have to agree on order and number base: decimal size, hex CRC, then the dimensions
// if there are any.
bool isPictureName(std::string_view name) {
    return name.ends_with(".png") || name.ends_with(".jpg");
}

std::optional<ContentFigures> measureContentFile(const std::string& path, bool picture) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    ContentFigures figures;
    uLong crc = crc32(0, nullptr, 0);
    std::vector<char> chunk(256 * 1024);
    // The last, short read fails but still delivers bytes, so gcount keeps the loop going. A file
    // of 307200 bytes gives 262144, then 45056, then 0, which ends it.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto count = static_cast<uInt>(in.gcount());
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), count);
        figures.size += count;
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, whose partial
    // figures must not be used.
    if (in.bad())
        return std::nullopt;
    figures.crc = static_cast<std::uint32_t>(crc);
    if (picture) {
        if (const std::optional<engine::PictureSize> size = engine::readPictureSize(path)) {
            figures.width = size->width;
            figures.height = size->height;
        }
    }
    return figures;
}

std::string manifestLine(const std::string& name, const ContentFigures& figures) {
    // 32 bits need at most 8 hex digits, and to_chars writes no terminator, hence the end pointer.
    char crc[9];
    const auto end = std::to_chars(crc, crc + sizeof crc, figures.crc, 16).ptr;
    std::string line = "file " + name + " " + std::to_string(figures.size) + " " + std::string(crc, end);
    if (figures.width > 0)
        line += " " + std::to_string(figures.width) + "x" + std::to_string(figures.height);
    return line;
}

std::optional<ContentFigures> parseFigures(std::string_view words) {
    ContentFigures figures;
    const char* at = words.data();
    const char* end = words.data() + words.size();
    const auto skipBlanks = [&] {
        while (at < end && *at == ' ')
            ++at;
    };
    const auto number = [&](auto& out, int base) {
        skipBlanks();
        const auto [next, error] = std::from_chars(at, end, out, base);
        at = next;
        return error == std::errc();
    };
    if (!number(figures.size, 10) || !number(figures.crc, 16))
        return std::nullopt;
    skipBlanks();
    if (at == end)
        return figures;
    // "128x64" is read as 128, the x, then 64; a width alone is refused.
    if (!number(figures.width, 10) || at == end || *at++ != 'x' || !number(figures.height, 10))
        return std::nullopt;
    skipBlanks();
    // Anything left after the figures makes the line invalid.
    return at == end ? std::optional(figures) : std::nullopt;
}
