// Cross-section table data. The ranges belong to the authored tracks: each one is the run of
// curve points that lies under the matching cover of LevelCovers (same order).
#include "track/CrossSections.h"

#include <array>

namespace {

constexpr CrossSectionRange kLevel1[] = {{0, 109}};
constexpr CrossSectionRange kLevel4[] = {{1155, 1248}, {1639, 1724}};
constexpr CrossSectionRange kLevel10[] = {{1170, 1296}, {335, 437}};
constexpr CrossSectionRange kLevel11[] = {{13, 80}};
constexpr CrossSectionRange kLevel12[] = {{212, 283}};
constexpr CrossSectionRange kLevel15[] = {{876, 994}};
constexpr CrossSectionRange kLevel16[] = {{1529, 1649}};
constexpr CrossSectionRange kLevel28[] = {{1373, 1488}};
constexpr CrossSectionRange kLevel32[] = {{1593, 1736}};
constexpr CrossSectionRange kLevel34[] = {{1655, 1773}, {1257, 1357}};
constexpr CrossSectionRange kLevel47[] = {{1359, 1483}, {785, 910}};
constexpr CrossSectionRange kLevel48[] = {{1005, 1127}, {692, 795}};
constexpr CrossSectionRange kLevel58[] = {{1097, 1217}, {1292, 1397}, {495, 601}};
constexpr CrossSectionRange kLevel59[] = {{1376, 1498}};
constexpr CrossSectionRange kLevel68[] = {{1240, 1349}, {1581, 1694}};
constexpr CrossSectionRange kLevel70[] = {{1258, 1403}};

constexpr std::array<CrossSectionEntry, 16> kTable{{
    {1, kLevel1},
    {4, kLevel4},
    {10, kLevel10},
    {11, kLevel11},
    {12, kLevel12},
    {15, kLevel15},
    {16, kLevel16},
    {28, kLevel28},
    {32, kLevel32},
    {34, kLevel34},
    {47, kLevel47},
    {48, kLevel48},
    {58, kLevel58},
    {59, kLevel59},
    {68, kLevel68},
    {70, kLevel70},
}};

} // namespace

std::span<const CrossSectionEntry> crossSectionTable() {
    return kTable;
}

std::span<const CrossSectionRange> crossSectionRanges(int level) {
    for (const CrossSectionEntry& entry : kTable) {
        if (entry.level == level) {
            return entry.ranges;
        }
    }
    return {};
}

bool isUnderCrossSection(std::span<const CrossSectionRange> ranges, int curveIndex) {
    for (const CrossSectionRange& range : ranges) {
        if (curveIndex >= range.first && curveIndex <= range.last) {
            return true;
        }
    }
    return false;
}
