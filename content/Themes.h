// The six level themes (twelve levels each) and the seventh, locked card: names and
// palettes shared by the backgrounds, covers, theme cards and titles.
#pragma once

#include "content/Image.h"

namespace content {

enum class ThemeKind { Jungle, Desert, Ice, Volcano, Ocean, NightSky, Locked };

struct Theme {
    int number; // 1 ... 7
    ThemeKind kind;
    const char* title;
    Rgba groundLight, groundDark; // the ground's two main tones
    Rgba grooveBed, grooveRim;    // the carved track
    Rgba accent;                  // glows, rims, title colour
    Rgba stone;                   // rocks, pedestals, covers
};

const Theme& theme(int number); // 1 ... 7
inline const Theme& themeOfLevelNumber(int level) {
    return theme((level - 1) / 12 + 1);
}

} // namespace content
