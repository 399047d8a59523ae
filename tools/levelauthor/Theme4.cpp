// Theme 4, levels 37 to 48: double spirals, zigzag rows and crenellations, two-track rows and
// two levels that pass under two covers each.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme4(std::vector<LevelDesign>& designs) {
    // A double spiral left of the shooter: in along one arm, out along the other, then round
    // the right of the screen.
    designs.push_back(level(37, "double spiral", [](const Knobs&) {
        return pt(300, -40) + doubleSpiral({320, 362}, 252, 70, 0.98, -60, 1.25, true) + pt(150, 618, 70) +
               pt(800, 618, 70) + pt(980, 598, 70) + pt(1150, 598, 70) + pt(1150, 80, 70) + pt(660, 80);
    }));

    // Zigzag rows: along the top, down the right, back along the bottom, then an inner lap
    // round the shooter that ends to its left.
    designs.push_back(level(38, "zigzag rows", [](const Knobs&) {
        return pt(-40, 610) + zigzag({60, 260, 460, 660, 860, 1060}, 610, 530, 40) + pt(1140, 570, 60) +
               pt(1140, 130, 60) + zigzag({1060, 860, 660, 460, 260}, 90, 170, 40) + pt(90, 130, 60) +
               pt(90, 460, 60) + pt(920, 460, 60) + pt(920, 240, 60) + pt(280, 240, 60) + pt(280, 380);
    }));

    // A square-cornered spiral with narrow laps, in from below on the right.
    designs.push_back(level(39, "square spiral", [](const Knobs&) {
        return pt(1160, -40) + rectSpiral(70, 60, 1160, 600, {1160, -40}, 90, false, 70, 6, 140, 40);
    }));

    // Sunburst arches over the shooter at the bottom: petalled half rings, back and forth; the
    // innermost stops at its top, above the shooter.
    designs.push_back(level(40, "sunburst arches", [](const Knobs&) {
        Waypoints w = pt(-40, 70);
        for (int i = 0; i < 4; ++i) {
            bool leftToRight = i % 2 == 0;
            double rx = 528 - 76 * i, ry = 440 - 76 * i;
            double to = i < 3 ? (leftToRight ? 0 : 180) : 90;
            w = w + lobedSpiral({650, 102}, rx, ry, 0, 7, 0.05, 90, leftToRight ? 180 : 0, to, 12);
            if (i < 3)
                w = w + pt(leftToRight ? 650 + rx - 38 : 650 - rx + 38, 60, 38);
        }
        return w;
    }));

    // A crenellated lap round the shooter, then a plain row inside it that turns up on the right.
    designs.push_back(level(41, "crenellated spiral", [](const Knobs&) {
        return pt(-40, 140) + squareWave({150, 140}, {1030, 140}, 3, -60, 30) + pt(1100, 140, 60) +
               pt(1100, 600, 60) + squareWave({1030, 600}, {220, 600}, 3, 50, 26) + pt(150, 600, 60) +
               pt(150, 215, 60) + pt(780, 215, 60) + pt(780, 290);
    }));

    // Serpentine rows on the right, then along the bottom and up the left into a loop round
    // the shooter.
    designs.push_back(level(42, "rows into a loop", [](const Knobs&) {
        return pt(1320, 610) + rowsSerpentine(720, 1140, 610, -150, 4, 1140, 720) + pt(620, 130, 60) +
               pt(600, 90, 60) + pt(110, 90, 60) + pt(110, 560, 80) + pt(540, 560, 80) + pt(540, 300, 60) +
               pt(340, 150, 60) + pt(215, 290);
    }));

    // A wavy oval spiral.
    designs.push_back(level(43, "wavy oval spiral", [](const Knobs&) {
        return pt(-40, 600) + lobedSpiral({631, 386}, 540, 240, 92, 11, 0.05, 0, 160, 160 - 596, 9);
    }));

    // A four-leaf clover: petals toward the corners round the shooter.
    designs.push_back(level(44, "four-leaf clover", [](const Knobs&) {
        return pt(-40, 392) + lobedSpiral({604, 392}, 520, 238, 92, 4, 0.13, 45, 180, 180 - 540, 10);
    }));

    // Two tracks, a comb of columns each, either side of the shooter.
    designs.push_back(level(
        45, "twin combs",
        [](const Knobs&) { return pt(90, 780) + columnsSerpentine(80, 600, 90, 86, 5, 600, 240); },
        [](const Knobs&) { return pt(1150, -40) + columnsSerpentine(80, 580, 1150, -86, 5, 80, 440); }));

    // In from below on the right: a comb of three columns round the second spot, then a lap
    // round the home spot that ends heading back over it.
    designs.push_back(level(46, "columns round two spots", [](const Knobs&) {
        return pt(1150, -40) + pt(1150, 500, 40) + pt(1080, 500, 40) + pt(1080, 130, 40) + pt(1010, 130, 40) +
               pt(1010, 500, 60) + pt(600, 500, 60) + pt(600, 130, 60) + pt(80, 130, 60) + pt(80, 500, 60) +
               pt(325, 500);
    }));

    // A comb on the right, under the bridge at the bottom, back beneath the shooter and up
    // through the rock at the top left.
    LevelDesign fortySeven = level(47, "comb with two tunnels", [](const Knobs& k) {
        P2 bridge = P2{888, 125} + P2::polar(50, -15);
        P2 across = P2::polar(152 + k[1]);
        return pt(900 + k[0], 780) + pt(900 + k[0], 600, 60) + pt(1030, 600, 35) +
               columnsSerpentine(380, 600, 1030, 70, 3, 600, 380) + pt(1170, 110, 60) + pt(1060, 50, 60) +
               Waypoints{{bridge - across * 140, 60}, {bridge + across * 130, 60}} + pt(560, 192, 80) +
               pt(100 + k[3], 300 + k[2], 90) + pt(100 + k[3], 566, 56) + pt(380, 566, 60) + pt(440, 566);
    });
    fortySeven.layoutKnobs = {-87.4278, 0.3, 0, -20};
    fortySeven.knobs = {-95.9567, 0, -2.3, -23};
    fortySeven.covers = {{1, 0, 40, 1, 12}, {0, 2, 60, 3, 30}};
    designs.push_back(fortySeven);

    // In from the right and round the second shooter spot, down through the rock between the spots, over the
    // home spot, down through the rock on the left and back along the bottom.
    LevelDesign fortyEight = level(48, "S-curve with two tunnels", [](const Knobs& k) {
        P2 left{140, 413}, rock{632, 487};
        P2 down = P2::polar(258 + k[3]), across = P2::polar(170 + k[1]);
        return pt(1130, -40) + pt(1130, 210, 60) + pt(780 + k[0], 210, 50) + pt(780 + k[0], 330, 50) +
               pt(1000, 330, 50) + pt(1000, 600, 60) + pt(850, 600, 60) +
               Waypoints{{rock - across * 135, 50}, {rock + across * 135, 60}} + pt(460, 570 + k[2], 80) +
               pt(230, 570 + k[2], 80) + Waypoints{{left - down * 140, 60}, {left + down * 120, 60}} +
               pt(110, 100, 60) + pt(740, 100);
    });
    fortyEight.layoutKnobs = {0, 0, 0, 0};
    fortyEight.knobs = {18.2353, 0, 19.3485, -0.6};
    fortyEight.covers = {{1, 0, 80, 1, 12}, {0, 2, 30, 3, 12}};
    designs.push_back(fortyEight);
}

} // namespace levelauthor
