// The title's spiral: an ellipse that shrinks as it turns, sampled about every 2 px.
#include "track/TitleTrack.h"

#include <cmath>
#include <numbers>

namespace titletrack {
namespace {

constexpr double kCenterX = 540, kCenterY = 262;
constexpr double kRadiusX = 360, kRadiusY = 196;
constexpr double kTurns = 1.55;
// The radii end at 0.32 of their start, about 115 by 63 px.
constexpr double kShrink = 0.68; // of the radii, by the last turn's end
constexpr double kStartAngle = 0.25;
constexpr double kAngleStep = 0.0004;
constexpr float kSampleDistance = 2;

} // namespace

CurvePointArray build() {
    CurvePointArray points;
    engine::Vec2 last;
    for (double a = 0;; a += kAngleStep) {
        // Progress along the spiral from 0 to 1; the full sweep is about 9.74 radians.
        const double t = a / (kTurns * 2 * std::numbers::pi);
        if (t > 1)
            break;
        const double k = 1 - kShrink * t;
        // Subtracting the sweep makes the spiral run clockwise with y up.
        const engine::Vec2 p{static_cast<float>(kCenterX + kRadiusX * k * std::cos(kStartAngle - a)),
                             static_cast<float>(kCenterY + kRadiusY * k * std::sin(kStartAngle - a))};
        // One angle step moves the point by about 0.15 px at most, so samples lie only slightly
        // more than 2 px apart.
        if (points.empty() || p.distance(last) >= kSampleDistance) {
            CurvePoint point;
            point.position = p;
            // The first sample has no predecessor and keeps angle 0; later ones take the direction
            // from the sample before.
            if (!points.empty()) {
                const engine::Vec2 d = p - last;
                point.angle = static_cast<float>(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
            }
            points.push_back(point);
            // Moves only when a sample is kept, so the distance builds up over the skipped steps.
            last = p;
        }
    }
    return points;
}

} // namespace titletrack
