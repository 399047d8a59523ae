// File lookup through the resource root and search paths.
#include "engine/FileUtils.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Turns resource names into paths by trying each search path in order and then the resource root.
// findFile remembers hits in found_, which every change of root or search paths clears. The public
// readers build on it and report failures to stderr, returning an empty string.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = root;
    // Remembered paths were built from the old root, so they must go.
    forgetFound();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    forgetFound();
}

void FileUtils::addSearchPath(const std::string& path) {
    // A path added here is tried after the existing search paths but still before the bare root.
    searchPaths_.push_back(path);
    forgetFound();
}

void FileUtils::forgetFound() {
    std::lock_guard<std::mutex> lock(foundMutex_);
    found_.clear();
}

std::string FileUtils::findFile(const std::string& name) const {
    {
        // The lock covers only the map and not the disk search. Two threads may search for the
        // same name at once; emplace then keeps the first entry.
        std::lock_guard<std::mutex> lock(foundMutex_);
        if (auto known = found_.find(name); known != found_.end())
            return known->second;
    }
    std::string path = searchFor(name);
    // Misses are not remembered, so a file created later is still found.
    if (!path.empty()) {
        std::lock_guard<std::mutex> lock(foundMutex_);
        found_.emplace(name, path);
    }
    return path;
}

std::string FileUtils::searchFor(const std::string& name) const {
    if (name.empty())
        return "";
    if (name.front() == '/')
        return isReadableFile(name) ? name : "";
    for (const std::string& searchPath : searchPaths_) {
        // Relative search paths hang below the root: with root "/res" and path "hd", "a.png" is
        // tried as "/res/hd/a.png" and then "/res/a.png".
        const std::string dir = !searchPath.empty() && searchPath.front() == '/'
                                    ? searchPath
                                    : joinPath(resourceRoot_, searchPath);
        std::string candidate = joinPath(dir, name);
        if (isReadableFile(candidate))
            return candidate;
    }
    std::string candidate = joinPath(resourceRoot_, name);
    return isReadableFile(candidate) ? candidate : "";
}

bool FileUtils::isContainedName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    for (size_t start = 0; start <= name.size();) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        // Compares whole segments: "a/../b" is refused, while "a..b" passes.
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2)
            return false;
        start = slash + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findFile(name);
    if (path.empty()) {
        std::fprintf(stderr, "engine: file not found: \"%s\" (resource root \"%s\", %zu search paths)\n",
                     name.c_str(), resourceRoot_.c_str(), searchPaths_.size());
    }
    return path;
}

// An empty result can mean a missing file, a failed read or a file with no bytes; only the first
// two print a message.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty())
        return "";
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !in.is_open()) {
        std::fprintf(stderr, "engine: cannot read \"%s\"\n", path.c_str());
        return "";
    }
    return bytes;
}

bool FileUtils::isReadableFile(const std::string& path) {
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

std::string FileUtils::directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept, so a file name can be appended directly: "ui/a.png" gives "ui/", and
    // "a.png" gives "".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

} // namespace engine
