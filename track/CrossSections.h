// The cross-section table: per level, the stretches of track (curve-point index ranges, both
// ends inclusive) that run beneath a cover and whose balls are drawn below it, each with the
// cover that hides it.
#pragma once

#include <array>
#include <span>

#include "engine/Types.h"

struct CrossSectionRange {
    int first;
    int last;
};

struct CrossSectionCover {
    engine::Vec2 position;
    int rotation;        // engine degrees, clockwise
    const char* picture; // sprite-frame name
};

// One level's row: its stretches and their covers, index for index.
struct CrossSectionEntry {
    static constexpr int kMaxStretches = 3;
    int level;
    int count;
    std::array<CrossSectionRange, kMaxStretches> rangeSlots;
    std::array<CrossSectionCover, kMaxStretches> coverSlots;

    std::span<const CrossSectionRange> ranges() const {
        return {rangeSlots.data(), static_cast<size_t>(count)};
    }
    std::span<const CrossSectionCover> covers() const {
        return {coverSlots.data(), static_cast<size_t>(count)};
    }
};

// Every level that has cross sections, in level order.
std::span<const CrossSectionEntry> crossSectionTable();

// The ranges of one level, in the table's order (not always track order); empty if none.
std::span<const CrossSectionRange> crossSectionRanges(int level);
// The cross-section covers of a level, in the order of its ranges; empty if none.
std::span<const CrossSectionCover> crossSectionCovers(int level);

// Whether curveIndex lies in one of the ranges. Indices off the track (negative, or the
// "no point" side of the array) lie in none unless a range names them.
bool isUnderCrossSection(std::span<const CrossSectionRange> ranges, int curveIndex);
inline bool isUnderCrossSection(int level, int curveIndex) {
    return isUnderCrossSection(crossSectionRanges(level), curveIndex);
}
