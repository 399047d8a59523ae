// Theme 3: levels 25 to 36.
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Shapes.h"

namespace levelauthor {

void addTheme3(std::vector<LevelDesign>& designs) {
    for (int level = 25; level <= 36; ++level) {
        LevelDesign d;
        d.level = level;
        d.family = "placeholder";
        d.first.shape = [](const Knobs&) { return rowsSerpentine(120, 1100, 600, -80, 3, -100, 500); };
        d.second.shape = [](const Knobs&) { return rowsSerpentine(120, 1100, 120, 70, 2, 1400, 600); };
        designs.push_back(d);
    }
}

} // namespace levelauthor
