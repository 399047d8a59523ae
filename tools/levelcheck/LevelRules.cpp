// Checking a level's tracks against the authoring constraints.
#include "tools/levelcheck/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <unordered_map>

#include "track/Bezier.h"
#include "track/IdleRoll.h"
#include "track/LevelCovers.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"
#include "track/TrackBuilder.h"

using engine::Vec2;

namespace levelcheck {

Zone buttonZone(int level) {
    // Traced: the centres lie at 720 - 50 = 670, the lower edge at 670 - 36 = 634, and 30 less for
    // the ball gives 604. With the ball radius included, testing the centre of a ball is enough.
    constexpr float kBottom = 604; // buttons centred 50 px below the top, 72 px tall, + a ball radius
    switch (buttonMenuPlacement(level)) {
    case ButtonMenuPlacement::TopRight:
        return {1004, kBottom, 1280, 720};
    case ButtonMenuPlacement::TopLeftPauseOnly:
        return {0, kBottom, 112, 720};
    case ButtonMenuPlacement::RightEdgePauseOnly:
        return {1134, kBottom, 1280, 720};
    }
    // Reached only by a value outside the three cases; such a zone has no area.
    return {0, 0, 0, 0};
}

// Layout 4 puts the column at the left edge, the others at the right. Tracks have to stay out of
// it once past the entrance allowance.
Zone panelZone(int level) {
    if (functionBallPanelLayout(level) == 4) {
        return {0, 15, 91, 645};
    }
    return {1184, 15, 1280, 645};
}

// Copies the table's points into a geometry, so the shipped levels go through the same checks as
// freshly authored ones. An unknown level gets 0 second segments, which sampleTracks takes as no
// second track.
LevelGeometry tableGeometry(int level) {
    LevelGeometry geometry;
    geometry.level = level;
    std::span<const Vec2> first = firstTrackPoints(level);
    std::span<const Vec2> second = secondTrackPoints(level);
    geometry.first.assign(first.begin(), first.end());
    geometry.second.assign(second.begin(), second.end());
    const LevelRow* row = levelRow(level);
    geometry.secondSegments = row != nullptr ? row->secondTrackSegments : 0;
    return geometry;
}

// How many control points at the head and tail of each track are quoted. The counts must agree
// with the designs: level 72 pins two head points and one tail point on its first track, hence 2
// and 1. Other levels have none, so none of their samples is exempt.
QuotedEnds quotedEnds(int level) {
    switch (level) {
    case 1:
        return {50, 0, 0, 0};
    case 7:
        return {3, 2, 3, 2};
    case 72:
        return {2, 1, 0, 0};
    default:
        return {};
    }
}

// The result has two entries whatever the level; the second stays empty unless secondSegments is
// positive, even if second points are present.
std::vector<CurvePointArray> sampleTracks(const LevelGeometry& geometry) {
    std::vector<CurvePointArray> tracks(2);
    buildTrack(geometry.first, tracks[0]);
    if (geometry.secondSegments > 0) {
        buildTrack(geometry.second, geometry.secondSegments, tracks[1]);
    }
    return tracks;
}

namespace {

// Neighbouring curve segments meet at these midpoints, which is what makes the track run on
// without a kink.
Vec2 midpoint(Vec2 a, Vec2 b) {
    return Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

// For each sample, whether the segment it belongs to is steered by a quoted control point.
std::vector<bool> quotedSamples(const std::vector<Vec2>& c, int segments, int head, int tail) {
    std::vector<bool> quoted;
    int n = static_cast<int>(c.size());
    // A segment takes three consecutive points, so n points give at most n - 2 segments. With
    // fewer than three points the loop does not run and the result is empty.
    int usable = std::min(segments, n - 2);
    Bezier bezier;
    for (int k = 0; k < usable; ++k) {
        // Segment k bends round point k + 1 and runs from midpoint to midpoint, except that the
        // first starts on the first point itself. The last ends halfway between the last two
        // points, so the track never reaches the final one.
        Vec2 start = k == 0 ? c[0] : midpoint(c[k], c[k + 1]);
        bezier.init(start, c[k + 1], midpoint(c[k + 1], c[k + 2]), 2.0);
        // Segment k depends on points k to k + 2, and one quoted point among them is enough. With
        // 10 points, head 2 and tail 1, segments 0, 1 and 7 are quoted.
        bool steered = k < head || k + 2 >= n - tail;
        // One flag per sample, in track order. The flags are read by sample index, so the segments
        // must be cut here just as buildTrack cuts them, or each flag after the first difference
        // would belong to the wrong sample.
        quoted.insert(quoted.end(), static_cast<size_t>(bezier.step), steered);
    }
    return quoted;
}

// Projects p on the line and clamps the foot to the segment. From (0, 0) to (10, 0), the point
// (13, 4) gives t = 1.3, clamped to 1, and a distance of 5. A segment of zero length gives the
// distance to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float lengthSquared = ab.lengthSquared();
    float t = lengthSquared > 0 ? std::clamp((p - a).dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return p.distance(a + ab * t);
}

bool isInteger(float v) {
    return std::floor(v) == v;
}

// Text beyond 255 characters is cut. The arguments go through C varargs, so strings must be passed
// as c_str().
std::string format(const char* pattern, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Collects violations of one check, turning those on quoted samples into one exemption.
class Tally {
  public:
    // Keeps a reference to the report, which must outlive the tally. Nothing reaches the report
    // until the tally is destroyed, so its scope decides when the message appears.
    Tally(LevelReport& report, std::string what) : report_(report), what_(std::move(what)) {}
    // Called once per failing sample or pair. Only the first unquoted one keeps its index and
    // detail, so a long bad stretch gives one message rather than hundreds.
    void add(bool quoted, int index, const std::string& detail) {
        if (quoted) {
            ++exempt_;
            return;
        }
        if (count_++ == 0) {
            firstDetail_ = detail;
            firstIndex_ = index;
        }
    }
    // Writes up to one violation and one exemption. A check can yield both when it fails on quoted
    // and on other samples; with no failure it writes nothing.
    ~Tally() {
        if (count_ > 0) {
            report_.violations.push_back(format("%s: %d samples, first at %d: %s", what_.c_str(), count_,
                                                firstIndex_, firstDetail_.c_str()));
        }
        if (exempt_ > 0) {
            report_.exemptions.push_back(format("%s: %d quoted samples", what_.c_str(), exempt_));
        }
    }

  private:
    LevelReport& report_;
    std::string what_;
    int count_ = 0, exempt_ = 0, firstIndex_ = 0;
    std::string firstDetail_;
};

// Borrows the control points and samples, which must stay alive and in place while the checks run.
// The two flag vectors are its own and are indexed by sample.
struct TrackView {
    const char* name;
    const std::vector<Vec2>* controls;
    const CurvePointArray* samples;
    std::vector<bool> quoted;
    std::vector<bool> covered;
};

// Fills the figures of one track and adds its violations to the report. Most failures do not stop
// it, so a single run lists them together; only a track without samples ends it early.
void checkTrack(int level, const TrackView& track, int expectedPoints, TrackFigures& figures,
                LevelReport& report) {
    const CurvePointArray& s = *track.samples;
    // Used below without a null test: checkLevel has already turned away levels without a row.
    const LevelRow* row = levelRow(level);
    figures.controlPoints = static_cast<int>(track.controls->size());
    figures.samples = static_cast<int>(s.size());
    std::string name = track.name;
    if (figures.controlPoints != expectedPoints) {
        report.violations.push_back(format("%s: %d control points, the table says %d", track.name,
                                           figures.controlPoints, expectedPoints));
    }
    for (Vec2 p : *track.controls) {
        if (!isInteger(p.x) || !isInteger(p.y)) {
            report.violations.push_back(
                format("%s: control point (%g, %g) is not whole", track.name, p.x, p.y));
            // One fractional point is enough to report; the rest would repeat the message.
            break;
        }
    }
    if (s.empty()) {
        report.violations.push_back(name + ": no samples");
        // Everything below needs a first and a last sample and divides by the sample count.
        return;
    }
    if (figures.samples < kMinSamples || figures.samples > kMaxSamples) {
        report.violations.push_back(
            format("%s: %d samples, outside %d … %d", track.name, figures.samples, kMinSamples, kMaxSamples));
    }
    figures.entrance = s.front().position;
    figures.cave = s.back().position;
    figures.entranceOnScreen = kScreen.contains(figures.entrance);
    if (!kCaveArea.contains(figures.cave)) {
        report.violations.push_back(
            format("%s: cave (%.0f, %.0f) not 60 px inside the screen and below the bar", track.name,
                   figures.cave.x, figures.cave.y));
    }

    // Clearance from the shooter, its second spot and its slide range.
    ShooterSecondPlace second = shooterSecondPlace(level);
    Vec2 home = row->shooterPosition;
    figures.shooterClearance = 1e9f;
    // On levels without a slide range this stays 0, and summary() then leaves the slide figure
    // out.
    figures.slideClearance = second.kind == ShooterMove::Slide ? 1e9f : 0.0f;
    {
        // No exemption here: add is passed false even for samples steered by quoted points. The
        // block ends the tallies' lives, so these violations come before those of the field
        // checks. Tallies are destroyed in reverse order, so the slide message precedes the
        // shooter message.
        Tally shooter(report, name + ": closer than 100 px to the shooter");
        Tally slide(report, name + ": closer than 90 px to the slide range");
        for (size_t i = 0; i < s.size(); ++i) {
            Vec2 p = s[i].position;
            float d = p.distance(home);
            // Here value is a real point, and the nearer of the two spots counts.
            if (second.kind == ShooterMove::SecondSpot) {
                d = std::min(d, p.distance(second.value));
            }
            figures.shooterClearance = std::min(figures.shooterClearance, d);
            if (d < kShooterClearance) {
                shooter.add(false, static_cast<int>(i), format("%.1f px", d));
            }
            if (second.kind == ShooterMove::Slide) {
                // For a slide, value holds the two end x positions, so both ends are put at the
                // shooter's own height.
                float ds = distanceToSegment(p, {second.value.x, home.y}, {second.value.y, home.y});
                figures.slideClearance = std::min(figures.slideClearance, ds);
                if (ds < kSlideClearance) {
                    slide.add(false, static_cast<int>(i), format("%.1f px", ds));
                }
            }
        }
    }

    // On screen, clear of the buttons and the panel, evenly spaced.
    {
        Tally offField(report, name + ": outside x 30…1250, y 30…640 after the entrance");
        Tally buttons(report, name + ": under the button corner");
        Tally panel(report, name + ": under the function-ball panel");
        Tally spacing(report, name + ": neighbours not 1.9 … 2.1 px apart");
        Zone buttonArea = buttonZone(level);
        Zone panelArea = panelZone(level);
        int onScreen = 0;
        figures.minSpacing = 1e9f;
        figures.maxSpacing = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            Vec2 p = s[i].position;
            bool quoted = track.quoted[i];
            int index = static_cast<int>(i);
            onScreen += kScreen.contains(p) ? 1 : 0;
            // The first samples are let off the area checks, because a track may come in from
            // outside the screen. Spacing and shooter clearance apply from the start.
            if (index >= kEntranceAllowance) {
                std::string where = format("(%.0f, %.0f)", p.x, p.y);
                if (!kPlayfield.contains(p))
                    offField.add(quoted, index, where);
                if (buttonArea.contains(p))
                    buttons.add(quoted, index, where);
                if (panelArea.contains(p))
                    panel.add(quoted, index, where);
            }
            if (i > 0) {
                float d = p.distance(s[i - 1].position);
                figures.minSpacing = std::min(figures.minSpacing, d);
                figures.maxSpacing = std::max(figures.maxSpacing, d);
                if (d < kMinNeighbourSpacing || d > kMaxNeighbourSpacing) {
                    // Exempt only if both neighbours are quoted; a bad step between a quoted and
                    // an ordinary sample counts as a violation.
                    spacing.add(quoted && track.quoted[i - 1], index, format("%.3f px", d));
                }
            }
        }
        figures.onScreenShare = static_cast<float>(onScreen) / static_cast<float>(s.size());
    }

    // The tightest turn near the cave: radius over windows of 10 samples in the last 400 px.
    figures.tightestTurnNearCave = 1e9f;
    constexpr int kWindow = 10;
    for (size_t i = s.size() > 200 ? s.size() - 200 : kWindow; i < s.size(); ++i) {
        // Angles are in degrees and may wrap. remainder brings the difference into -180 to 180, so
        // going from 359 to 1 counts as a turn of 2 and not of 358.
        double turn =
            std::fabs(std::remainder(s[i].angle - s[i - kWindow].angle, 360.0)) * 3.14159265 / 180.0;
        // Radius is arc length over turn. Ten samples at about 2 px are 20 px, so a quarter turn
        // (1.571) within the window gives about 12.7 px. Straight stretches are skipped to avoid
        // dividing by zero; if the whole end is straight, the 1e9 stays.
        if (turn > 1e-6) {
            figures.tightestTurnNearCave =
                std::min(figures.tightestTurnNearCave, static_cast<float>(2.0 * kWindow / turn));
        }
    }
}

// The smallest distance between samples of different passes (> 60 indices apart on one
// track, or on different tracks), leaving out covered samples; pairs closer than 58 px are
// violations unless both samples are quoted.
void checkPasses(const std::vector<TrackView>& tracks, LevelReport& report) {
    // The cell must not be smaller than kPassSpacing. At 64 against 58, a pair that is too close
    // lies in the same or in adjoining cells; a wider limit than the cell would let pairs slip
    // through.
    constexpr float kCell = 64;
    struct Entry {
        int track;
        int index;
    };
    std::unordered_map<long long, std::vector<Entry>> grid;
    // Packs both cell numbers into one key. The unsigned cast keeps a negative cy from spreading
    // its sign over the upper half, where cx is; cells left of or below the screen do occur, as
    // tracks start outside it.
    auto key = [](int cx, int cy) { return (static_cast<long long>(cx) << 32) ^ static_cast<unsigned>(cy); };
    for (int t = 0; t < static_cast<int>(tracks.size()); ++t) {
        const CurvePointArray& s = *tracks[t].samples;
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            // Covered samples never enter the grid, so a stretch inside a tunnel may run close to
            // or across another pass.
            if (tracks[t].covered[i])
                continue;
            Vec2 p = s[i].position;
            grid[key(static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell)))]
                .push_back({t, i});
        }
    }
    // Starts at the cell size because larger distances are not searched in full: a reported 64.0
    // means that no pair was found nearer than that.
    report.minPassSpacing = kCell;
    Tally close(report, "passes closer than 58 px");
    for (int t = 0; t < static_cast<int>(tracks.size()); ++t) {
        const CurvePointArray& s = *tracks[t].samples;
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            if (tracks[t].covered[i])
                continue;
            Vec2 p = s[i].position;
            int cx = static_cast<int>(std::floor(p.x / kCell));
            int cy = static_cast<int>(std::floor(p.y / kCell));
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    auto found = grid.find(key(cx + dx, cy + dy));
                    if (found == grid.end())
                        continue;
                    // Samples close to each other in index are near simply because they follow one
                    // another on the track: 60 steps are about 120 px. On different tracks the
                    // index gap does not apply.
                    for (const Entry& other : found->second) {
                        // Each pair once: the other sample later on the same track or on a later track.
                        if (other.track < t || (other.track == t && other.index <= i + kPassIndexGap))
                            continue;
                        float d = p.distance((*tracks[other.track].samples)[other.index].position);
                        report.minPassSpacing = std::min(report.minPassSpacing, d);
                        if (d < kPassSpacing) {
                            // Both ends must be quoted; an ordinary sample too close to a quoted
                            // one is still a violation, as it is the one that can be moved.
                            bool quoted = tracks[t].quoted[i] && tracks[other.track].quoted[other.index];
                            close.add(quoted, i,
                                      format("%s %d and %s %d, %.1f px", tracks[t].name, i,
                                             tracks[other.track].name, other.index, d));
                        }
                    }
                }
            }
        }
    }
}

