// The page choice of a paging scroll view when a drag ends, kept apart from the view so
// that the rule can be checked on plain numbers.
#pragma once

#include <optional>

namespace oxakit {

struct PageSnapInput {
    float pageLength;      // the view's size on the paging axis
    float containerLength; // the container's size on the paging axis
    int beginOffset;       // content offset on the axis when the touch began, whole pixels
    float currentOffset;   // content offset on the axis now
    long elapsedTicks;     // processor-time ticks (clock()) since the touch began
    int currentPage;
};

// The page to settle on: one page on from the current one when the drag travelled at
// least a tenth of a page (or, failing that, was fast enough), clamped to the pages that
// exist. nullopt when the page length is not positive (no snap).
std::optional<int> pageSnapTarget(const PageSnapInput& in);

} // namespace oxakit
