// The settings scramble and the random helper.
#include "framework/OxaUtility.h"

#include "framework/Base64.h"

#include <algorithm>
#include <cstdlib>

namespace oxakit {
namespace {

// Masks settings text by byte position and wraps it in Base64, and draws random numbers from the
// lrand48 stream. The whole process shares that stream, so an extra draw shifts the results of
// later ones.
long gameSeed = 0; // the seed the game was launched with

// XOR is its own inverse, so masking scrambles and unscrambles.
std::string applyMask(std::string_view bytes, unsigned char keyChar) {
    std::string out(bytes);
    for (size_t i = 0; i < out.size(); ++i) {
        // With keyChar 5, "AB" is XORed with 5 and 6 and becomes "DD"; masking again restores it.
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ ((i + keyChar) % 127));
    }
    return out;
}

} // namespace

std::string OxaUtility::simpleEncrypt(std::string_view text, unsigned char keyChar) {
    return base64Encode(applyMask(text, keyChar));
}

std::optional<std::string> OxaUtility::simpleDecryptChecked(std::string_view scrambled,
                                                            unsigned char keyChar) {
    std::optional<std::string> bytes = base64Decode(scrambled);
    if (!bytes)
        return std::nullopt;
    return applyMask(*bytes, keyChar);
}

std::string OxaUtility::simpleDecrypt(std::string_view scrambled, unsigned char keyChar) {
    return simpleDecryptChecked(scrambled, keyChar).value_or(std::string());
}

void OxaUtility::seedRandom(long seed) {
    gameSeed = seed;
    srand48(seed);
}

long OxaUtility::randomSeed() {
    return gameSeed;
}

int OxaUtility::randomNumber(int a, int b) {
    long lower = std::min(a, b);
    // For 7 and 3, lower is 3 and span 5, so remainders 0 to 4 give 3 to 7. Equal bounds still use
    // up a draw.
    long span = static_cast<long>(std::max(a, b)) - lower + 1;
    return static_cast<int>(lower + lrand48() % span);
}

float OxaUtility::uniformRandom() {
    return static_cast<float>(lrand48() * (1.0 / 2147483648.0));
}

} // namespace oxakit
