// A designed track centre line: waypoints joined by straight lines, each inner corner rounded
// by a circular fillet. Lengths, points and directions along it, in double precision.
#pragma once

#include <cmath>
#include <vector>

namespace levelauthor {

struct P2 {
    double x = 0, y = 0;
    P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
    P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
    P2 operator*(double s) const { return {x * s, y * s}; }
    double dot(P2 o) const { return x * o.x + y * o.y; }
    double cross(P2 o) const { return x * o.y - y * o.x; }
    double length() const { return std::hypot(x, y); }
    P2 unit() const {
        double l = length();
        return l > 0 ? P2{x / l, y / l} : P2{};
    }
    P2 left() const { return {-y, x}; }
    static P2 polar(double degrees, double radius = 1) {
        double r = degrees * M_PI / 180.0;
        return {radius * std::cos(r), radius * std::sin(r)};
    }
};

// radius: the fillet at this corner; kRound makes it as large as the neighbouring edges allow.
struct Waypoint {
    P2 p;
    double radius = 0;
};
constexpr double kRound = 1e9;

class Path {
  public:
    // A place on the path as piece and fraction of that piece, so that it can be found again
    // after the geometry has moved a little.
    struct Location {
        int piece = 0;
        double fraction = 0;
    };

    explicit Path(const std::vector<Waypoint>& waypoints);

    double length() const { return total_; }
    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    P2 pointAt(Location where) const;
    P2 tangentAt(Location where) const;
    Location locate(double arcLength) const;
    // Arc position of a location.
    double arcAt(Location where) const;
    // Curvature weight: every piece's length multiplied by (1 + bias / radius).
    std::vector<double> weightedLengths(double bias) const;

  private:
    struct Piece {
        bool arc = false;
        P2 a, b; // line: a → b
        P2 centre;
        double radius = 0, start = 0, sweep = 0; // arc angles in radians, sweep signed
        double length = 0;
    };
    std::vector<Piece> pieces_;
    std::vector<double> starts_;
    double total_ = 0;
};

} // namespace levelauthor