// Tests both directions: each range must be hidden by its cover, and nothing outside the ranges
// may lie under one. It needs the covered flags, so checkLevel fills them first.
void checkCovers(int level, std::vector<TrackView>& tracks, LevelReport& report) {
    std::span<const CrossSectionRange> ranges = crossSectionRanges(level);
    std::span<const CrossSectionCover> covers = crossSectionCovers(level);
    // Ranges and covers belong together by position in their lists, so with unequal counts there
    // is nothing sensible to compare.
    if (ranges.size() != covers.size()) {
        report.violations.push_back(
            format("%zu cross-section ranges but %zu covers", ranges.size(), covers.size()));
        return;
    }
    std::vector<PlacedCover> placed;
    for (const CrossSectionCover& cover : covers) {
        const CoverPicture* picture = findCoverPicture(cover.picture);
        if (picture == nullptr) {
            report.violations.push_back(format("cover picture %s has no size", cover.picture));
            // Skipping the cover instead would shift the later ones against their ranges.
            return;
        }
        placed.push_back(PlacedCover::of(*picture, cover.position, static_cast<float>(cover.rotation),
                                         kCrossSectionCoverScale));
    }
    for (size_t c = 0; c < placed.size(); ++c) {
        CoverFigures figures;
        figures.expected = ranges[c];
        figures.ok = true;
        // The ranges are compared with the samples of the first track; the second takes part only
        // in the stray check below.
        const CurvePointArray& s = *tracks[0].samples;
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            Vec2 p = s[i].position;
            bool inside = placed[c].contains(p);
            if (inside) {
                // The figures give the first and last hidden sample, not a gapless run: a cover
                // over 100-120 and again over 300-310 is reported as 100-310.
                if (figures.firstHidden < 0)
                    figures.firstHidden = i;
                figures.lastHidden = i;
            }
            // Both ends of a range are included. Samples off the screen need no cover, as they
            // cannot be seen anyway.
            bool expected = i >= ranges[c].first && i <= ranges[c].last;
            if (expected && !inside && kScreen.contains(p)) {
                figures.ok = false;
            }
        }
        // The loop sees only samples that exist, so a range reaching past the end of the track has
        // to be caught separately.
        if (ranges[c].last >= static_cast<int>(s.size())) {
            figures.ok = false;
        }
        if (!figures.ok) {
            report.violations.push_back(format("cover %zu (%s) does not hide %d-%d: it hides %d-%d", c + 1,
                                               covers[c].picture, ranges[c].first, ranges[c].last,
                                               figures.firstHidden, figures.lastHidden));
        }
        report.covers.push_back(figures);
    }
    // Outside the ranges nothing lies under a cover, on either track.
    for (TrackView& track : tracks) {
        const CurvePointArray& s = *track.samples;
        Tally stray(report, std::string(track.name) + ": under a cover outside the cross sections");
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            // A sample inside any of the ranges is passed over, whichever cover lies on it.
            if (track.covered[i])
                continue;
            for (size_t c = 0; c < placed.size(); ++c) {
                if (placed[c].contains(s[i].position)) {
                    stray.add(false, i, format("cover %zu", c + 1));
                }
            }
        }
    }
}

} // namespace

