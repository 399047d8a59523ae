// A particle description from any property list.
#include "engine/ParticleConfig.h"
#include "engine/Plist.h"

#include <cstdint>
#include <string>

// Passes whatever parses as a property list on to the particle reader; refusals are normal, so a
// failure shows as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto root = engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), error))
        engine::ParticleConfig::fromPlist(*root, "particles/", error);
    return 0;
}
