// The content manifest built into the game: one "file NAME" or "frame NAME" per line, the
// names the game loads from its content folder.
#pragma once

#include <string_view>

std::string_view contentManifest();
