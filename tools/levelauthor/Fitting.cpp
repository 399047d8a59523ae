// Building and fitting level designs.
#include "tools/levelauthor/Fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "track/Bezier.h"
#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelTable.h"
#include "track/TrackBuilder.h"

using engine::Vec2;

namespace levelauthor {

namespace {

// Turns a level design into control points and searches for knob values at which covers and sample
// counts come out exactly. LevelBuilder fixes the layout once, from the design's layout knobs, and
// build then places the points again for whatever knob values it is given. fitLevel settles the
// count goals first and the covers afterwards, measuring each trial by building the geometry
// afresh and sampling it. A last check of all goals decides FitResult::met, because tuning one
// goal can upset another.
int middleCount(const TrackDesign& track, int total) {
    return total - static_cast<int>(track.head.size()) - static_cast<int>(track.tail.size());
}

// A track of n segments takes n + 2 control points, so 5 segments give 7. The result 0 stands for
// no second track and also for a level without a row in the table.
int secondTotal(int level) {
    const LevelRow* row = levelRow(level);
    return row != nullptr && row->secondTrackSegments > 0 ? row->secondTrackSegments + 2 : 0;
}

// An empty layout makes buildTrack use the quoted points alone, either because there is no shape
// or because head and tail already fill the total.
Layout layoutFor(const TrackDesign& track, int total, const Knobs& knobs) {
    if (!track.shape || middleCount(track, total) <= 0)
        return {};
    return layoutControlPoints(Path(track.shape(knobs)), middleCount(track, total));
}

} // namespace

// Keeps a reference to the design, which must therefore outlive the builder. Without a table row
// the totals are 0 and both layouts stay empty.
LevelBuilder::LevelBuilder(const LevelDesign& design) : design_(design) {
    const LevelRow* row = levelRow(design.level);
    const Knobs& layoutKnobs = design.layoutKnobs.empty() ? design.knobs : design.layoutKnobs;
    firstLayout_ = layoutFor(design.first, row != nullptr ? row->controlPointCount : 0, layoutKnobs);
    secondLayout_ = layoutFor(design.second, secondTotal(design.level), layoutKnobs);
}

std::vector<Vec2> LevelBuilder::buildTrack(const TrackDesign& track, const Layout& layout,
                                           const Knobs& knobs) const {
    std::vector<Vec2> points = track.head;
    if (track.shape && !layout.empty()) {
        // The frozen layout addresses path pieces by index, so the shape has to return the same
        // number of waypoints for every knob setting; otherwise an index would mean another piece
        // or lie past the end.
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

// One cover index selects both the placement and the range, so a level's two lists have to run in
// parallel.
CoverCheck coverCheck(int level, int cover) {
    const CrossSectionCover& placement = crossSectionCovers(level)[static_cast<size_t>(cover)];
    const CoverPicture* picture = findCoverPicture(placement.picture);
    return {PlacedCover::of(*picture, placement.position, static_cast<float>(placement.rotation),
                            kCrossSectionCoverScale),
            crossSectionRanges(level)[static_cast<size_t>(cover)]};
}

Vec2 midpoint(Vec2 a, Vec2 b) {
    return Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

// The samples with indices lo … hi of the track through c (as many as exist), sampling only
// the segments that hold them.
std::vector<Vec2> sampleWindow(const std::vector<Vec2>& c, int lo, int hi) {
    std::vector<Vec2> window;
    int index = 0;
    Bezier bezier;
    for (int k = 0; k + 2 < static_cast<int>(c.size()) && index <= hi; ++k) {
        // Segments before lo are initialised too, because their step is needed to keep index
        // right. With 50 samples per segment, lo = 70 and hi = 120, the first segment adds
        // nothing, the second its samples 20 to 49 and the third 0 to 20, 51 in all.
        bezier.init(k == 0 ? c[0] : midpoint(c[k], c[k + 1]), c[k + 1], midpoint(c[k + 1], c[k + 2]), 2.0);
        for (int i = std::max(0, lo - index); i < bezier.step && index + i <= hi; ++i) {
            Vec2 point;
            double angle = 0;
            bezier.getAnchorPoint(i, point, angle);
            window.push_back(point);
        }
        index += bezier.step;
    }
    return window;
}

// Where the run of samples hidden by the cover actually lies: the run nearest the range's
// first index, within 300 samples of the range.
struct Run {
    int first = -1;
    int last = -1;
};

// Window entry i is sample lo + i of the track. For the range 500 to 540, lo is 200, so hidden
// entries 303 to 341 form the run 503 to 541, at distance 3. Only first indices are compared, the
// earlier run wins a tie, and -1 in both fields means that nothing in the window is hidden.
Run hiddenRun(const std::vector<Vec2>& c, const CoverCheck& check) {
    int lo = std::max(0, check.range.first - 300);
    std::vector<Vec2> window = sampleWindow(c, lo, check.range.last + 300);
    Run best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(window.size()); ++i) {
        if (!check.placed.contains(window[static_cast<size_t>(i)]))
            continue;
        int first = i;
        while (i + 1 < static_cast<int>(window.size()) &&
               check.placed.contains(window[static_cast<size_t>(i + 1)]))
            ++i;
        int distance = std::abs(lo + first - check.range.first);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {lo + first, lo + i};
        }
    }
    return best;
}

// A run shifted by a single sample is a miss, even if it hides the right number of samples.
bool matches(const Run& run, const CrossSectionRange& range) {
    return run.first == range.first && run.last == range.last;
}

// The first track's segment count follows from its points, two fewer than there are; the second
// track carries its own.
int countMiss(const levelcheck::LevelGeometry& geometry, const CountGoal& goal) {
    int samples = goal.track == 0
                      ? trackSampleCount(geometry.first, static_cast<int>(geometry.first.size()) - 2)
                      : trackSampleCount(geometry.second, geometry.secondSegments);
    return std::abs(samples - goal.samples);
}

// Tunes the goal's two knobs so that the cover hides exactly its range: for each value of
// the crossing knob, a secant search puts the run's first index on the range's first, then a
// fine scan around it looks for the exact run. The smallest change that works wins.
bool fitCoverOnce(const LevelDesign& design, const LevelBuilder& builder, const CoverGoal& goal, Knobs& knobs,
                  bool exhaustive) {
    CoverCheck check = coverCheck(design.level, goal.cover);
    // Captures knobs by reference, so each call measures the values most recently written there.
    auto run = [&]() { return hiddenRun(builder.build(knobs).first, check); };
    if (matches(run(), check.range))
        return true;
    size_t arc = static_cast<size_t>(goal.arcKnob), cross = static_cast<size_t>(goal.crossKnob);
    double arcBase = knobs[arc], crossBase = knobs[cross];
    double bestScore = std::numeric_limits<double>::max();
    double bestArc = arcBase, bestCross = crossBase;
    constexpr int kCrossSteps = 40;
    for (int step = 0; step <= 2 * kCrossSteps; ++step) {
        // Try crossing values from the base outward.
        int ci = (step + 1) / 2 * (step % 2 == 0 ? 1 : -1);
        // ci runs 0, -1, 1, -2, 2 and so on to 40 either way; with a crossRange of 20, one unit
        // turns the knob by 0.5.
        knobs[cross] = crossBase + goal.crossRange * ci / kCrossSteps;
        double crossCost = std::fabs(static_cast<double>(ci)) / kCrossSteps;
        // The crossing cost never falls from here on and the arc share cannot be negative, so no
        // later value can beat the best score.
        if (crossCost >= bestScore)
            break;
        // Secant on the first index.
        double a0 = arcBase - 2, a1 = arcBase + 2;
        knobs[arc] = a0;
        Run r0 = run();
        knobs[arc] = a1;
        Run r1 = run();
        // If the cover hides nothing at either starting point, the secant has no slope to work
        // with and this crossing value is given up.
        if (r0.first < 0 || r1.first < 0)
            continue;
        double a = arcBase;
        for (int iteration = 0; iteration < 8; ++iteration) {
            // Equal first indices would make the divisor below zero; the scan then starts from the
            // last a.
            if (r1.first == r0.first)
                break;
            // With a0 = 98 and a1 = 102 giving first indices 490 and 498, a target of 500 leads to
            // 102 + 2 * 4 / 8 = 103.
            a = a1 + (check.range.first - r1.first) * (a1 - a0) / (r1.first - r0.first);
            a = std::clamp(a, arcBase - goal.arcRange, arcBase + goal.arcRange);
            knobs[arc] = a;
            Run r = run();
            if (r.first < 0)
                break;
            a0 = a1;
            r0 = r1;
            a1 = a;
            r1 = r;
            if (r.first == check.range.first)
                break;
        }
        // The right first index does not settle the last one, so about 150 arc values within 3 of
        // the secant's result are tested for a match at both ends.
        for (double d = -3; d <= 3; d += 0.04) {
            knobs[arc] = a + d;
            if (std::fabs(knobs[arc] - arcBase) > goal.arcRange)
                continue;
            if (!matches(run(), check.range))
                continue;
            // Both terms are shares of their allowed range, which makes them comparable: ci = 10
            // and an arc change of 5 out of 20 score 0.25 + 0.25 = 0.5.
            double score = crossCost + std::fabs(knobs[arc] - arcBase) / goal.arcRange;
            if (score < bestScore) {
                bestScore = score;
                bestArc = knobs[arc];
                bestCross = knobs[cross];
            }
        }
    }
    // Real scores stay near 2 at most, so the untouched maximum marks that nothing was found.
    if (exhaustive && bestScore == std::numeric_limits<double>::max()) {
        // A weak arc knob defeats the secant: scan the whole square coarsely instead.
        for (int ci = -kCrossSteps; ci <= kCrossSteps; ci += 4) {
            knobs[cross] = crossBase + goal.crossRange * ci / kCrossSteps;
            for (double a = -goal.arcRange; a <= goal.arcRange; a += 0.1) {
                knobs[arc] = arcBase + a;
                if (!matches(run(), check.range))
                    continue;
                double score =
                    std::fabs(static_cast<double>(ci)) / kCrossSteps + std::fabs(a) / goal.arcRange;
                if (score < bestScore) {
                    bestScore = score;
                    bestArc = knobs[arc];
                    bestCross = knobs[cross];
                }
            }
        }
    }
    // Without a match these are still the starting values, so a failed fit leaves the knobs as
    // they were.
    knobs[arc] = bestArc;
    knobs[cross] = bestCross;
    return bestScore < std::numeric_limits<double>::max();
}

// Control points are whole pixels, so the hidden run moves in jumps as a knob turns; a third
// knob before the cover, stepped half a pixel at a time, shifts where those jumps fall.
bool fitCover(const LevelDesign& design, const LevelBuilder& builder, const CoverGoal& goal, Knobs& knobs) {
    if (fitCoverOnce(design, builder, goal, knobs, true))
        return true;
    if (goal.nudgeKnob < 0)
        return false;
    size_t nudge = static_cast<size_t>(goal.nudgeKnob);
    double base = knobs[nudge];
    for (int step = 1; step <= 12; ++step) {
        for (double sign : {1.0, -1.0}) {
            Knobs trial = knobs;
            // Offsets are taken from base, not from the previous trial: 0.5, -0.5, 1, -1 and so on
            // to 6 and -6. The copy keeps failed trials out of knobs.
            trial[nudge] = base + sign * step * 0.5;
            if (fitCoverOnce(design, builder, goal, trial, false)) {
                knobs = trial;
                return true;
            }
        }
    }
    return false;
}

} // namespace

FitResult fitLevel(const LevelDesign& design, const LevelBuilder& builder) {
    FitResult result;
    result.knobs = design.knobs;
    Knobs& knobs = result.knobs;
    char note[200];

    for (const CountGoal& goal : design.counts) {
        if (countMiss(builder.build(knobs), goal) == 0)
            continue;
        double base = knobs[static_cast<size_t>(goal.knob)];
        double best = base;
        bool found = false;
        // Searching outward from the base makes the first hit the smallest change, to within the
        // step of 0.02.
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
        // When nothing matched, best is still base, so the knob goes back to where it started.
        knobs[static_cast<size_t>(goal.knob)] = best;
        std::snprintf(note, sizeof note, "track %d samples %d: knob %d %s %.3f", goal.track + 1, goal.samples,
                      goal.knob, found ? "=" : "NOT MET near", best);
        result.notes.push_back(note);
    }

    // Covers in track order: a cover's stretch depends on everything before it; a later
    // cover's knobs can still disturb an earlier one a little, so go round again.
    std::vector<CoverGoal> covers = design.covers;
    // Sorts a copy by the first sample each cover must hide, so that the design keeps its own
    // order.
    std::sort(covers.begin(), covers.end(), [&](const CoverGoal& a, const CoverGoal& b) {
        return crossSectionRanges(design.level)[static_cast<size_t>(a.cover)].first <
               crossSectionRanges(design.level)[static_cast<size_t>(b.cover)].first;
    });
    // Ends early once a round finds all covers in place. A failed fit also counts as a change, so
    // a goal that stays out of reach uses all eight rounds and adds a note in each.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        for (const CoverGoal& goal : covers) {
            CoverCheck check = coverCheck(design.level, goal.cover);
            if (matches(hiddenRun(builder.build(knobs).first, check), check.range))
                continue;
            bool met = fitCover(design, builder, goal, knobs);
            changed = true;
            Run now = hiddenRun(builder.build(knobs).first, check);
            std::snprintf(note, sizeof note, "cover %d: knobs %d = %.3f, %d = %.3f: hides %d-%d%s",
                          goal.cover + 1, goal.arcKnob, knobs[static_cast<size_t>(goal.arcKnob)],
                          goal.crossKnob, knobs[static_cast<size_t>(goal.crossKnob)], now.first, now.last,
                          met ? "" : " (NOT MET)");
            result.notes.push_back(note);
        }
        if (!changed)
            break;
    }

    result.met = true;
    // Judges the final knobs afresh instead of relying on the results above: the cover rounds may
    // have moved a sample count that was already met.
    levelcheck::LevelGeometry geometry = builder.build(knobs);
    for (const CoverGoal& goal : design.covers) {
        CoverCheck check = coverCheck(design.level, goal.cover);
        if (!matches(hiddenRun(geometry.first, check), check.range))
            result.met = false;
    }
    for (const CountGoal& goal : design.counts) {
        if (countMiss(geometry, goal) != 0)
            result.met = false;
    }
    return result;
}

} // namespace levelauthor
