// All level designs, theme by theme.
#include <algorithm>

#include "tools/levelauthor/Design.h"

namespace levelauthor {

std::vector<LevelDesign> allLevelDesigns() {
    std::vector<LevelDesign> designs;
    addTheme1(designs);
    addTheme2(designs);
    addTheme3(designs);
    addTheme4(designs);
    addTheme5(designs);
    addTheme6(designs);
    std::sort(designs.begin(), designs.end(), [](const LevelDesign& a, const LevelDesign& b) { return a.level < b.level; });
    return designs;
}

} // namespace levelauthor
