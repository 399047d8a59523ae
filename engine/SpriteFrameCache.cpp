// Reading the atlas property list: `frames` (name -> frame, offset, rotated, sourceSize)
// and `metadata` (format, textureFileName). Frames are checked against their page before
// any of them is added.
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Reads exactly `count` numbers out of a brace text such as "{{1,2},{3,4}}".
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces, commas and spaces all count as separators, so "{{1,2},{3,4}}" with a count of 4
    // yields 1, 2, 3, 4.
    const char* p = text.c_str();
    int found = 0;
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // `end == p` means strtof found no number here. `found == count` means one number too
        // many, and testing it before the store keeps `out` from being overrun: "{1,2,3}" with a
        // count of 2 fails at the 3.
        if (end == p || found == count)
            return false;
        out[found++] = value;
        p = end;
    }
    // Too few numbers fail as well: "{1,2}" with a count of 4 stops at 2, and an empty text at 0.
    return found == count;
}

struct ParsedFrame {
    std::string name;
    Rect rect;
    Vec2 offset;
    Size sourceSize;
};

// Fills `frame` from one entry of `frames`; on failure returns what is wrong.
std::string parseFrame(const std::string& name, const PlistValue& entry, ParsedFrame& frame) {
    float r[4], o[2], s[2];
    const PlistValue* rect = entry.find("frame");
    if (!rect || !parseNumbers(rect->asString(), r, 4))
        return "frame \"" + name + "\" has no valid \"frame\"";
    if (r[2] <= 0 || r[3] <= 0)
        return "frame \"" + name + "\" is empty";
    const PlistValue* rotated = entry.find("rotated");
    if (rotated && rotated->asBool())
        return "frame \"" + name + "\" is rotated, which this reader does not support";
    const PlistValue* offset = entry.find("offset");
    // A missing offset means zero, but one that is present and malformed fails the frame.
    if (!offset) {
        o[0] = o[1] = 0;
    } else if (!parseNumbers(offset->asString(), o, 2)) {
        return "frame \"" + name + "\" has no valid \"offset\"";
    }
    const PlistValue* sourceSize = entry.find("sourceSize");
    if (!sourceSize) {
        // Without a source size, the frame's own width and height stand in for it.
        s[0] = r[2], s[1] = r[3];
    } else if (!parseNumbers(sourceSize->asString(), s, 2)) {
        return "frame \"" + name + "\" has no valid \"sourceSize\"";
    }
    // Written only after every check has passed, so a failed parse leaves `frame` as it was.
    frame = {name, Rect(r[0], r[1], r[2], r[3]), Vec2(o[0], o[1]), Size(s[0], s[1])};
    // The empty string means success; load() tests for it.
    return "";
}

// The page an atlas at `path` names in its metadata (relative to the atlas), else the
// picture of the atlas's own name; empty when the name leads out of the resource folder.
std::string pageOf(const std::string& path, const PlistValue* metadata) {
    const PlistValue* pageName = metadata ? metadata->find("textureFileName") : nullptr;
    if (pageName && !pageName->asString().empty()) {
        if (!FileUtils::isContainedName(pageName->asString()))
            return "";
        return FileUtils::directoryOf(path) + pageName->asString();
    }
    const auto dot = path.find_last_of('.');
    // "ui/hero.plist" gives "ui/hero.png". When the path holds no dot at all, `dot` is npos and
    // substr keeps the whole path.
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // The null texture name tells load() to take the page from the metadata.
    return load(plist, nullptr);
}

