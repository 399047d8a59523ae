// Opening a file to write a picture or a report into without ever blocking: a FIFO with no
// reader, a device or a folder at that name is refused instead of opened for writing.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

// `path` opened for writing from its start (made when missing, emptied when it is a regular
// file); nullptr with the reason in `why` when it cannot be opened or is not a regular file.
// The caller closes it with std::fclose.
std::FILE* openRegularFileForWriting(const std::string& path, std::string& why);

// Writes `bytes` to `path` through openRegularFileForWriting; false with the reason in `why`.
bool writeRegularFile(const std::string& path, const std::string& bytes, std::string& why);

} // namespace engine
