// Cross-section table data. The ranges belong to the authored tracks: each one is the run of
// curve points that lies under the cover beside it.
#include "track/CrossSections.h"

#include "track/LevelTable.h"

namespace {

// One row per level: its level, how many stretches, their ranges, their covers.
// clang-format off
constexpr std::array<CrossSectionEntry, 16> kTable{{
    {1, 1, {{{0, 109}}},
           {{{{175, 681}, 0, "cover/map1t1.png"}}}},
    {4, 2, {{{1155, 1248}, {1639, 1724}}},
           {{{{275, 200}, 0, "cover/map4t1.png"}, {{1028, 200}, 0, "cover/map4t1.png"}}}},
    {10, 2, {{{1170, 1296}, {335, 437}}},
            {{{{177, 419}, -90, "cover/map10t1.png"}, {{642, 575}, -45, "cover/map10t2.png"}}}},
    {11, 1, {{{13, 80}}},
            {{{{260, 350}, 90, "cover/map11t1.png"}}}},
    {12, 1, {{{212, 283}}},
            {{{{179, 309}, 0, "cover/map12t1.png"}}}},
    {15, 1, {{{876, 994}}},
            {{{{225, 377}, 0, "cover/map15t1.png"}}}},
    {16, 1, {{{1529, 1649}}},
            {{{{420, 185}, 0, "cover/map16t1.png"}}}},
    {28, 1, {{{1373, 1488}}},
            {{{{668, 350}, 90, "cover/map68t1.png"}}}},
    {32, 1, {{{1593, 1736}}},
            {{{{250, 240}, 90, "cover/map68t3.png"}}}},
    {34, 2, {{{1655, 1773}, {1257, 1357}}},
            {{{{969, 304}, -45, "cover/map68t1.png"}, {{742, 558}, -75, "cover/map68t1.png"}}}},
    {47, 2, {{{1359, 1483}, {785, 910}}},
            {{{{177, 566}, -85, "cover/map10t1.png"}, {{888, 125}, 40, "cover/map35t1.png"}}}},
    {48, 2, {{{1005, 1127}, {692, 795}}},
            {{{{140, 413}, -200, "cover/map35t1.png"}, {{632, 487}, -80, "cover/map35t1.png"}}}},
    {58, 3, {{{1097, 1217}, {1292, 1397}, {495, 601}}},
            {{{{935, 540}, 0, "cover/map34t1.png"}, {{933, 163}, 0, "cover/map34t1.png"},
              {{295, 161}, 90, "cover/map34t1.png"}}}},
    {59, 1, {{{1376, 1498}}},
            {{{{982, 158}, -90, "cover/map35t1.png"}}}},
    {68, 2, {{{1240, 1349}, {1581, 1694}}},
            {{{{593, 613}, -20, "cover/map68t1.png"}, {{185, 298}, 15, "cover/map68t1.png"}}}},
    {70, 1, {{{1258, 1403}}},
            {{{{243, 137}, 15, "cover/map70t1.png"}}}},
}};
// clang-format on

// Rows in level order, each a level of the game with 1 … kMaxStretches stretches, every
// stretch with its cover.
constexpr bool rowsAreWellFormed() {
    // Starting at 0 makes the first row's level at least 1, and the strict comparison against the
    // row before rules out duplicates as well as disorder.
    int previous = 0;
    for (const CrossSectionEntry& row : kTable) {
        if (row.level <= previous || row.level > kLevelCount || row.count < 1 ||
            row.count > CrossSectionEntry::kMaxStretches)
            return false;
        // Slots past the listed ones are zero-filled, so their picture is null. A count larger
        // than the covers written in a row therefore stops here: the level 1 row with a count of 2
        // would reach an empty second cover and be refused. A range of a single point, first equal
        // to last, passes.
        for (int i = 0; i < row.count; ++i)
            if (row.rangeSlots[static_cast<size_t>(i)].first > row.rangeSlots[static_cast<size_t>(i)].last ||
                row.coverSlots[static_cast<size_t>(i)].picture == nullptr)
                return false;
        previous = row.level;
    }
    return true;
}
// Evaluated while compiling, so a malformed row breaks the build and the lookups below need no
// checks of their own.
static_assert(rowsAreWellFormed());

// Levels are unique in the table, so the first match is the only one. The pointer refers to static
// data and stays valid for the whole run; nullptr means the level has no cross sections, which
// also covers level numbers outside the game.
const CrossSectionEntry* rowOf(int level) {
    for (const CrossSectionEntry& entry : kTable) {
        if (entry.level == level)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::span<const CrossSectionEntry> crossSectionTable() {
    return kTable;
}

std::span<const CrossSectionRange> crossSectionRanges(int level) {
    const CrossSectionEntry* row = rowOf(level);
    // The span views the table's own slots, cut to the row's count so that the zero-filled ones
    // never show as a range {0, 0}, which would put the track's first point under a cover.
    return row ? row->ranges() : std::span<const CrossSectionRange>{};
}

std::span<const CrossSectionCover> crossSectionCovers(int level) {
    const CrossSectionEntry* row = rowOf(level);
    // Taken from the same row as the ranges, so cover i belongs to range i as long as neither list
    // is sorted or filtered on its own.
    return row ? row->covers() : std::span<const CrossSectionCover>{};
}

bool isUnderCrossSection(std::span<const CrossSectionRange> ranges, int curveIndex) {
    for (const CrossSectionRange& range : ranges) {
        // Both ends count: on level 4 index 1248 is under the cover and 1249 is not. The scan
        // can't stop early at a range that starts beyond the index, because ranges may stand out
        // of track order, as on level 10, where 1170 to 1296 comes before 335 to 437.
        if (curveIndex >= range.first && curveIndex <= range.last) {
            return true;
        }
    }
    return false;
}
