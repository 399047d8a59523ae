// Theme 2, levels 13 to 24: more balls, tighter laps, the first crossings under covers of the
// theme and a two-track level with few control points.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme2(std::vector<LevelDesign>& designs) {
    // A frame along the edges, then a diamond spiral inside it round the shooter.
    designs.push_back(level(13, "framed diamond spiral", [](const Knobs&) {
        return pt(-40, 50) + pt(1160, 50, 80) + pt(1160, 598, 80) + pt(60, 598, 80) + pt(60, 330, 90) +
               polygonSpiral({645, 326}, 505, 215, 110, 4, 180, 180 - 400, 90);
    }));

    // Rows above and below the two shooter spots, split by a lane between the spots.
    designs.push_back(level(14, "split rows", [](const Knobs&) {
        return pt(-40, 600) + pt(1150, 600, 35) + pt(1150, 530, 35) + pt(644, 530, 60) + pt(644, 230, 60) +
               pt(100, 230, 35) + pt(100, 160, 35) + pt(1150, 160, 35) + pt(1150, 90, 35) + pt(400, 90);
    }));

    // Along the top, back under the shooter, through the tunnel on the left, then a comb
    // along the bottom and right.
    LevelDesign fifteen = level(15, "rows and comb with a tunnel", [](const Knobs& k) {
        return pt(k[0], 780) + pt(k[0], 600, 60) + pt(1150, 600, 60) + pt(1150, 480, 60) + pt(70, 480, 40) +
               pt(70, 377 + k[1], 36) + pt(420, 377 - k[1], 50) + pt(420, 90, 50) + pt(540, 90, 40) +
               pt(540, 250, 40) + pt(660, 250, 40) + pt(660, 90, 40) + pt(780, 90, 40) + pt(780, 250, 40) +
               pt(900, 250, 40) + pt(900, 90, 40) + pt(1020, 90, 40) + pt(1020, 350, 40) + pt(1120, 350, 40) +
               pt(1120, 110);
    });
    fifteen.knobs = {794.12, 16};
    fifteen.layoutKnobs = {806.88, -4};
    fifteen.covers = {{0, 0, 40, 1, 20}};
    designs.push_back(fifteen);

    // A rectangular spiral whose last lap runs under the rock at the bottom left.
    LevelDesign sixteen = level(16, "rectangular spiral with a tunnel", [](const Knobs& k) {
        return pt(k[0], 780) + rectSpiral(170, 105, 1010, 550, {k[0], 550}, 180, false, 80, 7, 250, 60);
    });
    sixteen.knobs = {420, 0};
    sixteen.covers = {{0, 0, 40, 1, 20}};
    designs.push_back(sixteen);

    // A zigzag of pointed turns across the top half, then back along the bottom half.
    designs.push_back(level(17, "zigzag", [](const Knobs&) {
        return pt(1320, 600) +
               zigzag({1160, 1060, 960, 860, 760, 660, 560, 460, 360, 260, 160}, 600, 500, 36) +
               pt(70, 420, 60) + zigzag({110, 240, 370, 500, 630, 760, 890, 1020, 1150}, 70, 290, 40);
    }));

    // A long oval spiral for a long chain.
    designs.push_back(level(18, "long oval spiral", [](const Knobs&) {
        return pt(180, -40) + spiralArc({640, 400}, 460, 238, 70, 180, 180 - 585, 20);
    }));

    // Waves across the screen above the sliding shooter.
    designs.push_back(level(19, "wave rows", [](const Knobs&) {
        Waypoints w = pt(-40, 570);
        double rows[] = {570, 430, 290};
        for (int r = 0; r < 3; ++r) {
            bool right = r % 2 == 0;
            for (int i = 1; i <= 6; ++i) {
                double x = right ? 100 + 170 * i : 1120 - 170 * i;
                w = w + pt(x, rows[r] + (i % 2 == 0 ? 14 : -14));
            }
            if (r < 2)
                w = w + pt(right ? 1150 : 90, rows[r] - 70, 60);
        }
        return w;
    }));

    // Two tracks of few points: wide arcs from opposite corners, closing on the shooter. The
    // second comes up from below the power-up panel and joins its arc where the radii given are.
    designs.push_back(level(
        20, "twin arcs",
        [](const Knobs&) {
            return pt(-40, 620) + spiralArc({642, 356}, 540, 272, 142, 150, 150 - 420, 20);
        },
        [](const Knobs&) {
            return pt(1250, -40) + spiralArc({642, 356}, 528, 260, 142, -60, -30 - 430, 20);
        }));

    // An S: in over the first spot, down between the spots, under and up round the second
    // spot, and in toward it.
    designs.push_back(level(21, "S-curve", [](const Knobs&) {
        return pt(-40, 580) + pt(656, 580, 70) + pt(656, 150, 70) + pt(1150, 150, 70) + pt(1150, 570, 70) +
               pt(780, 570, 70) + pt(780, 240, 70) + pt(1075, 240, 70) + pt(1075, 420);
    }));

    // A spiral round the shooter high on the right.
    designs.push_back(level(22, "off-centre spiral", [](const Knobs&) {
        return pt(200, -40) + pt(200, 600, 70) + pt(1160, 600, 70) + pt(1160, 160, 70) + pt(600, 160, 70) +
               pt(600, 380, 70) + pt(900, 380);
    }));

    // Rows fanning out below the shooter at the top.
    designs.push_back(level(23, "rows below", [](const Knobs&) {
        return pt(-40, 440) + rowsSerpentine(90, 1150, 440, -120, 3, 20, 630);
    }));

    // Two horseshoes, one inside the other, open at the bottom.
    designs.push_back(level(24, "double horseshoe", [](const Knobs&) {
        return pt(191, -40) + pt(191, 560, 70) + pt(911, 560, 70) + pt(911, 120, 40) + pt(831, 120, 40) +
               pt(831, 480, 70) + pt(271, 480, 70) + pt(271, 200);
    }));
}

} // namespace levelauthor