void SpriteFrameCache::prefetchPages(const std::vector<std::string>& plists) {
    std::vector<std::string> pages;
    for (const std::string& plist : plists) {
        const std::string path = FileUtils::getInstance().findFile(plist);
        // Atlases already loaded have their page, so they are not parsed again.
        if (path.empty() || loadedFiles_.count(path))
            continue;
        std::optional<PlistValue> root = loadPlistFile(path);
        // load() builds its page path with the same pageOf, so its later addImage call arrives at
        // the file whose decode is started here. An unreadable plist or a refused page name gives
        // an empty string and is skipped.
        const std::string page = root ? pageOf(path, root->find("metadata")) : "";
        if (!page.empty())
            pages.push_back(page);
    }
    TextureCache::getInstance().prefetch(pages);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

// Works in two phases: everything up to the end of the checking loop can fail and leaves `frames_`
// and `loadedFiles_` untouched; only then are the frames stored. A page fetched before a later
// failure stays in TextureCache.
bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty())
        return false;
    // The full path is the key, so a plist reached through two names loads once. A repeated call
    // with a different `textureFile` also ends here and keeps the first page.
    if (loadedFiles_.count(path))
        return true;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "engine: atlas \"%s\" not loaded: %s\n", path.c_str(), why.c_str());
        return false;
    };

    std::optional<PlistValue> root = loadPlistFile(path);
    if (!root)
        return false;
    const PlistValue* frames = root->find("frames");
    if (!frames || !frames->isDict())
        return fail("no \"frames\" dictionary");
    const PlistValue* metadata = root->find("metadata");
    // Missing metadata or a missing format counts as format 2.
    const int format = metadata && metadata->find("format") ? metadata->find("format")->asInt(-1) : 2;
    if (format != 1 && format != 2)
        return fail("format " + std::to_string(format) + " is not 1 or 2");

    const std::string pagePath = textureFile ? *textureFile : pageOf(path, metadata);
    if (pagePath.empty()) {
        // Looked up again only to quote the refused name in the message.
        const PlistValue* pageName = metadata ? metadata->find("textureFileName") : nullptr;
        return fail("its page \"" + (pageName ? pageName->asString() : std::string()) +
                    "\" lies outside the resource folder");
    }
    Texture2D* page = TextureCache::getInstance().addImage(pagePath);
    if (!page)
        return fail("its page \"" + pagePath + "\" cannot be loaded");

    // `keys()` and `items()` are read in parallel: the same index gives a frame's name and its
    // entry.
    std::vector<ParsedFrame> parsed(frames->keys().size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const std::string& name = frames->keys()[i];
        std::string why = parseFrame(name, frames->items()[i], parsed[i]);
        if (!why.empty())
            return fail(why);
        const Rect& r = parsed[i].rect;
        // Touching the far edge is allowed: on a page 256 pixels wide, a frame 100 wide fits at x
        // 156 but not at 157. The page size is known even when Texture2D puts off decoding, since
        // it then comes from the picture's header.
        if (r.getMinX() < 0 || r.getMinY() < 0 || r.getMaxX() > page->getPixelsWide() ||
            r.getMaxY() > page->getPixelsHigh()) {
            return fail("frame \"" + name + "\" lies outside its " + std::to_string(page->getPixelsWide()) +
                        "x" + std::to_string(page->getPixelsHigh()) + " page");
        }
    }

    // Creates the entry even when `frames` is empty, so such an atlas still counts as loaded.
    auto& added = loadedFiles_[path];
    for (const ParsedFrame& frame : parsed) {
        SpriteFrame* spriteFrame = SpriteFrame::create(page, frame.rect, frame.offset, frame.sourceSize);
        // Replaces a frame of the same name from an earlier file. That file's list keeps its old
        // pointer, which is how removeSpriteFramesFromFile tells that the name has changed hands.
        frames_[frame.name] = spriteFrame;
        added.emplace_back(frame.name, spriteFrame);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored, and a frame already stored under the name stays.
    if (frame)
        frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is borrowed: a caller that keeps it past the frame's removal from the cache
    // needs a reference of its own.
    return found != frames_.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // Tries the name as given first, which matches when it is the stored full path, and only then
    // asks FileUtils to find the file.
    auto loaded = loadedFiles_.find(plist);
    if (loaded == loadedFiles_.end())
        loaded = loadedFiles_.find(FileUtils::getInstance().findFile(plist));
    if (loaded == loadedFiles_.end())
        return;
    for (const auto& [name, added] : loaded->second) {
        auto frame = frames_.find(name);
        // A later file may have put another frame under the same name: that one stays.
        if (frame != frames_.end() && frame->second.get() == added)
            frames_.erase(frame);
    }
    // Comes after the loop, which walks the list this erases. From here on the plist can be loaded
    // afresh.
    loadedFiles_.erase(loaded);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Touches only the name table; the plist that added the frame still counts as loaded.
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the reference `frames_` itself holds.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::removeAllSpriteFrames() {
    // Both maps are cleared together: with `loadedFiles_` left filled, load() would return early
    // and add nothing.
    frames_.clear();
    loadedFiles_.clear();
}

bool SpriteFrameCache::isLoaded(const std::string& plist) const {
    if (loadedFiles_.count(plist))
        return true;
    const std::string path = FileUtils::getInstance().findFile(plist);
    return !path.empty() && loadedFiles_.count(path);
}

} // namespace engine
