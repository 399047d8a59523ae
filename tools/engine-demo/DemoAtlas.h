// The demo's test atlas, drawn at start-up: shaded balls (one white for tinting), eight
// frames of a turning striped ball, a soft glow, a ring and a rounded tile, packed on
// one PNG page with its property list in the shared atlas format.
#pragma once

#include <string>

namespace demo {

// The atlas' file name below the folder; its frames are named like "ball_white.png".
inline constexpr const char* kAtlasFile = "demo.plist";
inline constexpr int kSpinFrames = 8;

// Writes "demo.png" and "demo.plist" into `folder` (created if needed). False with one line
// on stderr when a file cannot be written.
bool writeDemoAtlas(const std::string& folder);

} // namespace demo
