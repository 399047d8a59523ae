// The motion streak: a point every minimum segment, two triangles per piece, alpha from
// full at the head to nothing at the fade time, and the ribbon as wide as its stroke.
#include "engine/MotionStreak.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {

using engine::AffineTransform;
using engine::MotionStreak;
using engine::Vec2;
using engine::Vertex;

class MotionStreakTest : public enginetest::CoreFixture {
  protected:
    // Fade 0.5 s, a point per 10 points of travel, 20 wide, running in a scene.
    MotionStreak* runStreak() {
        MotionStreak* streak = MotionStreak::create(0.5f, 10, 20, {255, 0, 0}, nullptr);
        runScene()->addChild(streak);
        return streak;
    }
    std::vector<Vertex> ribbon(const MotionStreak* streak) {
        std::vector<Vertex> out;
        streak->buildRibbon(AffineTransform::identity(), out);
        return out;
    }
};

TEST_F(MotionStreakTest, LaysAPointPerSegmentAndTwoTrianglesPerPiece) {
    MotionStreak* streak = runStreak();
    struct Case {
        int steps;
        int points;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {9, 5}};
    int done = 0;
    for (const Case& c : cases) {
        for (; done < c.steps; ++done) {
            step();
            streak->setPosition(streak->getPosition() + Vec2{5, 0}); // 5 per step: a point every 2
        }
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(streak->getPointCount(), c.points);
        // The pieces between the points, and one more to where the node is now.
        EXPECT_EQ(ribbon(streak).size(), static_cast<std::size_t>(6 * c.points));
    }
}

TEST_F(MotionStreakTest, FadesFromHeadToTailAndVanishesWhenStill) {
    MotionStreak* streak = runStreak();
    streak->setOpacity(200);
    for (int i = 0; i < 40; ++i) { // longer than the fade: the oldest points are dropping off
        step();
        streak->setPosition(streak->getPosition() + Vec2{10, 0});
    }
    const std::vector<Vertex> vertices = ribbon(streak);
    ASSERT_FALSE(vertices.empty());
    // Triangles run tail to head; the head's edge is at the node, at full opacity.
    EXPECT_EQ(vertices.back().color.a, 200);
    EXPECT_EQ(vertices.back().position.x, streak->getPosition().x);
    EXPECT_LT(vertices.front().color.a, 20);
    for (std::size_t i = 6; i < vertices.size(); i += 6)
        EXPECT_GE(vertices[i].color.a, vertices[i - 6].color.a);
    EXPECT_EQ(vertices.front().color.r, 255);
    EXPECT_EQ(vertices.front().color.g, 0);
    // Left and right edge of one point: a stroke apart, across the direction of travel.
    EXPECT_FLOAT_EQ(vertices[0].position.distance(vertices[1].position), 20);
    EXPECT_FLOAT_EQ(vertices[0].position.x, vertices[1].position.x);

    step(31);                              // longer than the fade time without moving
    EXPECT_EQ(streak->getPointCount(), 1); // only where it stands
    EXPECT_TRUE(ribbon(streak).empty());
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0);
}

TEST_F(MotionStreakTest, PointsStayInTheParentWhenItMoves) {
    MotionStreak* streak = runStreak();
    for (int i = 0; i < 4; ++i) {
        step();
        streak->setPosition(streak->getPosition() + Vec2{0, 10});
    }
    std::vector<Vertex> before, after;
    streak->buildRibbon(AffineTransform::identity(), before);
    streak->buildRibbon(AffineTransform::translation(100, 0), after);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_FLOAT_EQ(after[0].position.x, before[0].position.x + 100);
}

} // namespace
