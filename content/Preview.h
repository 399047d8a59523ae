// Mock game screens: a level's background scaled to the design screen with its covers,
// cave, shooter and a chain of balls placed the way the game places them.
#pragma once

#include <string>

#include "content/Generator.h"

namespace content {

// Writes level-NN.png for every level; returns the first level's screen.
Image writeLevelPreviews(const Generated& generated, const std::string& dir);

} // namespace content
