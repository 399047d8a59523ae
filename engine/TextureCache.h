// The process-wide texture cache: each picture file is decoded once and shared by every
// sprite that shows it. Keys are the names the pictures were added under.
#pragma once

#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/Pixels.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of `file` (looked up through FileUtils), decoded on first use and kept.
    // nullptr when the file is missing or no picture (one line on stderr).
    Texture2D* addImage(const std::string& file);
    // A soft blur of `file`'s picture, smaller than the picture and meant to be drawn
    // stretched to its size (Texture2D::createBlurredFromFile); made on first use and kept.
    // nullptr when the file is missing or no picture.
    Texture2D* addBlurredImage(const std::string& file);
    // Starts decoding each of `files` on a thread of its own, so that large pictures are
    // read side by side while the caller goes on; addImage of one of them takes its pixels
    // then, waiting for them if need be. Files cached or decoding already, and missing
    // files (addImage reports them), are left out.
    void prefetch(const std::vector<std::string>& files);
    // Uploads the next picture that came from a prefetch to `renderer`, so the pictures a
    // loading screen reads reach the device one per frame before a screen draws them.
    void uploadNextPrefetched(Renderer& renderer);
    // Adds a texture made at run time under `key` (replacing any texture of that key).
    void addTexture(const std::string& key, Texture2D* texture);
    // The cached texture of `key` (a name given to addImage, or any name FileUtils finds
    // the same file under), or nullptr.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // After the drawing context was lost: reads every cached file texture again, and every
    // texture (cached or not) uploads again on next use. Returns how many files failed.
    int reloadAllTextures();

    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    ~TextureCache();
    // Waits for every decode under way and frees what was not taken.
    void dropPrefetched();
    // Entries stored under the full path; `aliases_` maps the names asked for to it.
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, std::string> aliases_;
    // Decodes started by prefetch, by full path.
    std::map<std::string, std::future<std::optional<Pixels>>> decoding_;
    // Prefetched pictures taken by addImage and not uploaded yet, oldest first.
    std::vector<RefPtr<Texture2D>> toUpload_;

    // The stored key for a name: itself, its alias, or the file FileUtils finds for it.
    std::string keyFor(const std::string& name) const;
};

} // namespace engine
