// Small shared helpers: the text scramble of the settings store, the game's seed and the
// bounded random draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxakit {

class OxaUtility {
  public:
    // The scramble: byte i of the text is XORed with (i + keyChar) mod 127 and the result is
    // Base64-encoded. The empty text scrambles to the empty text.
    static std::string simpleEncrypt(std::string_view text, unsigned char keyChar);

    // The inverse of simpleEncrypt; an empty text for input that is not Base64.
    static std::string simpleDecrypt(std::string_view scrambled, unsigned char keyChar);

    // As simpleDecrypt, but nullopt for input that is not Base64, so that a reader can fall
    // back to its own default.
    static std::optional<std::string> simpleDecryptChecked(std::string_view scrambled, unsigned char keyChar);

    // Seeds the process's lrand48 stream with the game's seed (--seed or the launch time) and
    // keeps the seed: every level seeds its own generator from it.
    static void seedRandom(long seed);
    static long randomSeed();

    // An integer between a and b inclusive (either order) from the process's lrand48 stream.
    static int randomNumber(int a, int b);

    // The uniform draw lrand48 × 2^-31 as a float; a draw just under 1 may round to 1.
    static float uniformRandom();
};

} // namespace oxakit
