// Lit stone in a theme's material, cut to any outline: covers and the cave are made of it.
#pragma once

#include <cstdint>
#include <functional>

#include "content/Image.h"
#include "content/Themes.h"

namespace content {

// `outline(x, y)` is the signed distance to the shape's edge in pixels (negative
// inside); (lx, ly) points toward the light in picture coordinates (x right, y down).
Image litStone(int w, int h, const Theme& t, const std::function<double(double, double)>& outline, double lx,
               double ly, std::uint32_t seed);

} // namespace content
