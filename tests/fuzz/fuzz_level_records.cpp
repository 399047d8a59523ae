// The level records on any stored texts: the input's lines become the records of levels
// 1, 2, ... (scrambled, as the game stores them), then the table loads and a result merges.
#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"
#include "screens/LevelSelectLayerRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    oxakit::OxaUserDefaultManager* settings = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int level = 1; level <= LevelSelectLayerRecords::kRecordCount && !rest.empty(); ++level) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        settings->setStringForKey("level_" + std::to_string(level), std::string(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    LevelSelectLayerRecords::loadLevelInfo();
    for (int level = 1; level <= LevelSelectLayerRecords::kRecordCount; ++level)
        LevelSelectLayerRecords::storedOrFresh(level);
    LevelSelectLayerRecords::storeRecord(LevelSelectLayerRecords::levelInfo[0]);
    return 0;
}