// Samples the tracks once and lets all checks share them through the views. Each check appends to
// the report, so one call collects the faults of the whole level instead of stopping at the first.
LevelReport checkLevel(const LevelGeometry& geometry) {
    LevelReport report;
    report.level = geometry.level;
    const LevelRow* row = levelRow(geometry.level);
    if (row == nullptr) {
        report.violations.push_back("no such level");
        return report;
    }
    // Must outlive the views below, which point into it, and must not be resized while they are in
    // use.
    std::vector<CurvePointArray> samples = sampleTracks(geometry);
    QuotedEnds quoted = quotedEnds(geometry.level);
    std::span<const CrossSectionRange> ranges = crossSectionRanges(geometry.level);
    std::vector<TrackView> tracks;
    tracks.push_back({"track 1",
                      &geometry.first,
                      &samples[0],
                      quotedSamples(geometry.first, static_cast<int>(geometry.first.size()) - 2,
                                    quoted.firstHead, quoted.firstTail),
                      {}});
    // The table row decides, not the geometry: second points on a level whose row has no second
    // segments are reported and otherwise ignored.
    report.twoTracks = row->secondTrackSegments > 0;
    if (report.twoTracks) {
        tracks.push_back(
            {"track 2",
             &geometry.second,
             &samples[1],
             quotedSamples(geometry.second, geometry.secondSegments, quoted.secondHead, quoted.secondTail),
             {}});
    } else if (!geometry.second.empty()) {
        report.violations.push_back("a second track on a one-track level");
    }
    for (TrackView& track : tracks) {
        // Sized to the samples and filled before any check runs, since checkPasses and checkCovers
        // read these flags by sample index. Both tracks are marked from the same ranges.
        track.covered.resize(track.samples->size());
        for (size_t i = 0; i < track.covered.size(); ++i) {
            track.covered[i] = isUnderCrossSection(ranges, static_cast<int>(i));
        }
    }
    checkTrack(geometry.level, tracks[0], row->controlPointCount, report.first, report);
    // The table gives segments for the second track but points for the first; n segments need n +
    // 2 points.
    if (report.twoTracks) {
        checkTrack(geometry.level, tracks[1], row->secondTrackSegments + 2, report.second, report);
    }
    // Sample counts the table states outright.
    const std::map<int, std::pair<int, int>> stated{{1, {2443, 0}}, {72, {1063, 1464}}};
    const auto found = stated.find(geometry.level);
    if (found != stated.end()) {
        // A stated 0 for the second track means that no count is given: level 1 is held to 2443 on
        // its only track, level 72 to both 1063 and 1464.
        if (report.first.samples != found->second.first ||
            (found->second.second != 0 && report.second.samples != found->second.second)) {
            report.violations.push_back(format("samples %d/%d, the table states %d/%d", report.first.samples,
                                               report.second.samples, found->second.first,
                                               found->second.second));
        }
    }
    checkPasses(tracks, report);
    checkCovers(geometry.level, tracks, report);
    // A one-track level passes 0 as its second length.
    const int sizes[] = {report.first.samples, report.twoTracks ? report.second.samples : 0};
    report.idleSeconds = idleSecondsToCave(row->fastBallCount, row->ballsToFeed, sizes);
    if (report.idleSeconds < kMinIdleSeconds) {
        // With its sample counts and ball counts all stated, a level's idle time is given too.
        std::string idle = format("idle chain reaches the cave after %.1f s, under %.0f s",
                                  report.idleSeconds, kMinIdleSeconds);
        if (found != stated.end()) {
            report.exemptions.push_back(idle + ": the table states the sample counts");
        } else {
            report.violations.push_back(idle);
        }
    }
    return report;
}

