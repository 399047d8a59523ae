// Writes the authored control points of all levels as the level table's track data source.
#pragma once

#include <string>
#include <vector>

#include "tools/levelcheck/LevelRules.h"

namespace levelauthor {

// The C++ source of track/LevelTrackData.cpp for these levels (level 1 first, all of them).
std::string trackDataSource(const std::vector<levelcheck::LevelGeometry>& levels);

} // namespace levelauthor
