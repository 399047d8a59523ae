// Theme 3, levels 25 to 36: thirty-five balls roll in fast on the second half, so the tracks
// run long before they reach their caves; slide and tunnel levels.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme3(std::vector<LevelDesign>& designs) {
    // A clover: three wide petals round the shooter, closing in.
    designs.push_back(level(25, "clover", [](const Knobs&) {
        return pt(1320, 330) + lobedSpiral({604, 385}, 545, 245, 100, 3, 0.17, 0, 0, -600, 12);
    }));

    // A row over the shooter, then a comb of short columns along the bottom.
    designs.push_back(level(26, "comb under a row", [](const Knobs&) {
        return pt(-40, 600) + pt(1150, 600, 60) + pt(1150, 265, 60) +
               columnsSerpentine(80, 265, 1060, -104, 10, 265, 215);
    }));

    // Up from below left of the power-up panel, along the bottom, then a hexagon spiral round
    // the shooter.
    designs.push_back(level(27, "hexagon spiral", [](const Knobs&) {
        return pt(1150, -40) + pt(1150, 60, 70) + pt(80, 60, 70) +
               polygonSpiral({607, 400}, 565, 225, 85, 6, 200, 200 - 450, 100);
    }));

    // Round the home spot, then down between the spots under the rock and round the second
    // spot.
    LevelDesign twentyEight = level(28, "S-curve with a tunnel", [](const Knobs& k) {
        P2 rock{668, 350};
        P2 down = P2::polar(-90 + k[1]);
        return pt(k[0], -40) + pt(k[0], 80, 70) + pt(1160, 80, 70) + pt(1160, 600, 70) + pt(80, 600, 70) +
               pt(80, 500, 50) + Waypoints{{rock - down * 140, 70}, {rock + down * 150, 70}} +
               pt(668 + down.x * 170, 170, 60) + pt(1070, 170, 60) + pt(1070, 470, 60) + pt(840, 480);
    });
    twentyEight.layoutKnobs = {654, 20};
    twentyEight.knobs = {652.760, 18.800};
    twentyEight.covers = {{0, 0, 40, 1, 12}};
    designs.push_back(twentyEight);

    // A rainbow: arches over the low shooter, back and forth, closing in.
    designs.push_back(level(29, "rainbow arches", [](const Knobs&) {
        Waypoints w = pt(-40, 60);
        const int arches = 3;
        const double gap = 80;
        for (int i = 0; i < arches; ++i) {
            bool leftToRight = i % 2 == 0;
            double rx = 500 - gap * i, ry = 310 - gap * i;
            w = w + ellipseArc({639, 240}, rx, ry, leftToRight ? 180 : 0, leftToRight ? 0 : 180, 20);
            if (i < arches - 1)
                w = w + pt(leftToRight ? 639 + rx - gap / 2 : 639 - rx + gap / 2, 150, gap / 2);
        }
        return w;
    }));

    // A frame of zigzags round the shooter: down the left, along the bottom, up the right
    // and back along the top.
    designs.push_back(level(30, "zigzag frame", [](const Knobs&) {
        Waypoints w = pt(90, 780);
        for (int i = 0; i < 6; ++i)
            w = w + pt(i % 2 == 0 ? 90 : 290, 590 - 96 * i, 40);
        w = w + zigzag({400, 510, 620, 730, 840, 950}, 50, 165, 40);
        for (int i = 0; i < 6; ++i)
            w = w + pt(i % 2 == 0 ? 1160 : 960, 130 + 92 * i, 40);
        return w + zigzag({860, 760, 660, 560, 460}, 460, 590, 40);
    }));

    // Two rows above the shooter's slide and two below it, joined at the right.
    designs.push_back(level(31, "rows round a slide", [](const Knobs&) {
        return pt(1320, 600) + pt(80, 600, 40) + pt(80, 520, 40) + pt(1150, 520, 60) + pt(1150, 270, 60) +
               pt(100, 270, 50) + pt(100, 160, 50) + pt(450, 160);
    }));

    // A rectangular spiral whose second lap dives under the rock on the left.
    LevelDesign thirtyTwo = level(32, "rectangular spiral with a tunnel", [](const Knobs& k) {
        return pt(200, 780) +
               rectSpiral(70 + k[1], 155, 1160 + k[0], 600, {200, 600}, 180, false, 85, 6, 640, 60);
    });
    thirtyTwo.layoutKnobs = {-75, -12};
    thirtyTwo.knobs = {-87.292, -28.200};
    thirtyTwo.covers = {{0, 0, 50, 1, 24}};
    designs.push_back(thirtyTwo);

    // Two tracks winding in together: interleaved spirals from opposite corners.
    designs.push_back(level(
        33, "interleaved spirals",
        [](const Knobs&) {
            return pt(-40, 600) + polygonSpiral({679, 358}, 764, 382, 212, 4, 135, 135 - 270, 70) +
                   pt(270, 290, 60) + pt(560, 290, 60) + pt(560, 470);
        },
        [](const Knobs&) {
            return pt(1320, 110) + polygonSpiral({679, 358}, 764, 382, 212, 4, -45, -45 - 270, 70) +
                   pt(1088, 460, 60) + pt(800, 460, 60) + pt(800, 290);
        }));

    // Over the sliding shooter: a loop through two tunnels.
    LevelDesign thirtyFour = level(34, "rows with two tunnels over a slide", [](const Knobs& k) {
        P2 upper{742, 558}, lower{969, 304};
        P2 a = P2::polar(-15 + k[1]), b = P2::polar(169 + k[3]);
        return pt(-40 + k[0], 170) + pt(490, 170, 40) + pt(490, 250, 40) + pt(100, 250, 40) +
               pt(100, 330, 40) + pt(490, 330, 40) + pt(490, 410, 40) + pt(100, 410, 40) + pt(100, 490, 40) +
               pt(500, 490, 60) + Waypoints{{upper - a * 200, 70}, {upper + a * 150, 70}} +
               pt(1150 + k[2], 519, 70) + pt(1150 + k[2], 277, 70) +
               Waypoints{{lower - b * 140, 60}, {lower + b * 130, 60}} + pt(600, 350);
    });
    thirtyFour.layoutKnobs = {-10, 0, 0, 0};
    thirtyFour.knobs = {-14.440, -6.300, 12.640, 0.000};
    thirtyFour.covers = {{1, 0, 40, 1, 12}, {0, 2, 25, 3, 12}};
    designs.push_back(thirtyFour);

    // A flower round the shooter, entered from below the power-up panel a petal into its first
    // lap (the radii are those the lap has there).
    designs.push_back(level(35, "flower", [](const Knobs&) {
        return pt(1290, -60) + lobedSpiral({607, 392}, 532, 237, 96, 6, 0.08, 0, -50, -613, 12);
    }));

    // A hook spiral weighted to the bottom: along the top over the shooter, round the edges
    // and back in a row beneath it that hooks down into the cave.
    designs.push_back(level(36, "bottom hook spiral", [](const Knobs&) {
        return pt(-40, 600) + pt(1150, 600, 70) + pt(1150, 80, 70) + pt(80, 80, 70) + pt(80, 330, 70) +
               pt(850, 330, 60) + pt(850, 200);
    }));
}

} // namespace levelauthor
