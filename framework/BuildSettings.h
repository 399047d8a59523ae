// The build's secret-ish constants (set as CMake cache variables, never written in code):
// the key character of the settings scramble and the four texture-key parts.
#pragma once

#include <array>
#include <cstdint>

namespace oxakit {

unsigned char scrambleKeyChar();
std::array<uint32_t, 4> textureKeyParts();

} // namespace oxakit
