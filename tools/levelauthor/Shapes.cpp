// Waypoint generators of the shape vocabulary.
#include "tools/levelauthor/Shapes.h"

#include <algorithm>
#include <cmath>

namespace levelauthor {

// Builds runs of waypoints, each a position with a corner radius, which the level designs join
// with operator+ in the order the track is travelled. The arcs share one sampler: ellipseArc calls
// spiralArc, which calls driftSpiral, and polygonSpiral is a coarse spiralArc with its radii
// replaced. The transforms at the end take their run by value and return the changed copy, so the
// caller's run stays as it was.
Waypoints operator+(Waypoints a, const Waypoints& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Waypoints pt(double x, double y, double radius) {
    return {Waypoint{{x, y}, radius}};
}

Waypoints ellipseArc(P2 centre, double rx, double ry, double from, double to, double step) {
    return spiralArc(centre, rx, ry, 0, from, to, step);
}

Waypoints spiralArc(P2 centre, double rx, double ry, double shrinkPerTurn, double from, double to,
                    double step) {
    return driftSpiral(centre, {0, 0}, rx, ry, shrinkPerTurn, from, to, step);
}

Waypoints driftSpiral(P2 centre, P2 drift, double rx, double ry, double shrinkPerTurn, double from, double to,
                      double step) {
    // Rounding up keeps the spacing at or below step and still lands exactly on `to`: a sweep of
    // 585 at step 20 gives 30 pieces of 19.5 degrees, so 31 points.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / step)));
    Waypoints w;
    for (int i = 0; i <= pieces; ++i) {
        double angle = from + (to - from) * i / pieces;
        // The absolute value makes clockwise and anticlockwise sweeps shrink alike.
        double turns = std::fabs(angle - from) / 360.0;
        double shrink = shrinkPerTurn * turns;
        // The angle is the ellipse's parameter, not the direction seen from the centre: with radii
        // 460 and 238, 45 degrees lies about 27 degrees above the x axis.
        P2 p = centre + drift * turns +
               P2{(rx - shrink) * std::cos(angle * M_PI / 180), (ry - shrink) * std::sin(angle * M_PI / 180)};
        w.push_back({p, kRound});
    }
    return w;
}

Waypoints lobedSpiral(P2 centre, double rx, double ry, double shrinkPerTurn, int lobes, double amplitude,
                      double phase, double from, double to, double step) {
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / step)));
    Waypoints w;
    for (int i = 0; i <= pieces; ++i) {
        double angle = from + (to - from) * i / pieces;
        double shrink = shrinkPerTurn * std::fabs(angle - from) / 360.0;
        // The wave scales the radius already shrunk, so petals get shallower inward. With 5 lobes,
        // amplitude 0.15 and phase 200, the factor is 1.15 at 200 degrees and 0.85 at 236.
        double wave = 1 + amplitude * std::cos(lobes * (angle - phase) * M_PI / 180);
        P2 p = centre + P2{(rx - shrink) * wave * std::cos(angle * M_PI / 180),
                           (ry - shrink) * wave * std::sin(angle * M_PI / 180)};
        w.push_back({p, kRound});
    }
    return w;
}

Waypoints polygonSpiral(P2 centre, double rx, double ry, double shrinkPerTurn, int sides, double from,
                        double to, double radius) {
    // The corners divide the sweep evenly, so they sit exactly 360 / sides apart only when that
    // divides it: 4 sides over 400 degrees give 5 pieces of 80 degrees, not 90.
    Waypoints w = spiralArc(centre, rx, ry, shrinkPerTurn, from, to, 360.0 / sides);
    for (Waypoint& p : w)
        p.radius = radius;
    return w;
}

Waypoints rectSpiral(double left, double bottom, double right, double top, P2 start, double heading,
                     bool clockwise, double gap, int corners, double lastLeg, double radius) {
    Waypoints w{{start, radius}};
    P2 p = start;
    // The mask wraps whole turns and negative headings: -90 becomes 3, the same as 270.
    int dir = static_cast<int>(std::lround(heading / 90.0)) & 3; // 0 right, 1 up, 2 left, 3 down
    // One leg more than there are corners, so the result holds corners + 2 waypoints, the start
    // included.
    for (int c = 0; c <= corners; ++c) {
        bool last = c == corners;
        P2 next = p;
        switch (dir) {
        case 0:
            next.x = last ? p.x + lastLeg : right;
            break;
        case 1:
            next.y = last ? p.y + lastLeg : top;
            break;
        case 2:
            next.x = last ? p.x - lastLeg : left;
            break;
        case 3:
            next.y = last ? p.y - lastLeg : bottom;
            break;
        }
        w.push_back({next, radius});
        if (last)
            break;
        // The side just run is done: the next lap stays a gap inside it. Which bound moves
        // depends on the side it lies on.
        switch (dir) {
        case 0:
            // Heading right runs along the top when clockwise and along the bottom otherwise; the
            // other cases follow the same pattern.
            clockwise ? top -= gap : bottom += gap;
            break;
        case 1:
            clockwise ? left += gap : right -= gap;
            break;
        case 2:
            clockwise ? bottom += gap : top -= gap;
            break;
        case 3:
            clockwise ? right -= gap : left += gap;
            break;
        }
        p = next;
        // Adding 3 steps back one direction without going negative.
        dir = clockwise ? (dir + 3) & 3 : (dir + 1) & 3;
    }
    return w;
}

