// Reading, writing and first-launch creation of the level records.
#include "screens/LevelSelectLayerRecords.h"

#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"
#include "track/LevelTable.h"

#include <algorithm>
#include <charconv>

// The store reads progress within the level table's range.
static_assert(oxakit::OxaUserDefaultManager::kHighestLevel == kLevelCount &&
              oxakit::OxaUserDefaultManager::kHighestTheme * kLevelsPerTheme == kLevelCount);

namespace {

constexpr const char* kLevelStoreFlag = "levelstoreflag";

std::string recordKey(int level) {
    return "level_" + std::to_string(level);
}

// Decimal conversion in which a non-number counts as 0.
int fieldValue(const std::string& field) {
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

} // namespace

std::array<LevelRecord, LevelSelectLayerRecords::kRecordCount> LevelSelectLayerRecords::levelInfo{};

std::vector<std::string> LevelSelectLayerRecords::splitRecord(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty())
        return fields;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dash = text.find('-', start);
        if (dash == std::string::npos)
            dash = text.size();
        fields.push_back(text.substr(start, dash - start));
        start = dash + 1;
    }
    return fields;
}

std::optional<LevelRecord> LevelSelectLayerRecords::readStoredRecord(int level) {
    std::string text =
        oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getStringForKey(recordKey(level), "");
    std::vector<std::string> fields = splitRecord(text);
    if (fields.size() < 3)
        return std::nullopt;
    // The key names the level; stars and score out of range read as the nearest valid ones.
    return LevelRecord{level, std::clamp(fieldValue(fields[1]), 0, kMaxStars),
                       std::max(0, fieldValue(fields[2]))};
}

void LevelSelectLayerRecords::storeRecord(const LevelRecord& record) {
    std::string text = std::to_string(record.level) + "-" + std::to_string(record.stars) + "-" +
                       std::to_string(record.bestScore);
    oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setStringForKey(recordKey(record.level),
                                                                                  text);
}

LevelRecord LevelSelectLayerRecords::storedOrFresh(int level) {
    return readStoredRecord(level).value_or(LevelRecord{level, 0, 0});
}

void LevelSelectLayerRecords::loadLevelInfo() {
    oxakit::OxaUserDefaultManager* store = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    engine::KeyValueStore& file = engine::KeyValueStore::shared();
    // The first launch's 85 writes are one commit.
    engine::KeyValueStore::Batch batch(file);
    const bool flagged = store->getBoolForKey(kLevelStoreFlag, false);
    bool anyRecord = flagged;
    for (int level = 1; level <= kRecordCount && !anyRecord; ++level)
        anyRecord = file.hasKey(recordKey(level));
    // A lost or damaged flag with records present is no first launch: rewriting the records
    // as new would wipe the player's stars.
    if (!anyRecord) {
        for (int level = 1; level <= kRecordCount; ++level) {
            levelInfo[level - 1] = LevelRecord{level, 0, 0};
            storeRecord(levelInfo[level - 1]);
        }
        store->setBoolForKey(kLevelStoreFlag, true);
        return;
    }
    // An unreadable record costs that level only; the next result there rewrites it.
    for (int level = 1; level <= kRecordCount; ++level)
        levelInfo[level - 1] = storedOrFresh(level);
    if (!flagged)
        store->setBoolForKey(kLevelStoreFlag, true);
}
