// Track sampling: a chain of quadratic segments joined at the midpoints of the control points.
#include "track/TrackBuilder.h"

#include <algorithm>

#include "track/Bezier.h"

using engine::Vec2;

namespace {

constexpr double kStepLength = 2.0;

Vec2 midpoint(Vec2 a, Vec2 b) {
    return Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

// Calls visit(bezier) for each segment, initialised.
template <typename Visit> void forEachSegment(std::span<const Vec2> c, int segments, Visit visit) {
    // A segment takes three control points, so n points hold n - 2 segments: 5 points allow at
    // most 3, and fewer than 3 give zero or a negative bound that skips the loop.
    int usable = std::min(segments, static_cast<int>(c.size()) - 2);
    Bezier bezier;
    for (int k = 0; k < usable; ++k) {
        // For k = 1 this is the midpoint of c[1] and c[2], exactly where segment 0 ended, so the
        // pieces join without a gap.
        Vec2 start = k == 0 ? c[0] : midpoint(c[k], c[k + 1]);
        bezier.init(start, c[k + 1], midpoint(c[k + 1], c[k + 2]), kStepLength);
        visit(bezier);
    }
}

} // namespace

const CurvePoint& curvePointAt(const CurvePointArray& track, int index) {
    // Static, so the reference returned for an out-of-range index stays valid after the call.
    static const CurvePoint noPoint;
    if (index < 0 || index >= static_cast<int>(track.size())) {
        return noPoint;
    }
    return track[static_cast<size_t>(index)];
}

void buildTrack(std::span<const Vec2> controlPoints, int segments, CurvePointArray& out) {
    out.clear();
    // Counting walks the same segments first, so the size matches the points pushed below.
    out.reserve(static_cast<size_t>(std::max(0, trackSampleCount(controlPoints, segments))));
    forEachSegment(controlPoints, segments, [&out](const Bezier& bezier) {
        // Stopping before bezier.step avoids a doubled point at each join.
        for (int i = 0; i < bezier.step; ++i) {
            CurvePoint point;
            double angle = 0;
            bezier.getAnchorPoint(i, point.position, angle);
            point.angle = static_cast<float>(angle);
            out.push_back(point);
        }
    });
}

int trackSampleCount(std::span<const Vec2> controlPoints, int segments) {
    int count = 0;
    forEachSegment(controlPoints, segments, [&count](const Bezier& bezier) { count += bezier.step; });
    return count;
}
