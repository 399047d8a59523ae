// The content manifest built into the game: one line per name the game loads from its
// content folder, "file NAME SIZE CRC [WIDTHxHEIGHT]" (the figures of the content the build
// generated; see ContentFigures.h) or "frame NAME" (an atlas frame), then a "file" line for
// each other file the build generated there (atlas pages, textures, icons).
#pragma once

#include <string_view>

std::string_view contentManifest();
