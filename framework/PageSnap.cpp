// The page-snap rule.
#include "framework/PageSnap.h"

#include <cmath>

namespace oxakit {

// Picks the page from the drag's travel, or else its speed, then limits it to existing pages.
// Positive travel means the offset fell, which leads to the next page.
std::optional<int> pageSnapTarget(const PageSnapInput& in) {
    if (in.pageLength <= 0.0f)
        return std::nullopt;
    float lastPage = in.containerLength / in.pageLength - 1.0f;
    float travel = static_cast<float>(in.beginOffset) - in.currentOffset;
    float speed = in.elapsedTicks != 0 ? travel / static_cast<float>(in.elapsedTicks) : 0.0f;

    int target = in.currentPage;
    if (static_cast<int>(std::fabs(travel)) >= in.pageLength * 0.1f) {
        target += travel > 0.0f ? 1 : -1;
    } else if (static_cast<int>(std::fabs(speed)) >= 0.2f) {
        target += speed > 0.0f ? 1 : -1;
    }
    // A container of 800 with pages of 320 gives lastPage 1.5, so target 2 becomes 1.
    if (static_cast<float>(target) > lastPage)
        target = static_cast<int>(lastPage);
    if (target < 0)
        target = 0;
    return target;
}

} // namespace oxakit
