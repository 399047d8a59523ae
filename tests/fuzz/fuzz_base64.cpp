// Base64: whatever decodes is canonical (encoding it again gives the same text), and any
// bytes survive an encode and decode.
#include "framework/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto decoded = oxakit::base64Decode(input); decoded && oxakit::base64Encode(*decoded) != input)
        std::abort();
    if (oxakit::base64Decode(oxakit::base64Encode(input)) != input)
        std::abort();
    return 0;
}
