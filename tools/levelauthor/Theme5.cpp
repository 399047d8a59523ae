// Theme 5, levels 49 to 60: long chains of up to two hundred balls, three tunnels on one
// level, two-track levels with very few control points.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

#include <algorithm>

namespace levelauthor {

void addTheme5(std::vector<LevelDesign>& designs) {
    // Two turns of a flat oval spiral, the shooter left of its centre.
    designs.push_back(level(49, "two-turn oval spiral", [](const Knobs&) {
        return pt(-40, 360) + spiralArc({600, 360}, 560, 286, 78, 180, 180 - 700, 18);
    }));

    // Sideways combs: rows left of the shooter down to the bottom, a lane up beside it and
    // rows right of it.
    designs.push_back(level(50, "sideways combs", [](const Knobs&) {
        return pt(-40, 600) + rowsSerpentine(80, 320, 600, -80, 7, -40, 650) + pt(650, 120, 60) +
               pt(650, 600, 40) + rowsSerpentine(730, 1150, 600, -100, 3, 650, 1000);
    }));

    // A flower of seven petals.
    designs.push_back(level(51, "seven-petal flower", [](const Knobs&) {
        return pt(1320, 290) + lobedSpiral({590, 330}, 540, 270, 100, 7, 0.07, 0, 0, -590, 9);
    }));

    // An S: round the shooter on the left, then a loop on the right.
    designs.push_back(level(52, "S-curve", [](const Knobs&) {
        return pt(700, 780) + pt(700, 600, 70) + pt(150, 600, 70) + pt(150, 150, 70) + pt(700, 150, 70) +
               pt(700, 520, 70) + pt(1150, 520, 70) + pt(1150, 80, 70) + pt(830, 80, 70) + pt(830, 420, 60) +
               pt(1050, 420, 60) + pt(1050, 300);
    }));

    // A pentagon spiral.
    designs.push_back(level(53, "pentagon spiral", [](const Knobs&) {
        return pt(-40, 120) + polygonSpiral({680, 355}, 590, 290, 110, 5, 234, 234 - 580, 110);
    }));

    // Waves across the screen: two rows over the shooter, then one under it to a cave
    // short of the left side.
    designs.push_back(level(54, "wave rows", [](const Knobs&) {
        Waypoints w = pt(1320, 606);
        const double rows[] = {600, 510, 170};
        const int last = 2;
        const double caveX = 440;
        for (int r = 0; r <= last; ++r) {
            bool left = r % 2 == 0;
            for (int i = 1; i <= 4; ++i) {
                double x = left ? 1150 - 200 * i : 100 + 200 * i;
                if (r == last && x < caveX)
                    break;
                w = w + pt(x, rows[r] + (i % 2 == 0 ? 12 : -12));
            }
            if (r == last)
                break;
            double end = left ? 90 : 1150;
            double radius = (rows[r] - rows[r + 1]) / 2;
            w = w + pt(end, rows[r], std::min(radius, 60.0)) + pt(end, rows[r + 1], std::min(radius, 60.0));
        }
        return w + pt(caveX, rows[last]);
    }));

    // An oval spiral round both shooter spots.
    designs.push_back(level(55, "oval spiral round two spots", [](const Knobs&) {
        return pt(-40, 560) + spiralArc({640, 332}, 570, 290, 90, 150, 150 - 452, 18);
    }));

    // Two tracks of few points spiralling in together; the second drops in from the top so
    // the right edge stays free for the power-up panel.
    designs.push_back(level(
        56, "twin spirals",
        [](const Knobs&) {
            return pt(-40, 560) + spiralArc({619, 366}, 560, 276, 150, 185, 160 - 425, 30);
        },
        [](const Knobs&) {
            return pt(1172, 760) + spiralArc({619, 366}, 560, 276, 150, 5, -20 - 425, 30);
        }));

    // Two tracks climbing in rows up either side of the shooter; the right one comes up from
    // below, so the right edge stays free for the power-up panel.
    designs.push_back(level(
        57, "mirrored climbing rows",
        [](const Knobs&) { return pt(-40, 80) + rowsSerpentine(90, 500, 80, 84, 6, -40, 260); },
        [](const Knobs&) { return pt(1110, -135) + rowsSerpentine(740, 1150, 80, 84, 6, 1110, 980); }));

    // In along the top, down the left into the rock at the bottom left, a notch under the
    // shooter, up beside it, then down through the two rocks on the right.
    LevelDesign fiftyEight = level(58, "meander with three tunnels", [](const Knobs& k) {
        return pt(700 + k[0], 780) + pt(700 + k[0], 610, 60) + pt(220 + k[1], 610, 60) +
               pt(220 + k[1], 161, 60) + pt(470, 161, 40) +
               squareWave({440, 161}, {720, 161}, 1, -90 + k[2], 26) + pt(770 + k[6], 161, 60) +
               pt(770 + k[6], 560, 60) + pt(985 + k[3], 560, 40) + pt(985 + k[3], 490, 30) +
               pt(934, 460, 30) + pt(934 + k[4], 300, 50) + pt(934, 110 + k[5], 50) + pt(1100, 110, 60) +
               pt(1100, 330);
    });
    fiftyEight.layoutKnobs = {30.32, 19.5, -25.4, 0, 0, 7, 0};
    fiftyEight.knobs = {34.86, 21, -26.4732, -13, -3.24, 9, 1};
    fiftyEight.covers = {{2, 0, 60, 1, 20}, {0, 2, 40, 3, 40, 6}, {1, 4, 40, 5, 20}};
    designs.push_back(fiftyEight);

    // Up the left side, short combs hanging from the top over the shooter, then down through
    // the rock at the bottom right.
    LevelDesign fiftyNine = level(59, "combs with a tunnel", [](const Knobs& k) {
        return pt(120, -40) + columnsSerpentine(370, 600, 120, 80, 3, 60, 600) +
               squareWave({320, 600}, {720, 600}, 2, -90 - k[0], 30) + pt(760, 600, 40) +
               columnsSerpentine(450, 600, 760, 80, 2, 600, 600) + pt(982 + k[1], 600, 70) +
               pt(982 + k[1], 281, 50) + pt(982, 100, 50) + pt(1140, 100);
    });
    fiftyNine.layoutKnobs = {27, 50};
    fiftyNine.knobs = {6.2608, 71.25};
    fiftyNine.covers = {{0, 0, 40, 1, 25}};
    designs.push_back(fiftyNine);

    // In along the sliding shooter's rail, where every ball it feeds can be reached, then up
    // the left side into slanted rows that open to the rail as the bottom row clears.
    designs.push_back(level(60, "slanted rows", [](const Knobs&) {
        return pt(1320, 172) + pt(160, 172, 70) + pt(160, 352, 70) + pt(1150, 372, 70) + pt(1150, 552, 70) +
               pt(530, 572);
    }));
}

} // namespace levelauthor
