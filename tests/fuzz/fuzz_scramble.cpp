// The settings scramble: any stored text unscrambles or is refused, and any text survives
// a scramble and unscramble.
#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const unsigned char key = oxakit::scrambleKeyChar();
    if (auto plain = oxakit::OxaUtility::simpleDecryptChecked(input, key);
        plain && oxakit::OxaUtility::simpleEncrypt(*plain, key) != input) {
        std::abort();
    }
    if (oxakit::OxaUtility::simpleDecryptChecked(oxakit::OxaUtility::simpleEncrypt(input, key), key) != input)
        std::abort();
    return 0;
}
