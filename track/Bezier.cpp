// Quadratic Bezier arc length, inversion and sampling.
#include "track/Bezier.h"

#include <cmath>

using engine::Vec2;

// Caches everything the other methods read, so it must run before them. The curve is treated as
// a·t² + b·t + p0, with a and b held in ax, ay, bx and by.
void Bezier::init(Vec2 a, Vec2 b, Vec2 c, double stepLength) {
    p0 = a;
    p1 = b;
    p2 = c;
    // The coefficients are formed in single precision from the float points, then widened.
    float fax = p0.x - 2.0f * p1.x + p2.x;
    float fay = p0.y - 2.0f * p1.y + p2.y;
    float fbx = 2.0f * p1.x - 2.0f * p0.x;
    float fby = 2.0f * p1.y - 2.0f * p0.y;
    ax = fax;
    ay = fay;
    bx = fbx;
    by = fby;
    // The derivative is 2a·t + b, so the squared speed is A·t² + B·t + C, which s() and
    // getLength() evaluate.
    A = 4.0 * (ax * ax + ay * ay);
    B = 4.0 * (ax * bx + ay * by);
    C = bx * bx + by * by;
    // Must be set before getLength(1.0) below, which picks its formula by this flag. On a line the
    // logarithm and denominator may be unusable, but getLength then returns without reading them.
    collinear = isInALine(p0, p1, p2);
    float dx = p2.x - p0.x;
    float dy = p2.y - p0.y;
    float squared = dx * dx + dy * dy;
    straightLength = std::sqrt(static_cast<double>(squared));
    rootA = std::sqrt(A);
    rootC = std::sqrt(C);
    discriminant = B * B - 4.0 * A * C;
    logAtStart = std::log(B + 2.0 * rootA * rootC);
    denominator = 8.0 * std::pow(A, 1.5);
    curveLength = getLength(1.0);
    // Rounds to the nearest whole number of steps, an exact half going down: with stepLength 2, a
    // length of 101 gives 50 and 101.5 gives 51.
    step = static_cast<int>(std::floor(curveLength / stepLength));
    if (curveLength - step * stepLength > stepLength / 2.0) {
        ++step;
    }
}

// The sum is twice the signed area of the triangle abc. Coinciding points count as a line too.
bool Bezier::isInALine(Vec2 a, Vec2 b, Vec2 c) {
    float v = a.x * b.y + b.x * c.y + c.x * a.y - a.y * b.x - b.y * c.x - c.y * a.x;
    return v == 0.0f;
}

double Bezier::s(double t) const {
    return std::sqrt(A * t * t + B * t + C);
}

double Bezier::getLength(double t) const {
    if (t == 0.0) {
        return 0.0;
    }
    if (collinear) {
        return t * straightLength;
    }
    double T = std::sqrt(A * t * t + B * t + C);
    // Closed-form integral of the speed from 0 to t, with both parts scaled by the common
    // denominator 8·A^1.5.
    double first = 2.0 * rootA * (2.0 * A * t * T + B * (T - rootC));
    double second = discriminant * (logAtStart - std::log(2.0 * A * t + B + 2.0 * rootA * T));
    return (first + second) / denominator;
}

// Finds the parameter at which the arc length equals l, starting from the guess t. The speed is
// the derivative of the length, hence the division.
double Bezier::InvertLength(double t, double l) const {
    // Newton converges in a handful of rounds from the linear guess on every real track; the
    // cap only keeps a degenerate segment (a speed of zero, a NaN) from spinning forever.
    constexpr int kMaxRounds = 64;
    double t1 = t;
    for (int round = 0; round < kMaxRounds; ++round) {
        double error = getLength(t1) - l;
        double speed = s(t1);
        if (error == 0.0 || speed == 0.0) {
            return t1;
        }
        double t2 = t1 - error / speed;
        if (std::fabs(t1 - t2) < 1e-5 || !std::isfinite(t2)) {
            return std::isfinite(t2) ? t2 : t1;
        }
        t1 = t2;
    }
    return t1;
}

void Bezier::getAnchorPoint(int i, Vec2& point, double& angle) const {
    if (i < 0 || i > step) {
        point = Vec2(kNoPoint, kNoPoint);
        angle = 0.0;
        return;
    }
    // A segment with step 0 has only the point i = 0, and this avoids dividing by zero.
    double u = step == 0 ? 0.0 : static_cast<double>(i) / step;
    // Points are spaced by curveLength / step, not exactly stepLength: 101.5 over 51 steps gives
    // about 1.99.
    double l = u * curveLength;
    double t = InvertLength(u, l);
    double mt = 1.0 - t;
    double x = mt * mt * p0.x + 2.0 * mt * t * p1.x + t * t * p2.x;
    double y = mt * mt * p0.y + 2.0 * mt * t * p1.y + t * t * p2.y;
    point = Vec2(static_cast<float>(x), static_cast<float>(y));
    // q1 and q2 divide the two control legs at t, and the line through them is the tangent there,
    // giving the angle in degrees.
    Vec2 q1(static_cast<float>(mt * p0.x + t * p1.x), static_cast<float>(mt * p0.y + t * p1.y));
    Vec2 q2(static_cast<float>(mt * p1.x + t * p2.x), static_cast<float>(mt * p1.y + t * p2.y));
    angle =
        std::atan2(static_cast<double>(q2.y - q1.y), static_cast<double>(q2.x - q1.x)) * 180.0 / 3.1415926;
}
