// Replacing a file's content as one step: the text goes to "<path>.part", which is then
// renamed over `path`, so a crash or kill leaves the old file or the new one, never a part
// (at worst an orphan ".part" beside it).
#pragma once

#include <string>

namespace oxakit {

// False (and no ".part" left) when the text cannot be written or the file not replaced.
bool replaceFile(const std::string& path, const std::string& text);

} // namespace oxakit
