// PNG: an 8-byte signature, then the IHDR chunk with width and height as big-endian 32-bit
// numbers. JPEG: markers from SOI on, each with a 16-bit length, up to a start-of-frame marker
// whose data holds the precision, then height and width as big-endian 16-bit numbers.
#include "engine/PictureSize.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kLargestSide = 1 << 16;

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

std::optional<PictureSize> checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> pngSize(std::ifstream& in) {
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return std::nullopt;
    for (size_t i = 0; i < kPngSignature.size(); ++i)
        if (header[i] != kPngSignature[i])
            return std::nullopt;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return std::nullopt;
    return checked(bigEndian(header + 16, 4), bigEndian(header + 20, 4));
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0 … SOF15 but for DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureSize> jpegSize(std::ifstream& in) {
    unsigned char soi[2];
    if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xff || soi[1] != 0xd8)
        return std::nullopt;
    for (;;) {
        unsigned char marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xff)
            return std::nullopt;
        const std::uint32_t length = bigEndian(marker + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker[1])) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5))
                return std::nullopt;
            return checked(bigEndian(frame + 3, 2), bigEndian(frame + 1, 2));
        }
        if (!in.seekg(length - 2, std::ios::cur))
            return std::nullopt;
    }
}

} // namespace

std::optional<PictureSize> readPictureSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    if (std::optional<PictureSize> size = pngSize(in))
        return size;
    in.clear();
    in.seekg(0);
    return jpegSize(in);
}

} // namespace engine
