// The saved progress of every level: the in-memory table LevelSelectLayer::levelInfo and
// its stored form "level_%d" -> "level-stars-bestScore". LevelSelectLayer derives from
// LevelSelectLayerRecords, so the table and loader are reached through its name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

struct LevelRecord {
    int level = 0;
    int stars = 0; // best stars earned, 0..3
    int bestScore = 0;
};

class LevelSelectLayerRecords {
  public:
    // Levels 1..72 are playable; the records of 73..84 are written once and never change.
    static constexpr int kRecordCount = 84;
    static constexpr int kMaxStars = 3;

    // Index = level - 1; zero until loadLevelInfo runs.
    static std::array<LevelRecord, kRecordCount> levelInfo;

    // Fills levelInfo from the store. On the first launch (neither "levelstoreflag" nor any
    // record stored) writes a fresh record for every level and then the flag. A missing or
    // short record loads as that level's fresh record; the others load as stored.
    static void loadLevelInfo();

    // The stored record of a level (stars read within 0..3, the score at least 0); nullopt
    // when it has fewer than three fields.
    static std::optional<LevelRecord> readStoredRecord(int level);
    // The stored record, or the level's fresh one (no stars, no score) when it is unreadable.
    static LevelRecord storedOrFresh(int level);
    // Writes "level_%d" (with record.level) as "%d-%d-%d".
    static void storeRecord(const LevelRecord& record);

    // Splits a record text at "-": "1-2-300" gives three fields, "" gives none.
    static std::vector<std::string> splitRecord(const std::string& text);
};
