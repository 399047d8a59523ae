// One quadratic Bezier segment of a track, cut into evenly spaced samples: the closed-form arc
// length, its inversion by Newton's method and the sample points with their travel direction.
#pragma once

#include "engine/Types.h"

// The segment state is a plain value: init() fills it, the queries read it. The precision of
// each step (single for the inputs of the length formula, double for the formula itself) is
// part of the contract, because the number of samples of every track depends on it.
struct Bezier {
    engine::Vec2 p0, p1, p2;
    double ax = 0, ay = 0;      // p0 - 2 p1 + p2, evaluated in single precision
    double bx = 0, by = 0;      // 2 p1 - 2 p0, evaluated in single precision
    double A = 0, B = 0, C = 0; // speed² = A t² + B t + C
    double curveLength = 0;
    int step = 0;

    // Terms of the length formula that depend only on the segment, worked out once by init.
    bool collinear = false;
    double straightLength = 0; // |p2 - p0| when collinear
    double rootA = 0, rootC = 0, discriminant = 0, logAtStart = 0, denominator = 1;

    // The "no point" coordinate: what a sample outside the segment (and a fresh curve point)
    // carries.
    static constexpr float kNoPoint = -1984.0f;

    // Makes (p0, p1, p2) the segment and divides it into round(length / stepLength) steps,
    // an exact half rounding down.
    void init(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, double stepLength);

    // Sample i of 0 … step, at arc length i·curveLength/step from p0, with the travel direction
    // in degrees counter-clockwise from +x. Outside 0 … step: (kNoPoint, kNoPoint) and 0.
    void getAnchorPoint(int i, engine::Vec2& point, double& angle) const;

    // Arc length from the start to parameter t; a collinear segment counts as the straight
    // line from p0 to p2.
    double getLength(double t) const;

    // The parameter whose arc length is l, by Newton's method from the guess t.
    double InvertLength(double t, double l) const;

    // Speed |P'(t)|.
    double s(double t) const;

    // Exact collinearity test in single precision (exact for the half-pixel grid of tracks).
    static bool isInALine(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
};
