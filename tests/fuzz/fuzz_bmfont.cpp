// The bitmap-font description parser on any text.
#include "engine/BMFontConfiguration.h"

#include <cstdint>
#include <string>
#include <string_view>

// Feeds raw bytes to the font parser and ignores its result, so a failure shows as a crash or
// sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::BMFontConfiguration::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error,
                                       "fonts/fuzz.fnt");
    return 0;
}
