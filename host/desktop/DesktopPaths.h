// Where the desktop game keeps its progress and finds its content.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fenmarrow {

// --data-dir, else $XDG_DATA_HOME/fenmarrow (an absolute XDG_DATA_HOME only), else
// ~/.local/share/fenmarrow.
std::string dataDirectory(const std::string& requested);

// The file of the settings store inside the data directory.
std::string storeFile(const std::string& dataDir);

// The folders that may hold the content folder "note2", in the order they are tried: an
// installed game's own (the binary's folder joined with `contentFromExecutable`, so an
// unpacked or moved install finds its content), the configured `installDataDir`, then the
// build tree (the binary's folder and its parent).
std::vector<std::string> resourceCandidates(const std::string& executableDir,
                                            const std::string& contentFromExecutable,
                                            const std::string& installDataDir);

// The resource root (the folder holding "note2") for --resources DIR, which may name the
// root or the "note2" folder itself; nullopt when DIR holds no content folder.
std::optional<std::string> resourceRootFor(const std::string& dir);

// The folder of the running executable ("" when unknown).
std::string executableDirectory();

} // namespace fenmarrow
