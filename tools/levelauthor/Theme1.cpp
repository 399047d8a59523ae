// Theme 1, levels 1 to 12: long tracks with wide passes, four to six shape families.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme1(std::vector<LevelDesign>& designs) {
    // The level table quotes every control point of level 1: a rectangular spiral entering
    // from above the top edge through a tunnel.
    LevelDesign one;
    one.level = 1;
    one.family = "rectangular spiral (quoted)";
    one.first.head = {
        {175, 816},  {174, 650},  {173, 523},  {172, 426},  {173, 304},  {172, 182}, {180, 107}, {278, 90},
        {369, 94},   {477, 93},   {604, 92},   {713, 91},   {808, 91},   {914, 97},  {998, 101}, {1046, 114},
        {1041, 209}, {1039, 309}, {1038, 424}, {1040, 529}, {1026, 622}, {951, 632}, {842, 632}, {746, 629},
        {628, 632},  {514, 629},  {398, 629},  {321, 629},  {265, 621},  {257, 489}, {258, 383}, {257, 296},
        {258, 238},  {340, 220},  {459, 219},  {576, 221},  {687, 221},  {781, 221}, {926, 231}, {929, 326},
        {929, 440},  {920, 546},  {768, 557},  {649, 553},  {536, 555},  {461, 553}, {383, 552}, {359, 516},
        {364, 438},  {365, 220},
    };
    designs.push_back(one);

    // An oval spiral round the shooter, entering along the bottom from the right.
    designs.push_back(level(2, "oval spiral", [](const Knobs&) {
        return pt(1340, 62) + spiralArc({613, 335}, 545, 273, 84, -90, -90 - 636, 24);
    }));

    // Two rows across the top, down the left side, two rows across the bottom: the shooter
    // in the open middle.
    designs.push_back(level(3, "framed rows", [](const Knobs&) {
        return pt(-40, 600) + pt(1120, 600, 36) + pt(1120, 530, 36) + pt(150, 530, 60) + pt(150, 240, 60) +
               pt(1120, 240, 36) + pt(1120, 170, 36) + pt(460, 170);
    }));

    // A wide hook: along the top, round the right, bottom and left edges, then back across
    // the middle between the two shooter spots.
    designs.push_back(level(5, "hook spiral", [](const Knobs&) {
        return pt(130, 780) + pt(130, 600, 70) + pt(1080, 600, 70) + pt(1080, 90, 70) + pt(80, 90, 70) +
               pt(80, 340, 70) + pt(520, 340, 70) + pt(520, 440);
    }));

    // Columns hanging from the top, open to the sliding shooter below.
    designs.push_back(level(6, "columns", [](const Knobs&) {
        return pt(-40, 606) + columnsSerpentine(255, 606, 110, 138, 8, 606, 400);
    }));

    // Two tracks from opposite edges: the first along the top and down the right, hooking
    // back to its cave right of the shooter; the second along the bottom and up the left,
    // hooking back to its cave left of the shooter. The ends are the quoted ones.
    LevelDesign seven = level(
        7, "interleaved twin hooks",
        [](const Knobs&) {
            return pt(340, 640) + pt(560, 630, 120) + pt(860, 598, 120) + pt(1130, 598, 80) +
                   pt(1130, 150, 80) + pt(610, 150, 40) + pt(610, 226, 40) + pt(760, 214);
        },
        [](const Knobs&) {
            return pt(1010, 66) + pt(72, 66, 80) + pt(72, 574, 80) + pt(520, 574, 33) + pt(520, 508, 33) +
                   pt(400, 514);
        });
    seven.first.head = {{-131, 636}, {106, 660}, {228, 667}};
    seven.first.tail = {{841, 223}, {966, 290}};
    seven.second.head = {{1394, 86}, {1232, 71}, {1119, 67}};
    seven.second.tail = {{305, 510}, {199, 410}};
    designs.push_back(seven);

    // Mirrored rectangular spirals, one in each half below the shooter.
    designs.push_back(level(
        8, "twin spirals",
        [](const Knobs&) {
            return rectSpiral(80, 70, 520, 604, {-40, 604}, 0, true, 80, 6, 110, 60);
        },
        [](const Knobs&) {
            return rectSpiral(748, 70, 1170, 600, {1300, 600}, 180, false, 80, 6, 110, 60);
        }));

    // Two combs of three leaning columns joined by a row over the shooter.
    designs.push_back(level(9, "leaning combs", [](const Knobs&) {
        Waypoints right = columnsSerpentine(210, 590, 1150, -140, 3, -60, 590);
        Waypoints left = columnsSerpentine(210, 590, 440, -140, 3, 590, 360);
        return sheared(right + left, 350, 10);
    }));

    // In from the top, three rows: along the top, back over the shooter, then down the left
    // side, slanting through the left tunnel, along the bottom and up through the right
    // tunnel to a cave beside it.
    LevelDesign four = level(4, "rows with two tunnels", [](const Knobs& k) {
        P2 leftTunnel{275, 200}, rightTunnel{1028, 200};
        P2 slant1 = P2::polar(-90 + k[1]), slant2 = P2::polar(90 + k[3]);
        return pt(200 + k[0], 760) + pt(200 + k[0], 598, 60) + pt(1120, 598, 35) + pt(1120, 528, 35) +
               pt(150, 528, 60) + pt(150, 420, 60) +
               Waypoints{{leftTunnel - slant1 * 140, 60}, {leftTunnel + slant1 * 105, 50}} +
               pt(leftTunnel.x + slant1.x * 105 + 60, k[2], 50) +
               pt(rightTunnel.x - slant2.x * 105 - 60, k[2], 50) +
               Waypoints{{rightTunnel - slant2 * 105, 50}, {rightTunnel + slant2 * 140, 50}} + pt(1040, 440);
    });
    four.layoutKnobs = {0, 24.250, 54.080, 8.750};
    four.knobs = {-4.720, 25.750, 54.480, 8.750};
    four.covers = {{0, 0, 40, 1, 10}, {1, 2, 25, 3, 10}};
    designs.push_back(four);

    // In from the top, down-right under the bridge above the shooter, round the right, bottom
    // and left edges, under the rock on the left and into a pocket beneath the shooter.
    LevelDesign ten = level(10, "loop with two tunnels", [](const Knobs& k) {
        P2 bridge{642, 575};
        P2 across = P2::polar(-20 + k[1]);
        return pt(k[0], 606) + pt(380, 606, 70) +
               Waypoints{{bridge - across * 130, 80}, {bridge + across * 125, 80}} + pt(k[2], 500, 70) +
               pt(k[2], 120, 70) + pt(80 + k[3], 120, 70) + pt(80 + k[3], 419, 56) + pt(420, 419, 60) +
               pt(420, 200, 70) + pt(660, 200);
    });
    ten.layoutKnobs = {-121.910, -0.200, 866, -3.125};
    ten.knobs = {-121.910, -0.400, 864.960, -1.250};
    ten.covers = {{1, 0, 40, 1, 8}, {0, 2, 40, 3, 25}};
    designs.push_back(ten);

    // Out of a hole on the left, up through a short tunnel and outward round the shooter in
    // a lap and a half of rectangle, to a cave above it.
    LevelDesign eleven = level(11, "outward spiral from a tunnel", [](const Knobs& k) {
        return pt(260 + k[1], 256 + k[0]) + pt(260, 500, 70) + pt(1050, 500, 70) + pt(1050, 186, 70) +
               pt(180, 186, 60) + pt(180, 620, 70) + pt(470, 620);
    });
    eleven.layoutKnobs = {0, 0};
    eleven.knobs = {0.520, 1.000};
    eleven.covers = {{0, 0, 10, 1, 20}};
    designs.push_back(eleven);

    // Down the left side through a tunnel, then one lap of a flower of petals round the
    // shooter, closing back beside the tunnel.
    LevelDesign twelve = level(12, "flower", [](const Knobs& k) {
        return pt(179 + k[1], 790 + k[0]) + pt(179, 330, kRound) + pt(179, 150, 45) +
               lobedSpiral({650, 372}, 450, 235, 96, 5, 0.15, 200, 245, 245 + 330, 12);
    });
    twelve.layoutKnobs = {13.497, -2.000};
    twelve.knobs = {13.497, 0.000};
    twelve.covers = {{0, 0, 20, 1, 20}};
    designs.push_back(twelve);
}

} // namespace levelauthor