// One line of figures per level, with exemptions and violations indented below it. On two-track
// levels the clearance, step and cave-turn figures show the worse of both tracks.
std::string LevelReport::summary() const {
    std::ostringstream line;
    const LevelRow* row = levelRow(level);
    int balls = row != nullptr ? row->ballsToFeed : 0;
    int samples = first.samples + (twoTracks ? second.samples : 0);
    line << format("L%-2d %s pts %d", level, ok() ? "ok  " : "FAIL", first.controlPoints);
    if (twoTracks)
        line << format("+%d", second.controlPoints);
    line << format(" samples %d", first.samples);
    if (twoTracks)
        line << format("+%d", second.samples);
    float clearance =
        twoTracks ? std::min(first.shooterClearance, second.shooterClearance) : first.shooterClearance;
    line << format(" shooter %.0f", clearance);
    if (first.slideClearance > 0) {
        line << format(" slide %.0f", twoTracks ? std::min(first.slideClearance, second.slideClearance)
                                                : first.slideClearance);
    }
    line << format(" pass %.1f", minPassSpacing);
    line << format(" step %.2f-%.2f",
                   twoTracks ? std::min(first.minSpacing, second.minSpacing) : first.minSpacing,
                   twoTracks ? std::max(first.maxSpacing, second.maxSpacing) : first.maxSpacing);
    // Weighted by sample count, not a plain mean: 1000 samples at 0.9 and 500 at 0.6 give 1200 of
    // 1500, or 80%.
    line << format(" screen %.0f%%", 100.0f * (twoTracks ? (first.onScreenShare * first.samples +
                                                            second.onScreenShare * second.samples) /
                                                               samples
                                                         : first.onScreenShare));
    line << format(" per-ball %.1f", balls > 0 ? static_cast<float>(samples) / balls : 0.0f);
    line << format(" idle %.1fs", idleSeconds);
    line << format(" cave-turn %.0f", twoTracks
                                          ? std::min(first.tightestTurnNearCave, second.tightestTurnNearCave)
                                          : first.tightestTurnNearCave);
    if (first.entranceOnScreen || second.entranceOnScreen) {
        line << " entrance under begin cover";
    }
    for (const CoverFigures& cover : covers) {
        line << format(" cover %d-%d:%d-%d", cover.expected.first, cover.expected.last, cover.firstHidden,
                       cover.lastHidden);
    }
    for (const std::string& exemption : exemptions) {
        line << "\n    exempt: " << exemption;
    }
    for (const std::string& violation : violations) {
        line << "\n    " << violation;
    }
    return line.str();
}

