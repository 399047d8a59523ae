// The property-list reader on any text, and every lookup of what it built.
#include "engine/Plist.h"

#include <cstdint>
#include <string>

namespace {

void walk(const engine::PlistValue& value, int depth) {
    value.asString();
    value.asNumber();
    value.asInt();
    value.asBool();
    if (depth > 64)
        return;
    for (const std::string& key : value.keys())
        value.find(key);
    for (const engine::PlistValue& item : value.items())
        walk(item, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto root = engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), error))
        walk(*root, 0);
    return 0;
}
