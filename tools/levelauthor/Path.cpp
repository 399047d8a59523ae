// Waypoint paths with filleted corners.
#include "tools/levelauthor/Path.h"

#include <algorithm>

namespace levelauthor {

// Turns waypoints into a chain of alternating lines and arcs and answers questions about position,
// direction and length along it. The constructor first settles how much of each edge the fillets
// use up, then cuts the pieces and sums their lengths into starts_. For n waypoints (two or more)
// there are n - 1 lines and n - 2 arcs, and pieces of no length are kept, so a Location still
// names the same piece after the waypoints have moved. locate and arcAt convert between arc length
// and Location; pointAt and tangentAt evaluate one.
Path::Path(const std::vector<Waypoint>& w) {
    size_t n = w.size();
    // Tangent lengths of the fillets. Fixed radii come first (shrunk together where two share
    // an edge that is too short, and to half an edge next to a round corner); round corners
    // then take what their edges have left.
    std::vector<double> tangent(n, 0.0), turn(n, 0.0);
    std::vector<bool> isRound(n, false);
    for (size_t i = 1; i + 1 < n; ++i) {
        P2 in = (w[i].p - w[i - 1].p).unit();
        P2 out = (w[i + 1].p - w[i].p).unit();
        // The signed angle from the incoming to the outgoing direction, positive when the path
        // turns towards left().
        turn[i] = std::atan2(in.cross(out), in.dot(out));
        if (std::fabs(turn[i]) < 1e-9 || w[i].radius <= 0)
            continue;
        isRound[i] = w[i].radius >= kRound;
        // The distance from the corner to where the fillet touches its edges: radius 40 at a right
        // angle takes 40 * tan(45°) = 40 from each.
        if (!isRound[i])
            tangent[i] = w[i].radius * std::tan(std::fabs(turn[i]) / 2);
    }
    auto edge = [&](size_t i) { return (w[i + 1].p - w[i].p).length(); };
    for (size_t i = 0; i + 1 < n; ++i) {
        if (isRound[i] || isRound[i + 1]) {
            if (!isRound[i])
                tangent[i] = std::min(tangent[i], edge(i) / 2);
            if (!isRound[i + 1])
                tangent[i + 1] = std::min(tangent[i + 1], edge(i) / 2);
            continue;
        }
        // Two tangents of 60 on an edge of 100 are both scaled by 100 / 120 to 50. Tangents only
        // ever shrink in this loop, so edges handled earlier still fit.
        double want = tangent[i] + tangent[i + 1];
        if (want > edge(i)) {
            double scale = edge(i) / want;
            tangent[i] *= scale;
            tangent[i + 1] *= scale;
        }
    }
    // Two round corners sharing an edge get half each; next to a fixed corner the round one may
    // take all that is left.
    auto room = [&](size_t edgeIndex, size_t otherEnd) {
        return isRound[otherEnd] ? edge(edgeIndex) / 2 : edge(edgeIndex) - tangent[otherEnd];
    };
    for (size_t i = 1; i + 1 < n; ++i) {
        if (isRound[i])
            tangent[i] = std::max(0.0, std::min(room(i - 1, i - 1), room(i, i + 1)));
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        P2 d = (w[i + 1].p - w[i].p).unit();
        Piece line;
        line.a = w[i].p + d * tangent[i];
        line.b = w[i + 1].p - d * tangent[i + 1];
        line.length = std::max(0.0, (line.b - line.a).dot(d));
        pieces_.push_back(line);
        if (i + 2 < n) {
            Piece arc;
            arc.arc = true;
            // Works back from the tangent length, since it may have been shortened: a tangent of
            // 50 at a right angle gives radius 50. A sharp corner gets radius 0 and so an arc of
            // no length.
            double radius =
                std::fabs(turn[i + 1]) > 1e-9 ? tangent[i + 1] / std::tan(std::fabs(turn[i + 1]) / 2) : 0.0;
            P2 side = turn[i + 1] > 0 ? d.left() : d.left() * -1.0;
            arc.radius = radius;
            arc.centre = line.b + side * radius;
            P2 spoke = line.b - arc.centre;
            arc.start = std::atan2(spoke.y, spoke.x);
            arc.sweep = turn[i + 1];
            arc.length = radius * std::fabs(turn[i + 1]);
            arc.a = line.b;
            pieces_.push_back(arc);
        }
    }
    double s = 0;
    for (const Piece& piece : pieces_) {
        starts_.push_back(s);
        s += piece.length;
    }
    total_ = s;
}

P2 Path::pointAt(Location where) const {
    const Piece& piece = pieces_[static_cast<size_t>(where.piece)];
    if (!piece.arc)
        return piece.a + (piece.b - piece.a) * where.fraction;
    // A sharp corner has no circle to follow, so the corner point itself is returned.
    if (piece.radius <= 0)
        return piece.a;
    double angle = piece.start + piece.sweep * where.fraction;
    return piece.centre + P2{std::cos(angle), std::sin(angle)} * piece.radius;
}

P2 Path::tangentAt(Location where) const {
    const Piece& piece = pieces_[static_cast<size_t>(where.piece)];
    if (!piece.arc) {
        if (piece.length > 0)
            return (piece.b - piece.a).unit();
        // A line of no length: take the direction of the nearest piece that has one.
        for (int k = where.piece + 1; k < pieceCount(); ++k) {
            if (pieces_[static_cast<size_t>(k)].length > 0)
                return tangentAt({k, 0});
        }
        // No later piece has a length, so the direction at the end of the nearest earlier one is
        // used.
        for (int k = where.piece - 1; k >= 0; --k) {
            if (pieces_[static_cast<size_t>(k)].length > 0)
                return tangentAt({k, 1});
        }
        return {1, 0};
    }
    // The tangent is the spoke from the centre turned by a quarter, to the side that matches the
    // sense of the sweep.
    double angle = piece.start + piece.sweep * where.fraction;
    P2 spoke{std::cos(angle), std::sin(angle)};
    return piece.sweep > 0 ? spoke.left() : spoke.left() * -1.0;
}

// Searches from the end, so a length exactly on a boundary belongs to the later piece, at fraction
// 0. Pieces of no length are passed over, lengths beyond the end clamp to the end, and negative
// ones give the start.
Path::Location Path::locate(double arcLength) const {
    for (int k = pieceCount() - 1; k >= 0; --k) {
        const Piece& piece = pieces_[static_cast<size_t>(k)];
        if (arcLength >= starts_[static_cast<size_t>(k)] && piece.length > 0) {
            double fraction = (arcLength - starts_[static_cast<size_t>(k)]) / piece.length;
            return {k, std::clamp(fraction, 0.0, 1.0)};
        }
    }
    return {0, 0};
}

double Path::arcAt(Location where) const {
    return starts_[static_cast<size_t>(where.piece)] +
           pieces_[static_cast<size_t>(where.piece)].length * where.fraction;
}

std::vector<double> Path::weightedLengths(double bias) const {
    std::vector<double> weights;
    for (const Piece& piece : pieces_) {
        // With a bias of 55, an arc of radius 55 counts double and one of radius 110 one and a
        // half times; lines and sharp corners keep their plain length.
        double factor = piece.arc && piece.radius > 0 ? 1.0 + bias / piece.radius : 1.0;
        weights.push_back(piece.length * factor);
    }
    return weights;
}

} // namespace levelauthor
