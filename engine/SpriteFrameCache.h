// The process-wide sprite-frame cache: reads property-list atlases (one page each) and
// keeps their frames by name for sprites and animations.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of the atlas `plist` (found through FileUtils) over the page named
    // by its metadata (relative to the plist's folder). Loading a file again does nothing.
    // All or nothing: a missing or malformed file, a missing page or a frame outside its
    // page adds no frame and says why in one line on stderr; returns false then.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the page given by the caller instead of the metadata's name.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Starts decoding the pages of the atlases `plists` side by side (TextureCache::prefetch);
    // adding an atlas afterwards takes its decoded page. Files that cannot be read are left
    // for addSpriteFramesWithFile to report.
    void prefetchPages(const std::vector<std::string>& plists);
    // A frame made at run time; replaces any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name, or nullptr (quietly: callers may probe).
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    // Forgets the frames that `plist` added (unless replaced by another file since).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();

    bool isLoaded(const std::string& plist) const;
    std::size_t size() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Full path of each loaded plist -> the frames it added (pointers only compared).
    std::map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> loadedFiles_;
};

} // namespace engine
