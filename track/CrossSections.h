// The cross-section table: per level, the stretches of track (curve-point index ranges, both
// ends inclusive) that run beneath a cover and whose balls are drawn below it.
#pragma once

#include <span>

struct CrossSectionRange {
    int first;
    int last;
};

struct CrossSectionEntry {
    int level;
    std::span<const CrossSectionRange> ranges;
};

// Every level that has cross sections, in level order.
std::span<const CrossSectionEntry> crossSectionTable();

// The ranges of one level, in the table's order (not always track order); empty if none.
std::span<const CrossSectionRange> crossSectionRanges(int level);

// Whether curveIndex lies in one of the ranges. Indices off the track (negative, or the
// "no point" side of the array) lie in none unless a range names them.
bool isUnderCrossSection(std::span<const CrossSectionRange> ranges, int curveIndex);
inline bool isUnderCrossSection(int level, int curveIndex) {
    return isUnderCrossSection(crossSectionRanges(level), curveIndex);
}
