// Turns the compile definitions FEN_SCRAMBLE_KEY_CHAR ("c") and FEN_TEXTURE_KEY (a, b, c, d)
// into values; only this file sees them.
#include "framework/BuildSettings.h"

#ifndef FEN_SCRAMBLE_KEY_CHAR
#error "FEN_SCRAMBLE_KEY_CHAR must be defined by the build"
#endif
#ifndef FEN_TEXTURE_KEY
#error "FEN_TEXTURE_KEY must be defined by the build"
#endif

namespace oxakit {

static_assert(sizeof(FEN_SCRAMBLE_KEY_CHAR) == 2, "FEN_SCRAMBLE_KEY_CHAR must be exactly one character");

unsigned char scrambleKeyChar() {
    return static_cast<unsigned char>(FEN_SCRAMBLE_KEY_CHAR[0]);
}

std::array<uint32_t, 4> textureKeyParts() {
    return {FEN_TEXTURE_KEY};
}

} // namespace oxakit
