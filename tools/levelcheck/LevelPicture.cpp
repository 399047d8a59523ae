// Cairo drawing of a level's layout.
#include "tools/levelcheck/LevelPicture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>

#include "track/CrossSections.h"
#include "track/LevelCovers.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"

using engine::Vec2;

namespace levelcheck {

namespace {

// One pixel stands for one design unit, so positions need only the flip against kHeight and no
// scaling.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Design coordinates are y up; the picture is y down.
void moveTo(cairo_t* cr, Vec2 p) {
    cairo_move_to(cr, p.x, kHeight - p.y);
}
void lineTo(cairo_t* cr, Vec2 p) {
    cairo_line_to(cr, p.x, kHeight - p.y);
}

// Cairo wants the top left corner, which is maxY in y-up terms: the zone {240, 650, 1040, 720}
// becomes an 800 × 70 rectangle at (240, 0).
void fillZone(cairo_t* cr, const Zone& zone, double r, double g, double b, double a) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_rectangle(cr, zone.minX, kHeight - zone.maxY, zone.maxX - zone.minX, zone.maxY - zone.minY);
    cairo_fill(cr);
}

void circle(cairo_t* cr, Vec2 centre, double radius) {
    // cairo_show_text leaves a current point behind, and cairo_arc would draw a line from there to
    // the start of the circle. A new sub-path drops that point, which matters for the index marks,
    // drawn in turn with their labels.
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, kHeight - centre.y, radius, 0, 2 * M_PI);
}

void text(cairo_t* cr, Vec2 at, const char* what, double size) {
    cairo_set_font_size(cr, size);
    moveTo(cr, at);
    cairo_show_text(cr, what);
}

// Only lays the path; the caller fills or strokes it. The corners must come in order round the
// outline, or the sides would cross.
void polygon(cairo_t* cr, const std::array<Vec2, 4>& corners) {
    moveTo(cr, corners[0]);
    for (int i = 1; i < 4; ++i)
        lineTo(cr, corners[i]);
    cairo_close_path(cr);
}

void drawTrack(cairo_t* cr, const CurvePointArray& track, std::span<const CrossSectionRange> ranges,
               double hue) {
    // A one-track level passes an empty second track, and the code below reads the first and last
    // sample.
    if (track.empty())
        return;
    // The band the balls fill.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Slightly narrower than the 58 px allowed between passes, so two passes right at that limit
    // still show a gap of 2 px.
    cairo_set_line_width(cr, 56);
    // Hue 0 gives a bluish band and hue 1 a reddish one. The whole band is one stroke, so its
    // translucent colour does not build up where the track crosses itself.
    cairo_set_source_rgba(cr, 0.55 + 0.3 * hue, 0.50, 0.85 - 0.3 * hue, 0.35);
    moveTo(cr, track[0].position);
    for (const CurvePoint& p : track)
        lineTo(cr, p.position);
    cairo_stroke(cr);
    // The centre line, dark where the track runs under a cover.
    cairo_set_line_width(cr, 2.5);
    // Each step is its own stroke because a path has a single colour; a step takes the state of
    // its later sample.
    for (size_t i = 1; i < track.size(); ++i) {
        bool covered = isUnderCrossSection(ranges, static_cast<int>(i));
        if (covered)
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        else
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.90);
        moveTo(cr, track[i - 1].position);
        lineTo(cr, track[i].position);
        cairo_stroke(cr);
    }
    // Index marks every 250 samples, entrance and cave.
    cairo_set_source_rgb(cr, 1, 1, 0.4);
    for (size_t i = 250; i < track.size(); i += 250) {
        circle(cr, track[i].position, 4);
        cairo_fill(cr);
        char label[24];
        std::snprintf(label, sizeof label, "%zu", i);
        text(cr, track[i].position + Vec2(6, 6), label, 13);
    }
    cairo_set_source_rgb(cr, 0.2, 0.9, 0.3);
    circle(cr, track.front().position, 9);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    circle(cr, track.back().position, 30);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.3, 0.2);
    cairo_set_line_width(cr, 3);
    circle(cr, track.back().position, 30);
    cairo_stroke(cr);
}

// The dashed ring has the radius that checkTrack tests, so a centre line that enters it is a
// clearance violation.
void drawShooter(cairo_t* cr, Vec2 at, bool home) {
    cairo_set_source_rgb(cr, home ? 0.3 : 0.6, 0.6, 1.0);
    circle(cr, at, 28);
    cairo_fill(cr);
    double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.5);
    circle(cr, at, kShooterClearance);
    cairo_stroke(cr);
    // The dash pattern stays with the context, so without this reset later outlines would come out
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace

