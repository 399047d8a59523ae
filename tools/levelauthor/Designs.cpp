// All level designs, theme by theme.
#include <algorithm>
#include <utility>

#include "tools/levelauthor/Design.h"

namespace levelauthor {

// Collects the designs that the six theme functions append and sorts them by level number, so the
// themes may add theirs in any order; level() fills in number, family and shapes only.
LevelDesign level(int number, const char* family, ShapeFunction first, ShapeFunction second) {
    LevelDesign d;
    d.level = number;
    d.family = family;
    d.first.shape = std::move(first);
    d.second.shape = std::move(second);
    return d;
}

std::vector<LevelDesign> allLevelDesigns() {
    std::vector<LevelDesign> designs;
    addTheme1(designs);
    addTheme2(designs);
    addTheme3(designs);
    addTheme4(designs);
    addTheme5(designs);
    addTheme6(designs);
    // std::sort is not stable, so designs sharing a level number would come out in unspecified
    // order.
    std::sort(designs.begin(), designs.end(),
              [](const LevelDesign& a, const LevelDesign& b) { return a.level < b.level; });
    return designs;
}

} // namespace levelauthor