Waypoints rowsSerpentine(double left, double right, double firstY, double step, int rows, double startX,
                         double endX) {
    Waypoints w;
    // A joining leg is |step| long, so its two corners each take half of it and meet in the
    // middle.
    double radius = std::fabs(step) / 2;
    // The first row heads for the side farther from startX, which may lie outside the bounds: 20
    // with sides 90 and 1150 heads right. A tie heads left.
    bool towardRight = std::fabs(startX - left) < std::fabs(startX - right);
    w.push_back({{startX, firstY}, radius});
    for (int k = 0; k < rows; ++k) {
        double y = firstY + k * step;
        double x = towardRight ? right : left;
        // The last row stops at endX and adds no joining leg, so a positive row count yields 2 *
        // rows waypoints.
        if (k == rows - 1) {
            w.push_back({{endX, y}, radius});
            break;
        }
        w.push_back({{x, y}, radius});
        w.push_back({{x, y + step}, radius});
        towardRight = !towardRight;
    }
    return w;
}

Waypoints columnsSerpentine(double bottom, double top, double firstX, double step, int columns, double startY,
                            double endY) {
    Waypoints w;
    double radius = std::fabs(step) / 2;
    // As with rows, the start picks the direction: startY 606 between 255 and 606 runs down first.
    bool up = std::fabs(startY - bottom) < std::fabs(startY - top);
    w.push_back({{firstX, startY}, radius});
    for (int k = 0; k < columns; ++k) {
        double x = firstX + k * step;
        double y = up ? top : bottom;
        if (k == columns - 1) {
            w.push_back({{x, endY}, radius});
            break;
        }
        w.push_back({{x, y}, radius});
        w.push_back({{x + step, y}, radius});
        up = !up;
    }
    return w;
}

Waypoints zigzag(const std::vector<double>& xs, double a, double b, double radius) {
    Waypoints w;
    for (size_t i = 0; i < xs.size(); ++i) {
        w.push_back({{xs[i], i % 2 == 0 ? a : b}, radius});
    }
    return w;
}

Waypoints squareWave(P2 a, P2 b, int teeth, double height, double radius) {
    // Half a period. Each tooth spans 0.5 to 1.5 of these, leaving a quarter period flat at either
    // end; a and b themselves are not emitted.
    P2 along = (b - a) * (1.0 / (2 * teeth));
    P2 up = (b - a).unit().left() * height;
    Waypoints w;
    for (int t = 0; t < teeth; ++t) {
        P2 base = a + along * (2.0 * t);
        w.push_back({base + along * 0.5, radius});
        w.push_back({base + along * 0.5 + up, radius});
        w.push_back({base + along * 1.5 + up, radius});
        w.push_back({base + along * 1.5, radius});
    }
    return w;
}

Waypoints doubleSpiral(P2 centre, double outer, double core, double squash, double startAngle, double turns,
                       bool anticlockwise) {
    double sweep = 360 * turns * (anticlockwise ? 1 : -1);
    // Steps of at most 24 degrees: 1.25 turns give 19 pieces, so 20 points an arm. turns must be
    // non-zero, because f divides by pieces.
    int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / 24));
    Waypoints in;
    for (int i = 0; i <= pieces; ++i) {
        double f = static_cast<double>(i) / pieces;
        double angle = (startAngle + sweep * f) * M_PI / 180;
        double r = outer + (core - outer) * f;
        in.push_back({centre + P2{r * std::cos(angle), r * squash * std::sin(angle)}, kRound});
    }
    // The other arm is the first turned half a turn about the centre, run outward.
    Waypoints out;
    // Walking backwards starts this arm at the core, opposite the point where the first ended, so
    // the joining segment crosses the centre.
    for (auto it = in.rbegin(); it != in.rend(); ++it) {
        P2 d = it->p - centre;
        out.push_back({centre - d, kRound});
    }
    return in + out;
}

Waypoints shifted(Waypoints w, double dx, double dy) {
    for (Waypoint& p : w)
        p.p = p.p + P2{dx, dy};
    return w;
}

// Positive degrees turn from +x towards +y; radii are unchanged.
Waypoints turned(Waypoints w, P2 centre, double degrees) {
    double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    for (Waypoint& p : w) {
        P2 d = p.p - centre;
        p.p = centre + P2{c * d.x - s * d.y, s * d.x + c * d.y};
    }
    return w;
}

Waypoints mirroredX(Waypoints w, double axisX) {
    for (Waypoint& p : w)
        p.p.x = 2 * axisX - p.p.x;
    return w;
}

// Points on axisY stay put: with axis 350 and 10 degrees, y = 590 moves x by about +42 and y = 210
// by about -25.
Waypoints sheared(Waypoints w, double axisY, double degrees) {
    double t = std::tan(degrees * M_PI / 180);
    for (Waypoint& p : w)
        p.p.x += (p.p.y - axisY) * t;
    return w;
}

Waypoints mirroredY(Waypoints w, double axisY) {
    for (Waypoint& p : w)
        p.p.y = 2 * axisY - p.p.y;
    return w;
}

// Each radius travels with its point, so the corners keep their rounding when run the other way.
Waypoints reversed(Waypoints w) {
    std::reverse(w.begin(), w.end());
    return w;
}

} // namespace levelauthor
