// The shape vocabulary the level designs are written in: waypoint runs for spirals, arcs,
// loops, serpentine rows and zigzags, joined into one centre line per track.
#pragma once

#include <vector>

#include "tools/levelauthor/Path.h"

namespace levelauthor {

using Waypoints = std::vector<Waypoint>;

// Appends b to a.
Waypoints operator+(Waypoints a, const Waypoints& b);

// One waypoint; radius kRound (the default) rounds the corner as far as its edges allow.
Waypoints pt(double x, double y, double radius = kRound);

// Points on an ellipse from angle `from` to `to` (degrees counter-clockwise from +x; `to`
// below `from` runs clockwise), both ends included, about every `step` degrees.
Waypoints ellipseArc(P2 centre, double rx, double ry, double from, double to, double step = 30);

// As spiralArc, with the centre moving by `drift` every full turn.
Waypoints driftSpiral(P2 centre, P2 drift, double rx, double ry, double shrinkPerTurn, double from, double to,
                      double step = 30);

// As ellipseArc, with both radii shrinking by `shrinkPerTurn` for every full turn: an
// inward spiral (negative shrink spirals outward).
Waypoints spiralArc(P2 centre, double rx, double ry, double shrinkPerTurn, double from, double to,
                    double step = 30);

// As spiralArc, with the radius waving `lobes` times a turn by ±amplitude (a fraction):
// a flower of petals round the centre, the petal tips at angle `phase` + k·360/lobes.
Waypoints lobedSpiral(P2 centre, double rx, double ry, double shrinkPerTurn, int lobes, double amplitude,
                      double phase, double from, double to, double step = 15);

// A polygon spiral: `sides` corners a turn (rounded with `radius`), on the spiral of
// spiralArc.
Waypoints polygonSpiral(P2 centre, double rx, double ry, double shrinkPerTurn, int sides, double from,
                        double to, double radius);

// A rectangular spiral inward: starts at `start` on the outer rectangle's edge heading
// `heading` (0 right, 90 up, 180 left, 270 down), turns `clockwise` or not at each side,
// each lap `gap` inside the one before, and stops after `corners` corners with a last leg of
// `lastLeg` px. Corners are rounded with `radius`.
Waypoints rectSpiral(double left, double bottom, double right, double top, P2 start, double heading,
                     bool clockwise, double gap, int corners, double lastLeg, double radius);

// Serpentine rows between x `left` and `right`: row k at y = firstY + k·step (step negative
// goes down), starting at `startX` heading toward the far side, `rows` rows, the last ending
// at `endX`. Turns are half circles of |step| / 2.
Waypoints rowsSerpentine(double left, double right, double firstY, double step, int rows, double startX,
                         double endX);

// The same with vertical columns: column k at x = firstX + k·step, between y bottom and top.
Waypoints columnsSerpentine(double bottom, double top, double firstX, double step, int columns, double startY,
                            double endY);

// A zigzag between two parallel lines: vertices alternate between y = a and y = b at x
// positions xs, rounded with `radius`.
Waypoints zigzag(const std::vector<double>& xs, double a, double b, double radius);

// Square waves along the line from a to b: `teeth` teeth of height `height` to the left of
// the line (negative: to the right), each tooth half the period wide, corners rounded.
Waypoints squareWave(P2 a, P2 b, int teeth, double height, double radius);

// A double spiral round `centre`: in along one arm (anticlockwise when `anticlockwise`),
// through an S at the core and out along the other arm between the first arm's laps. The
// arms start and end at radius `outer` (scaled by `squash` vertically) and close to `core`.
Waypoints doubleSpiral(P2 centre, double outer, double core, double squash, double startAngle, double turns,
                       bool anticlockwise);

// Every waypoint moved by (dx, dy), or turned by `degrees` about `centre`, or mirrored.
Waypoints shifted(Waypoints w, double dx, double dy);
Waypoints turned(Waypoints w, P2 centre, double degrees);
Waypoints mirroredX(Waypoints w, double axisX);
// x moved by (y - axisY) · tan(degrees): leans vertical runs.
Waypoints sheared(Waypoints w, double axisY, double degrees);
Waypoints mirroredY(Waypoints w, double axisY);
Waypoints reversed(Waypoints w);

} // namespace levelauthor
