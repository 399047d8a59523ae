// A level drawn as a 1280 × 720 PNG for a person to judge: tracks, covers, shooter, its second
// place, the button corner and the panel column.
#pragma once

#include <string>

#include "tools/levelcheck/LevelRules.h"

namespace levelcheck {

// false when the file cannot be written.
bool drawLevelPicture(const LevelGeometry& geometry, const std::string& file);

} // namespace levelcheck
