// Where a new window stands: its client area (the part the game draws in, without the window
// manager's frame) fitted into the usable area of its display.
#pragma once

#include <optional>

namespace engine {

// A point in screen pixels, origin top left.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// A width and height in screen pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// A rectangle in screen pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ScreenPoint origin() const { return {x, y}; }
    ScreenSize size() const { return {width, height}; }
    bool operator==(const ScreenRect&) const = default;
};

// The window manager's frame around the client area, in pixels on each side.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The client area for a window that wants `wanted`'s size with its top-left corner at
// `position` (unset: centred) on a display whose usable area (the screen less its panels) is
// `usable`: no larger than that area less the frame, though never below `minimum`, and moved
// so that the frame lies inside the area.
ScreenRect fitClientArea(const ScreenRect& usable, const FrameBorders& borders, ScreenSize wanted,
                         std::optional<ScreenPoint> position, ScreenSize minimum);

} // namespace engine
