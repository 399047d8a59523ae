// File lookup for every resource the engine loads: a resource root set by the host plus
// an ordered list of search paths below it, checked in turn for a readable file.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& getInstance();

    // The folder relative search paths start from (the host sets it once at launch).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Search paths are tried in order; a relative one is taken below the resource root.
    // The resource root itself is always tried last.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first readable file of that name, or "" with one line on
    // standard error when there is none. An absolute name is only checked as it is.
    std::string fullPathForFilename(const std::string& name) const;
    // The same lookup, silent: for probing whether an optional file exists. A file once
    // found is remembered until the root or the search paths change (sounds are looked up
    // at every play); a name not found is looked for again each time.
    std::string findFile(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !findFile(name).empty(); }

    // The whole file as bytes, or "" with one line on standard error when it cannot be read.
    std::string getStringFromFile(const std::string& name) const;

    static bool isReadableFile(const std::string& path);
    // True for a relative name that stays below its folder: not absolute, no ".." part.
    // Names read from content files (atlas pages, particle textures, font pages) must be.
    static bool isContainedName(const std::string& name);
    // "a/b/c.png" -> "a/b/"; "c.png" -> "".
    static std::string directoryOf(const std::string& path);

  private:
    FileUtils() = default;

    std::string searchFor(const std::string& name) const;
    void forgetFound();

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    // Lookups also come from the threads that decode pictures ahead.
    mutable std::mutex foundMutex_;
    mutable std::unordered_map<std::string, std::string> found_;
};

} // namespace engine
