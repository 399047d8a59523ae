// Control-point layout and placement.
#include "tools/levelauthor/Placement.h"

#include <cmath>

#include "track/Bezier.h"

namespace levelauthor {

namespace {

// A bend of radius r weighs (1 + kBendBias / r) times its length.
constexpr double kBendBias = 55;

} // namespace

Layout layoutControlPoints(const Path& path, int count) {
    std::vector<double> weights = path.weightedLengths(kBendBias);
    double total = 0;
    for (double w : weights)
        total += w;
    Layout layout;
    size_t piece = 0;
    double before = 0; // weight of the pieces before `piece`
    for (int j = 0; j < count; ++j) {
        double target = total * j / (count - 1);
        while (piece + 1 < weights.size() && before + weights[piece] < target) {
            before += weights[piece];
            ++piece;
        }
        double fraction = weights[piece] > 0 ? (target - before) / weights[piece] : 0.0;
        layout.push_back({static_cast<int>(piece), std::fmin(1.0, std::fmax(0.0, fraction))});
    }
    return layout;
}

std::vector<engine::Vec2> placeControlPoints(const Path& path, const Layout& layout) {
    size_t n = layout.size();
    std::vector<P2> target(n), normal(n), c(n);
    for (size_t j = 0; j < n; ++j) {
        target[j] = path.pointAt(layout[j]);
        normal[j] = path.tangentAt(layout[j]).left();
        c[j] = target[j];
    }
    // The middle of the segment steered by c[j] lies at c[j] + (c[j-1] - 2 c[j] + c[j+1]) / 8;
    // solve for the c that puts it on the target, across the path only.
    for (int round = 0; round < 40; ++round) {
        std::vector<P2> next = c;
        for (size_t j = 1; j + 1 < n; ++j) {
            P2 bend = (c[j - 1] - c[j] * 2.0 + c[j + 1]) * 0.125;
            P2 miss = c[j] + bend - target[j];
            next[j] = c[j] - normal[j] * miss.dot(normal[j]);
        }
        c = next;
    }
    std::vector<engine::Vec2> points;
    for (const P2& p : c) {
        points.emplace_back(static_cast<float>(std::lround(p.x)), static_cast<float>(std::lround(p.y)));
    }
    // A straight segment (collinear ends and control point) is sampled uniformly in its curve
    // parameter: unless the control point sits halfway the samples bunch up, so nudge it off
    // the line by a pixel. The first segment starts at the first control point itself.
    for (size_t k = 0; k + 2 < points.size(); ++k) {
        engine::Vec2 start = k == 0 ? points[0] : (points[k] + points[k + 1]) * 0.5f;
        engine::Vec2 control = points[k + 1];
        engine::Vec2 end = (points[k + 1] + points[k + 2]) * 0.5f;
        engine::Vec2 offCentre = control - (start + end) * 0.5f;
        if (Bezier::isInALine(start, control, end) && offCentre.length() > 0.25f) {
            engine::Vec2 along = end - start;
            if (std::fabs(along.x) >= std::fabs(along.y))
                points[k + 1].y += 1;
            else
                points[k + 1].x += 1;
        }
    }
    return points;
}

} // namespace levelauthor
