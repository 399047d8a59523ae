// Building and fitting level designs.
#include "tools/levelauthor/Fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelTable.h"
#include "track/TrackBuilder.h"

using engine::Vec2;

namespace levelauthor {

namespace {

int middleCount(const TrackDesign& track, int total) {
    return total - static_cast<int>(track.head.size()) - static_cast<int>(track.tail.size());
}

int secondTotal(int level) {
    const LevelRow* row = levelRow(level);
    return row != nullptr && row->secondTrackSegments > 0 ? row->secondTrackSegments + 2 : 0;
}

Layout layoutFor(const TrackDesign& track, int total, const Knobs& knobs) {
    if (!track.shape || middleCount(track, total) <= 0) return {};
    return layoutControlPoints(Path(track.shape(knobs)), middleCount(track, total));
}

} // namespace

LevelBuilder::LevelBuilder(const LevelDesign& design) : design_(design) {
    const LevelRow* row = levelRow(design.level);
    firstLayout_ = layoutFor(design.first, row != nullptr ? row->controlPointCount : 0, design.knobs);
    secondLayout_ = layoutFor(design.second, secondTotal(design.level), design.knobs);
}

std::vector<Vec2> LevelBuilder::buildTrack(const TrackDesign& track, const Layout& layout, const Knobs& knobs) const {
    std::vector<Vec2> points = track.head;
    if (track.shape && !layout.empty()) {
        std::vector<Vec2> middle = placeControlPoints(Path(track.shape(knobs)), layout);
        points.insert(points.end(), middle.begin(), middle.end());
    }
    points.insert(points.end(), track.tail.begin(), track.tail.end());
    return points;
}

levelcheck::LevelGeometry LevelBuilder::build(const Knobs& knobs) const {
    levelcheck::LevelGeometry geometry;
    geometry.level = design_.level;
    geometry.first = buildTrack(design_.first, firstLayout_, knobs);
    int second = secondTotal(design_.level);
    if (second > 0) {
        geometry.second = buildTrack(design_.second, secondLayout_, knobs);
        geometry.secondSegments = second - 2;
    }
    return geometry;
}

namespace {

struct CoverCheck {
    PlacedCover placed;
    CrossSectionRange range;
};

CoverCheck coverCheck(int level, int cover) {
    const CrossSectionCover& placement = crossSectionCovers(level)[static_cast<size_t>(cover)];
    const CoverPicture* picture = findCoverPicture(placement.picture);
    return {PlacedCover::of(*picture, placement.position, static_cast<float>(placement.rotation), kCrossSectionCoverScale),
            crossSectionRanges(level)[static_cast<size_t>(cover)]};
}

bool onScreen(Vec2 p) {
    return p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720;
}

// How far the cover's hidden run is from its range: 0 when the range is hidden exactly.
// The run is the one around the range's first index.
int coverMiss(const CurvePointArray& s, const CoverCheck& check) {
    int n = static_cast<int>(s.size());
    if (check.range.last + 1 >= n) return std::numeric_limits<int>::max() / 2;
    auto hidden = [&](int i) { return check.placed.contains(s[i].position) || !onScreen(s[i].position); };
    auto inside = [&](int i) { return check.placed.contains(s[i].position); };
    // Find where the hidden run actually starts and ends near the range.
    int first = check.range.first;
    if (hidden(first)) {
        while (first > 0 && inside(first - 1)) --first;
    } else {
        int ahead = first;
        while (ahead < n && !inside(ahead) && ahead - first < 400) ++ahead;
        first = ahead;
    }
    int last = std::max(first, check.range.first);
    while (last + 1 < n && hidden(last + 1) && last + 1 - first < 2000) ++last;
    if (first >= n) return std::numeric_limits<int>::max() / 2;
    return std::abs(first - check.range.first) + std::abs(last - check.range.last);
}

CurvePointArray firstSamples(const levelcheck::LevelGeometry& geometry) {
    CurvePointArray samples;
    ::buildTrack(geometry.first, samples);
    return samples;
}

int countMiss(const levelcheck::LevelGeometry& geometry, const CountGoal& goal) {
    int samples = goal.track == 0 ? trackSampleCount(geometry.first, static_cast<int>(geometry.first.size()) - 2)
                                  : trackSampleCount(geometry.second, geometry.secondSegments);
    return std::abs(samples - goal.samples);
}

} // namespace

FitResult fitLevel(const LevelDesign& design, const LevelBuilder& builder) {
    FitResult result;
    result.knobs = design.knobs;
    Knobs& knobs = result.knobs;
    char note[200];

    for (const CountGoal& goal : design.counts) {
        if (countMiss(builder.build(knobs), goal) == 0) continue;
        double base = knobs[static_cast<size_t>(goal.knob)];
        double best = base;
        bool found = false;
        for (double step = 0; step <= goal.range && !found; step += 0.02) {
            for (double sign : {1.0, -1.0}) {
                knobs[static_cast<size_t>(goal.knob)] = base + sign * step;
                if (countMiss(builder.build(knobs), goal) == 0) {
                    best = knobs[static_cast<size_t>(goal.knob)];
                    found = true;
                    break;
                }
            }
        }
        knobs[static_cast<size_t>(goal.knob)] = best;
        std::snprintf(note, sizeof note, "track %d samples %d: knob %d %s %.3f", goal.track + 1, goal.samples, goal.knob,
                      found ? "=" : "NOT MET near", best);
        result.notes.push_back(note);
    }

    // Covers in track order: a cover's stretch depends on everything before it.
    std::vector<CoverGoal> covers = design.covers;
    std::sort(covers.begin(), covers.end(), [&](const CoverGoal& a, const CoverGoal& b) {
        return crossSectionRanges(design.level)[static_cast<size_t>(a.cover)].first <
               crossSectionRanges(design.level)[static_cast<size_t>(b.cover)].first;
    });
    for (int round = 0; round < 3; ++round) {
        bool changed = false;
        for (const CoverGoal& goal : covers) {
            CoverCheck check = coverCheck(design.level, goal.cover);
            if (coverMiss(firstSamples(builder.build(knobs)), check) == 0) continue;
            changed = true;
            size_t arc = static_cast<size_t>(goal.arcKnob), cross = static_cast<size_t>(goal.crossKnob);
            double arcBase = knobs[arc], crossBase = knobs[cross];
            double bestScore = std::numeric_limits<double>::max();
            double bestArc = arcBase, bestCross = crossBase;
            int bestMiss = std::numeric_limits<int>::max();
            constexpr int kCrossSteps = 24;
            for (int ci = -kCrossSteps; ci <= kCrossSteps; ++ci) {
                knobs[cross] = crossBase + goal.crossRange * ci / kCrossSteps;
                for (double a = -goal.arcRange; a <= goal.arcRange; a += 0.125) {
                    knobs[arc] = arcBase + a;
                    int miss = coverMiss(firstSamples(builder.build(knobs)), check);
                    double score = miss * 1e6 + std::fabs(a) / goal.arcRange + std::fabs(ci) / kCrossSteps;
                    if (score < bestScore) {
                        bestScore = score;
                        bestMiss = miss;
                        bestArc = knobs[arc];
                        bestCross = knobs[cross];
                    }
                }
            }
            knobs[arc] = bestArc;
            knobs[cross] = bestCross;
            std::snprintf(note, sizeof note, "cover %d: knobs %d = %.3f, %d = %.3f%s", goal.cover + 1, goal.arcKnob,
                          bestArc, goal.crossKnob, bestCross, bestMiss == 0 ? "" : " (NOT MET)");
            result.notes.push_back(note);
        }
        if (!changed) break;
    }

    result.met = true;
    levelcheck::LevelGeometry geometry = builder.build(knobs);
    CurvePointArray samples = firstSamples(geometry);
    for (const CoverGoal& goal : design.covers) {
        if (coverMiss(samples, coverCheck(design.level, goal.cover)) != 0) result.met = false;
    }
    for (const CountGoal& goal : design.counts) {
        if (countMiss(geometry, goal) != 0) result.met = false;
    }
    return result;
}

} // namespace levelauthor
