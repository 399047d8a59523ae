// Conversions to int that clamp to its range instead of overflowing (a float-to-int cast
// of a value out of range is undefined).
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace engine {

template <std::integral Whole> int saturatingInt(Whole value) {
    if (std::cmp_greater(value, std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (std::cmp_less(value, std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Truncates toward zero like a cast; NaN gives 0.
inline int saturatingInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace engine
