// XDG data directory, store file and content folder lookup.
#include "host/desktop/DesktopPaths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fenmarrow {
namespace fs = std::filesystem;

namespace {

// Works out where progress is stored and which folders may hold the content. Nothing here creates
// a folder: the functions build paths, and only resourceRootFor checks a folder for content. A
// caller can pass executableDirectory's result to resourceCandidates and try the candidates in
// order with resourceRootFor.
constexpr const char* kContentFolder = "note2";

// An empty HOME counts as unset. The user database is asked next, and the last resort is the
// current folder.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

std::string dataDirectory(const std::string& requested) {
    if (!requested.empty())
        return requested;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return (fs::path(xdg) / "fenmarrow").string();
    return (fs::path(homeDirectory()) / ".local" / "share" / "fenmarrow").string();
}

std::string storeFile(const std::string& dataDir) {
    return (fs::path(dataDir) / "progress.sqlite").string();
}

std::vector<std::string> resourceCandidates(const std::string& executableDir,
                                            const std::string& contentFromExecutable,
                                            const std::string& installDataDir) {
    std::vector<std::string> candidates;
    // Normalising removes the "..": "/opt/game/bin" with "../share/game" becomes
    // "/opt/game/share/game". An unknown executable folder skips this entry and the build tree's.
    if (!executableDir.empty() && !contentFromExecutable.empty())
        candidates.push_back((fs::path(executableDir) / contentFromExecutable).lexically_normal().string());
    if (!installDataDir.empty())
        candidates.push_back(installDataDir);
    if (!executableDir.empty()) {
        candidates.push_back(executableDir);
        candidates.push_back(fs::path(executableDir).parent_path().string());
    }
    return candidates;
}

std::optional<std::string> resourceRootFor(const std::string& dir) {
    std::error_code error;
    fs::path path = fs::absolute(fs::path(dir), error).lexically_normal();
    if (error)
        return std::nullopt;
    // A trailing slash leaves an empty last part, which would defeat the name comparison below.
    // "." also gets here, as the current folder with a slash at its end.
    if (!path.has_filename())
        path = path.parent_path(); // "a/note2/" -> "a/note2"
    if (isDirectory(path / kContentFolder))
        return path.string();
    // Tried second, so a folder named "note2" that itself holds a "note2" is taken as the root.
    if (path.filename() == kContentFolder && isDirectory(path))
        return path.parent_path().string();
    return std::nullopt;
}

std::string executableDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // The link is Linux's own; when it cannot be read, the result is empty, which
    // resourceCandidates accepts.
    return error ? std::string() : self.parent_path().string();
}

} // namespace fenmarrow
