// Fitting a window's client area into the usable area of its display.
#include "engine/backend/WindowFit.h"

#include <algorithm>

namespace engine {
namespace {

// The client area's start along one axis: `wanted` (unset: centred), kept so that the frame,
// `before` and `after` it, stays inside [start, start + length); a frame larger than the area
// keeps its leading edge (the title bar) inside.
int placeAlong(int start, int length, int size, int before, int after, std::optional<int> wanted) {
    const int framed = before + size + after;
    const int centred = start + (length - framed) / 2 + before;
    const int lowest = start + before;
    const int highest = std::max(lowest, start + length - after - size);
    return std::clamp(wanted.value_or(centred), lowest, highest);
}

} // namespace

ScreenRect fitClientArea(const ScreenRect& usable, const FrameBorders& borders, ScreenSize wanted,
                         std::optional<ScreenPoint> position, ScreenSize minimum) {
    ScreenRect fitted;
    fitted.width =
        std::max(minimum.width, std::min(wanted.width, usable.width - borders.left - borders.right));
    fitted.height =
        std::max(minimum.height, std::min(wanted.height, usable.height - borders.top - borders.bottom));
    fitted.x = placeAlong(usable.x, usable.width, fitted.width, borders.left, borders.right,
                          position ? std::optional(position->x) : std::nullopt);
    fitted.y = placeAlong(usable.y, usable.height, fitted.height, borders.top, borders.bottom,
                          position ? std::optional(position->y) : std::nullopt);
    return fitted;
}

} // namespace engine
