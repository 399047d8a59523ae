// Reading, writing and first-launch creation of the level records.
#include "screens/LevelSelectLayerRecords.h"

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

void LevelSelectLayerRecords::loadLevelInfo() {
    oxakit::OxaUserDefaultManager* store = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    if (!store->getBoolForKey(kLevelStoreFlag, false)) {
        for (int level = 1; level <= kRecordCount; ++level) {
            LevelRecord& entry = levelInfo[level - 1];
            entry.level = level;
            entry.stars = 0;
            storeRecord(LevelRecord{level, 0, 0});
        }
        store->setBoolForKey(kLevelStoreFlag, true);
        return;
    }
    for (int level = 1; level <= kRecordCount; ++level) {
        std::optional<LevelRecord> record = readStoredRecord(level);
        if (!record)
            return;
        levelInfo[level - 1] = *record;
    }
}
