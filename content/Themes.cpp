// Theme palettes.
#include "content/Themes.h"

#include <array>
#include <stdexcept>

namespace content {

// Looks up a theme by its number in a table built on the first call and kept for the rest of the
// program, so callers may hold on to the returned reference. themeOfLevelNumber feeds it from a
// level number: level 13 gives (13 - 1) / 12 + 1 = 2.
const Theme& theme(int number) {
    static const std::array<Theme, 7> kThemes{{
        {1, ThemeKind::Jungle, "Emerald Jungle", rgb255(104, 156, 58), rgb255(46, 92, 34),
         rgb255(104, 92, 74), rgb255(150, 138, 110), rgb255(250, 214, 90), rgb255(128, 120, 104)},
        {2, ThemeKind::Desert, "Sunstone Desert", rgb255(236, 196, 128), rgb255(196, 140, 80),
         rgb255(160, 96, 58), rgb255(214, 150, 96), rgb255(255, 176, 64), rgb255(190, 120, 80)},
        {3, ThemeKind::Ice, "Frost Peaks", rgb255(226, 242, 252), rgb255(150, 196, 228), rgb255(70, 132, 190),
         rgb255(200, 232, 252), rgb255(150, 230, 255), rgb255(170, 206, 230)},
        {4, ThemeKind::Volcano, "Ember Caldera", rgb255(84, 70, 66), rgb255(34, 28, 30), rgb255(52, 40, 38),
         rgb255(110, 86, 74), rgb255(255, 120, 30), rgb255(80, 66, 62)},
        {5, ThemeKind::Ocean, "Coral Deep", rgb255(70, 170, 176), rgb255(22, 94, 124), rgb255(200, 184, 140),
         rgb255(236, 222, 180), rgb255(255, 140, 120), rgb255(150, 170, 160)},
        {6, ThemeKind::NightSky, "Starlit Sky", rgb255(56, 52, 128), rgb255(12, 14, 46), rgb255(34, 30, 70),
         rgb255(200, 196, 230), rgb255(255, 226, 130), rgb255(120, 114, 170)},
        {7, ThemeKind::Locked, "Coming Soon", rgb255(120, 120, 130), rgb255(60, 60, 70), rgb255(80, 80, 90),
         rgb255(140, 140, 150), rgb255(200, 200, 210), rgb255(110, 110, 120)},
    }};
    // Checked before indexing because std::array's operator[] does no range check; level 85 maps
    // to 8 and ends here.
    if (number < 1 || number > 7)
        throw std::out_of_range("no theme " + std::to_string(number));
    // Rows are found by position, so their order must follow the numbers from 1 up.
    return kThemes[static_cast<size_t>(number - 1)];
}

} // namespace content