// Draws from back to front: background, zones, tracks, covers, shooter, caption. An unknown level
// returns before any Cairo object exists, so there is nothing to release on that path.
bool drawLevelPicture(const LevelGeometry& geometry, const std::string& file) {
    int level = geometry.level;
    const LevelRow* row = levelRow(level);
    if (row == nullptr)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);

    // Runs from 0 for theme 1 to 1 for theme 6, shifting the background slightly from theme to
    // theme.
    double tint = (themeOfLevel(level) - 1) / 5.0;
    cairo_set_source_rgb(cr, 0.16 + 0.08 * tint, 0.20, 0.24 - 0.06 * tint);
    cairo_paint(cr);
    // Playfield limits, the head-up bar, the button corner and the panel column.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kPlayfield.minX, kHeight - kPlayfield.maxY, kPlayfield.maxX - kPlayfield.minX,
                    kPlayfield.maxY - kPlayfield.minY);
    cairo_stroke(cr);
    fillZone(cr, {240, 650, 1040, 720}, 0.6, 0.6, 0.6, 0.25);
    fillZone(cr, buttonZone(level), 1.0, 0.3, 0.3, 0.35);
    fillZone(cr, panelZone(level), 1.0, 0.6, 0.1, 0.30);

    // sampleTracks returns two entries even for a one-track level, so tracks[1] can be read below.
    std::vector<CurvePointArray> tracks = sampleTracks(geometry);
    std::span<const CrossSectionRange> ranges = crossSectionRanges(level);
    drawTrack(cr, tracks[0], ranges, 0.0);
    drawTrack(cr, tracks[1], ranges, 1.0);

    // Covers as outlines at their real placement.
    cairo_set_line_width(cr, 2.5);
    for (const CrossSectionCover& cover : crossSectionCovers(level)) {
        const CoverPicture* picture = findCoverPicture(cover.picture);
        // A cover without a known picture is merely left out here; checkCovers reports it as a
        // violation.
        if (picture == nullptr)
            continue;
        // Same placement and scale as in checkCovers, so the outline shows the very area the
        // samples are tested against.
        PlacedCover placed = PlacedCover::of(*picture, cover.position, static_cast<float>(cover.rotation),
                                             kCrossSectionCoverScale);
        cairo_set_source_rgba(cr, 0.95, 0.75, 0.2, 0.35);
        polygon(cr, placed.corners());
        // Keeps the path, which the stroke below needs for the outline.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.95, 0.75, 0.2);
        cairo_stroke(cr);
    }
    for (const CurvePointArray& track : tracks) {
        if (track.empty())
            continue;
        BeginCover begin = beginCover(level, track.front());
        const CoverPicture* picture = findCoverPicture(begin.picture);
        if (picture == nullptr)
            continue;
        PlacedCover placed =
            PlacedCover::of(*picture, begin.position, static_cast<float>(begin.rotation), kBeginCoverScale);
        cairo_set_source_rgb(cr, 0.4, 1.0, 0.5);
        polygon(cr, placed.corners());
        cairo_stroke(cr);
    }

    // The shooter, its second spot or its slide range.
    ShooterSecondPlace second = shooterSecondPlace(level);
    if (second.kind == ShooterMove::Slide) {
        // For a slide, value is not a point: its x and y are the two ends of the range along the x
        // axis, both at the shooter's height.
        Vec2 a(second.value.x, row->shooterPosition.y);
        Vec2 b(second.value.y, row->shooterPosition.y);
        cairo_set_source_rgb(cr, 0.6, 0.6, 1.0);
        cairo_set_line_width(cr, 6);
        moveTo(cr, a);
        lineTo(cr, b);
        cairo_stroke(cr);
        double dash[] = {6, 6};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_new_sub_path(cr);
        // With y down, this arc is the right half circle round b and the next the left half round
        // a. Cairo joins them with a straight line and the closing adds the other, which outlines
        // all points within kSlideClearance of the rail, provided a lies left of b.
        cairo_arc(cr, b.x, kHeight - b.y, kSlideClearance, -M_PI / 2, M_PI / 2);
        cairo_arc(cr, a.x, kHeight - a.y, kSlideClearance, M_PI / 2, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else if (second.kind == ShooterMove::SecondSpot) {
        drawShooter(cr, second.value, false);
    }
    // Drawn last, so that the home position lies on top of the rail or the second spot.
    drawShooter(cr, row->shooterPosition, true);

    LevelReport report = checkLevel(geometry);
    char caption[160];
    // The temporary string from to_string lives until the call ends, so its c_str() holds long
    // enough. snprintf cuts a caption that does not fit.
    std::snprintf(caption, sizeof caption, "Level %d  %s  samples %d%s%s  balls %d", level,
                  report.ok() ? "ok" : "FAIL", report.first.samples, report.twoTracks ? " + " : "",
                  report.twoTracks ? std::to_string(report.second.samples).c_str() : "", row->ballsToFeed);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text(cr, {300, 690}, caption, 22);

    cairo_destroy(cr);
    // The surface outlives the context and must be destroyed only after the write. If creating it
    // failed, Cairo hands that error on here and the function returns false.
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    // Drop Cairo's and fontconfig's caches, so that a tool drawing a picture leaves nothing
    // behind for the leak checker.
    cairo_debug_reset_static_data();
    // Has to follow Cairo's reset, as Cairo's cached fonts hold fontconfig objects, and both have
    // to follow the release of the context and the surface.
    FcFini();
    return status == CAIRO_STATUS_SUCCESS;
}

} // namespace levelcheck
