// The scenario script parser on any text.
#include "host/ScenarioScript.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    oxakit::parseScenario(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
