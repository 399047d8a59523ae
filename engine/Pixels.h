// A picture's pixels in memory: 32-bit ARGB words (alpha in the top byte, blue in the
// lowest), rows from the top, `width` words to a row.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    // A picture of that size, every pixel `fill` (transparent black by default).
    static Pixels filled(int width, int height, std::uint32_t fill = 0) {
        return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill)};
    }
    std::uint32_t& at(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace engine