// Expects one value per level, in order from level 1, as level numbers come from the position.
// Only complete themes get a curve; values left over at the end are ignored.
std::vector<IdleCurve> idleCurves(std::span<const float> idleSeconds) {
    std::vector<IdleCurve> curves;
    for (size_t first = 0; first + kLevelsPerTheme <= idleSeconds.size(); first += kLevelsPerTheme) {
        IdleCurve curve;
        curve.theme = themeOfLevel(static_cast<int>(first) + 1);
        float lowest = idleSeconds[first];
        for (size_t i = first; i < first + kLevelsPerTheme; ++i) {
            const float seconds = idleSeconds[i];
            curve.seconds.push_back(seconds);
            const int level = static_cast<int>(i) + 1;
            // A rise is measured from the lowest level so far, so slow creeping adds up: after 60,
            // 50, 55 a value of 58 counts as 8 above the 50, not 3 above its neighbour.
            if (seconds > lowest + kMaxIdleRise) {
                curve.breaks.push_back(format("L%d idles %.1f s, %.1f s above the theme's %.1f s before it",
                                              level, seconds, seconds - lowest, lowest));
            }
            // A drop is measured from the level just before. The first level of a theme is not
            // compared, so each theme may start afresh at any height.
            if (i > first && idleSeconds[i - 1] - seconds > kMaxIdleDrop) {
                curve.breaks.push_back(format("L%d idles %.1f s, %.1f s below L%d", level, seconds,
                                              idleSeconds[i - 1] - seconds, level - 1));
            }
            lowest = std::min(lowest, seconds);
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

std::string IdleCurve::summary() const {
    std::ostringstream line;
    line << format("theme %d idle s:", theme);
    for (float s : seconds) {
        line << format(" %.1f", s);
    }
    line << (smooth() ? "  smooth" : format("  %zu break(s)", breaks.size()));
    for (const std::string& step : breaks) {
        line << "\n    " << step;
    }
    return line.str();
}

} // namespace levelcheck
