// Theme 6, levels 61 to 72: the longest chains on the shortest tracks, tight turns close to
// the caves, and the two-track finale whose ends the level table quotes.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme6(std::vector<LevelDesign>& designs) {
    // A double spiral right of the shooter: in from the bottom, out at the top, then round
    // the left and winding inward left of the shooter.
    designs.push_back(level(61, "double spiral", [](const Knobs&) {
        return pt(600, -40) + pt(600, 120, 70) + doubleSpiral({975, 320}, 200, 62, 1.0, -90, 0.95, true) +
               pt(820, 610, 70) + pt(200, 610, 70) + pt(200, 120, 60) + pt(500, 120, 50) + pt(500, 530, 50) +
               pt(290, 530, 45) + pt(290, 200, 45) + pt(440, 200);
    }));

    // A tight rectangular spiral.
    designs.push_back(level(62, "tight square spiral", [](const Knobs&) {
        return pt(1320, 600) + rectSpiral(120, 50, 1160, 600, {1320, 600}, 180, false, 80, 6, 120, 40);
    }));

    // Crescents: arcs opening to the right round the shooter, back and forth; the innermost
    // ends at its tip, left of the shooter.
    designs.push_back(level(63, "crescents", [](const Knobs&) {
        Waypoints w = pt(1320, 600);
        for (int i = 0; i < 3; ++i) {
            bool down = i % 2 == 0;
            double rx = 700 - 90 * i, ry = 270 - 70 * i;
            double end = i < 2 ? (down ? 270 : 90) : 210;
            w = w + ellipseArc({900, 330}, rx, ry, down ? 90 : 270, end, 12);
            if (i < 2)
                w = w + pt(960, down ? 330 - ry + 45 : 330 + ry - 45, 45);
        }
        return w;
    }));

    // A hexagon spiral, tight.
    designs.push_back(level(64, "hexagon spiral", [](const Knobs&) {
        return pt(-40, 560) + polygonSpiral({622, 320}, 560, 290, 85, 6, 150, 150 - 600, 70);
    }));

    // A flower of five narrow petals, entered at the top one.
    designs.push_back(level(65, "five-petal flower", [](const Knobs&) {
        return pt(621, 780) + lobedSpiral({621, 306}, 520, 287, 100, 5, 0.12, 90, 90, -480, 9);
    }));

    // Two bands of wide zigzags above the sliding shooter.
    designs.push_back(level(66, "zigzag bands", [](const Knobs&) {
        return pt(-40, 600) + zigzag({130, 250, 370, 490, 610, 730, 850, 970, 1090}, 600, 480, 36) +
               pt(1150, 540, 50) + pt(1150, 420, 50) +
               zigzag({1030, 910, 790, 670, 550, 430, 310, 190}, 420, 300, 36) + pt(110, 360, 50) +
               pt(110, 240, 50) + zigzag({190, 310, 430, 550, 670, 790}, 240, 170, 36) + pt(870, 210);
    }));

    // An S: down the left, under the shooter, up the right and hooking back in.
    designs.push_back(level(67, "S-curve", [](const Knobs&) {
        return pt(560, 780) + pt(560, 600, 70) + pt(1130, 600, 70) + pt(1130, 460, 60) + pt(880, 460, 60) +
               pt(880, 200, 70) + pt(1130, 200, 70) + pt(1130, 70, 60) + pt(80, 70, 70) + pt(80, 600, 70) +
               pt(260, 600, 60) + pt(260, 300, 60) + pt(420, 300);
    }));

    // Out of a hole beside the shooter, outward round it, left under the rock at the top,
    // down through the rock on the left and along the bottom.
    LevelDesign sixtyEight = level(68, "outward spiral with two tunnels", [](const Knobs& k) {
        P2 top = P2{593, 613} + P2::polar(-70, 60), left{185, 298};
        P2 a = P2::polar(200 + k[1]), b = P2::polar(285 + k[3]);
        return spiralArc({640, 300}, 150, 130, -88, 0, 320, 20) + pt(1150, 160, 45) + pt(1150, 250, 45) +
               pt(1010 + k[0], 250, 45) + pt(1010 + k[0], 340, 45) + pt(1150, 340, 45) + pt(1150, 430, 45) +
               pt(1010 + k[0], 430, 45) + pt(1010 + k[0], 520, 45) + pt(1150, 520, 45) + pt(1150, 580, 50) +
               Waypoints{{top - a * 170, 70}, {top + a * 150, 70}} + pt(380, 560 + k[2], 70) +
               Waypoints{{left - b * 150, 60}, {left + b * 130, 60}} + pt(300, 86, 60) + pt(380, 86);
    });
    sixtyEight.layoutKnobs = {0, 0, 0, 0};
    sixtyEight.knobs = {20.0277, 4.8, 54.3829, -0.6};
    sixtyEight.covers = {{0, 0, 40, 1, 12}, {1, 2, 30, 3, 12, 0}};
    designs.push_back(sixtyEight);

    // Slanted rows that dodge both shooter spots.
    designs.push_back(level(69, "slanted rows round two spots", [](const Knobs&) {
        return pt(-40, 600) + pt(1150, 600, 60) + pt(1150, 300, 60) + pt(680, 300, 50) + pt(560, 400, 50) +
               pt(100, 400, 40) + pt(100, 330, 40) + pt(220, 330, 40) + pt(220, 90, 60) + pt(840, 90);
    }));

    LevelDesign seventy = level(70, "rows into a tunnel", [](const Knobs& k) {
        P2 rock{243, 137};
        P2 across = P2::polar(-15 + k[1]);
        return pt(-40, 560) + pt(1120 + k[0], 560, 40) + pt(1120 + k[0], 480, 40) + pt(80, 480, 60) +
               Waypoints{{rock - across * 170, 60}, {rock + across * 170, 60}} + pt(880, 90, 60) +
               pt(880, 170);
    });
    seventy.layoutKnobs = {0, 0};
    seventy.knobs = {-10, 2.4};
    seventy.covers = {{0, 0, 40, 1, 12}};
    designs.push_back(seventy);

    // Two rows of battlements under the high shooter, out along the upper and back along the
    // lower.
    designs.push_back(level(71, "crenellated rows", [](const Knobs&) {
        return pt(-40, 300) + squareWave({60, 300}, {980, 300}, 5, 60, 26) + pt(1080, 300, 50) +
               pt(1080, 130, 50) + squareWave({1020, 130}, {100, 130}, 5, -85, 26) + pt(90, 130);
    }));

    // The finale: the quoted first track runs a loop inside the second, which circles the
    // whole screen.
    LevelDesign seventyTwo = level(
        72, "loop inside a loop",
        [](const Knobs& k) {
            return pt(208, 440) + pt(208, 540, 70) + pt(900 + k[0], 540, 70) + pt(900 + k[0], 160, 70) +
                   pt(330, 160, 60) + pt(330, 330, 60) + pt(380, 350);
        },
        [](const Knobs& k) {
            return pt(1320, 70) + pt(120, 70, 70) + pt(120, 610, 70) + pt(1020, 610, 60) +
                   pt(1020, 200 + k[1]);
        });
    seventyTwo.first.head = {{211, 186}, {206, 325}};
    seventyTwo.first.tail = {{415, 369}};
    seventyTwo.layoutKnobs = {0, 0};
    seventyTwo.knobs = {7.74, -16.56};
    seventyTwo.counts = {{0, 1063, 0, 60}, {1, 1464, 1, 80}};
    designs.push_back(seventyTwo);
}

} // namespace levelauthor
