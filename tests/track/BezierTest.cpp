// Bezier segments: closed-form length, step rounding, sampling and the "no point" index.
#include <gtest/gtest.h>

#include <cmath>

#include "track/Bezier.h"

using engine::Vec2;

namespace {

Bezier segment(Vec2 p0, Vec2 p1, Vec2 p2) {
    Bezier bezier;
    bezier.init(p0, p1, p2, 2.0);
    return bezier;
}

Vec2 anchor(const Bezier& bezier, int i, double* angle = nullptr) {
    Vec2 point;
    double a = 0;
    bezier.getAnchorPoint(i, point, a);
    if (angle != nullptr)
        *angle = a;
    return point;
}

} // namespace

TEST(Bezier, StraightSegmentIsMeasuredEndToEndWhereverItsControlPointLies) {
    // The control point on the line but outside the ends still gives the end-to-end length.
    for (Vec2 control : {Vec2(50, 0), Vec2(10, 0), Vec2(90, 0), Vec2(150, 0), Vec2(-40, 0)}) {
        Bezier bezier = segment({0, 0}, control, {100, 0});
        EXPECT_DOUBLE_EQ(bezier.curveLength, 100.0) << control.x;
        EXPECT_EQ(bezier.step, 50) << control.x;
    }
    // Sampled uniformly in the curve parameter: with the control point halfway, evenly.
    Bezier even = segment({0, 0}, {50, 0}, {100, 0});
    for (int i = 0; i <= even.step; ++i) {
        EXPECT_NEAR(anchor(even, i).x, 2.0 * i, 1e-4);
    }
}

TEST(Bezier, TwoPixelStraightSegment) {
    Bezier bezier = segment({0, 0}, {1, 0}, {2, 0});
    EXPECT_DOUBLE_EQ(bezier.curveLength, 2.0);
    EXPECT_EQ(bezier.step, 1);
    double angle = -1;
    EXPECT_EQ(anchor(bezier, 0, &angle), Vec2(0, 0));
    EXPECT_DOUBLE_EQ(angle, 0.0);
    EXPECT_EQ(anchor(bezier, 1, &angle), Vec2(2, 0));
    EXPECT_DOUBLE_EQ(angle, 0.0);
}

TEST(Bezier, StepCountRoundsToNearestWithAnExactHalfRoundingDown) {
    struct Case {
        float length;
        int steps;
    };
    for (Case c :
         {Case{3.0f, 1}, Case{3.1f, 2}, Case{1.0f, 0}, Case{1.1f, 1}, Case{4.0f, 2}, Case{5.0f, 2}}) {
        Bezier bezier = segment({0, 0}, {c.length / 2, 0}, {c.length, 0});
        EXPECT_EQ(bezier.step, c.steps) << c.length;
    }
}

TEST(Bezier, IndicesOutsideTheSegmentGiveTheNoPoint) {
    Bezier bezier = segment({0, 0}, {40, 40}, {80, 0});
    for (int i : {-1, bezier.step + 1, -1000, 1 << 20}) {
        double angle = 7;
        EXPECT_EQ(anchor(bezier, i, &angle), Vec2(Bezier::kNoPoint, Bezier::kNoPoint)) << i;
        EXPECT_EQ(angle, 0.0) << i;
    }
}

TEST(Bezier, CurvedSamplesAreEvenlySpacedAlongTheCurveEvenWhereItBendsSharply) {
    // A gentle arc and a hairpin whose control point lies far beyond its ends.
    bool hairpin = false;
    for (Bezier bezier : {segment({0, 0}, {60, 50}, {120, 0}), segment({0, 0}, {300, 20}, {0, 40})}) {
        ASSERT_GE(bezier.step, 10);
        double expected = bezier.curveLength / bezier.step;
        EXPECT_NEAR(expected, 2.0, 0.1);
        for (int i = 0; i < bezier.step; ++i) {
            // Arc length between neighbours, measured finely along the curve.
            double t0 = bezier.InvertLength(static_cast<double>(i) / bezier.step, expected * i);
            double t1 = bezier.InvertLength(static_cast<double>(i + 1) / bezier.step, expected * (i + 1));
            double measured = 0;
            constexpr int kPieces = 64;
            for (int k = 0; k < kPieces; ++k) {
                double a = t0 + (t1 - t0) * k / kPieces, b = t0 + (t1 - t0) * (k + 1) / kPieces;
                measured += bezier.s((a + b) / 2) * (b - a);
            }
            EXPECT_NEAR(measured, expected, 0.01) << i;
            // On the gentle arc the straight-line distance is close to the arc length too; at
            // the hairpin's apex the chord is shorter than the arc.
            if (!hairpin) {
                EXPECT_NEAR((anchor(bezier, i + 1) - anchor(bezier, i)).length(), expected, 0.01) << i;
            }
        }
        hairpin = true;
    }
}

TEST(Bezier, DirectionIsTheTangentInCounterClockwiseDegrees) {
    double angle = 0;
    anchor(segment({0, 0}, {0, 50}, {0, 100}), 0, &angle);
    EXPECT_NEAR(angle, 90.0, 1e-4);
    anchor(segment({0, 100}, {0, 50}, {0, 0}), 0, &angle);
    EXPECT_NEAR(angle, -90.0, 1e-4);
    Bezier turn = segment({0, 0}, {100, 0}, {100, 100});
    anchor(turn, 0, &angle);
    EXPECT_NEAR(angle, 0.0, 1e-4);
    anchor(turn, turn.step, &angle);
    EXPECT_NEAR(angle, 90.0, 1e-4);
}
