// CoverUses: walks every level's begin covers and cross-section covers once.
#include "content/CoverUses.h"

#include <algorithm>
#include <cmath>

#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace content {
namespace {

// Copies points first to last, both included, after clamping them to the track. With 100 points,
// -10 to 30 gives points 0 to 30; an empty track or a range wholly outside gives an empty result.
CurvePointArray slice(const CurvePointArray& track, int first, int last) {
    CurvePointArray out;
    first = std::max(0, first);
    last = std::min(static_cast<int>(track.size()) - 1, last);
    for (int i = first; i <= last; ++i)
        out.push_back(track[static_cast<size_t>(i)]);
    return out;
}

std::map<std::string, std::vector<CoverUse>> collect() {
    std::map<std::string, std::vector<CoverUse>> uses;
    for (int level = 1; level <= kLevelCount; ++level) {
        LevelTracks tracks;
        buildLevelTracks(level, tracks);
        for (const CurvePointArray* track : {&tracks.curvePoints, &tracks.secondCurvePoints}) {
            // An unused track is empty, and calling front() on it would be undefined.
            if (track->empty())
                continue;
            BeginCover b = beginCover(level, track->front());
            CoverUse use{level, b.position,          static_cast<float>(b.rotation), kBeginCoverScale,
                         true,  slice(*track, 0, 60)};
            uses[b.picture].push_back(std::move(use));
        }
        // Covers and ranges are paired by index. A cover with no range of its own is still
        // recorded, with an empty stretch.
        std::span<const CrossSectionCover> covers = crossSectionCovers(level);
        std::span<const CrossSectionRange> ranges = crossSectionRanges(level);
        for (size_t i = 0; i < covers.size(); ++i) {
            CoverUse use{level,
                         covers[i].position,
                         static_cast<float>(covers[i].rotation),
                         kCrossSectionCoverScale,
                         false,
                         {}};
            // Ranges index the first track only. A range of 100 to 150 takes points 60 to 190, cut
            // off at the track's ends.
            if (i < ranges.size())
                use.stretch = slice(tracks.curvePoints, ranges[i].first - 40, ranges[i].last + 40);
            uses[covers[i].picture].push_back(std::move(use));
        }
    }
    return uses;
}

} // namespace

// Built on the first call and kept for the rest of the run, so callers may hold on to the
// reference.
const std::map<std::string, std::vector<CoverUse>>& coverUses() {
    static const std::map<std::string, std::vector<CoverUse>> kUses = collect();
    return kUses;
}

// Undoes the placement in reverse: move to the centre, divide by the scale (which must not be 0),
// then turn back anticlockwise. With rotation 90 and scale 1, a point 10 to the right of the
// position gives lx = 0 and ly = 10, so it lands 10 pixels above the picture's centre.
engine::Vec2 pictureCoordinates(const CoverUse& use, int width, int height, engine::Vec2 p) {
    double r = use.rotation * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    double dx = (p.x - use.position.x) / use.scale, dy = (p.y - use.position.y) / use.scale;
    double lx = c * dx - s * dy, ly = s * dx + c * dy; // y up, about the centre
    return engine::Vec2{static_cast<float>(width / 2.0 + lx), static_cast<float>(height / 2.0 - ly)};
}

} // namespace content
