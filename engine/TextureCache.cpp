// Texture cache keyed by full path, so one file reached through two names is decoded once.
#include "engine/TextureCache.h"

#include "engine/BackgroundLaunch.h"
#include "engine/FileUtils.h"
#include "engine/PictureCodec.h"

namespace engine {

namespace {

// A prefetch's decode, on a worker thread of its own that frees the decoder's state for
// that thread as it ends.
std::optional<Pixels> decodeInBackground(const std::string& fullPath) {
    std::optional<Pixels> pixels = decodePicture(fullPath);
    if constexpr (kBackgroundLaunch == std::launch::async)
        releasePictureDecodingOfThisThread();
    return pixels;
}

} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    if (textures_.count(name))
        return name;
    auto alias = aliases_.find(name);
    if (alias != aliases_.end())
        return alias->second;
    return FileUtils::getInstance().findFile(name);
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = textureForKey(file))
        return cached;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty())
        return nullptr;
    if (Texture2D* cached = textureForKey(fullPath)) {
        aliases_[file] = fullPath;
        return cached;
    }
    auto decoding = decoding_.find(fullPath);
    Texture2D* texture = nullptr;
    if (decoding != decoding_.end()) {
        texture = Texture2D::createWithDecodedFile(fullPath, decoding->second.get());
        decoding_.erase(decoding);
        if (texture)
            toUpload_.emplace_back(texture);
    } else {
        texture = Texture2D::createWithFile(fullPath);
    }
    if (!texture)
        return nullptr;
    textures_[fullPath] = texture;
    if (file != fullPath)
        aliases_[file] = fullPath;
    return texture;
}

Texture2D* TextureCache::addBlurredImage(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (fullPath.empty())
        return nullptr;
    const std::string key = fullPath + "#blurred";
    if (auto cached = textures_.find(key); cached != textures_.end())
        return cached->second.get();
    Texture2D* blurred = Texture2D::createBlurredFromFile(fullPath);
    addTexture(key, blurred);
    return blurred;
}

void TextureCache::prefetch(const std::vector<std::string>& files) {
    // Nothing to decode ahead when pictures are decoded as they are drawn.
    if (Texture2D::decodesWhenDrawn())
        return;
    // The decoders set themselves up on first use; do that here, not on the threads.
    preparePictureDecoding();
    for (const std::string& file : files) {
        const std::string fullPath = FileUtils::getInstance().findFile(file);
        if (fullPath.empty() || textureForKey(fullPath) || decoding_.count(fullPath))
            continue;
        decoding_.emplace(fullPath, std::async(kBackgroundLaunch, decodeInBackground, fullPath));
    }
}

void TextureCache::uploadNextPrefetched(Renderer& renderer) {
    if (toUpload_.empty())
        return;
    toUpload_.front()->deviceTexture(renderer);
    toUpload_.erase(toUpload_.begin());
}

void TextureCache::dropPrefetched() {
    for (auto& [path, decoding] : decoding_)
        decoding.wait();
    decoding_.clear();
    toUpload_.clear();
}

TextureCache::~TextureCache() {
    dropPrefetched();
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture)
        return;
    aliases_.erase(key);
    textures_[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = textures_.find(keyFor(key));
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string fullKey = keyFor(key);
    // A run that never draws never uploads: a dropped picture must not wait in the queue.
    if (auto found = textures_.find(fullKey); found != textures_.end())
        std::erase(toUpload_, found->second);
    textures_.erase(fullKey);
    std::erase_if(aliases_, [&](const auto& alias) { return alias.second == fullKey; });
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            const std::string fullKey = it->first;
            it = textures_.erase(it);
            std::erase_if(aliases_, [&](const auto& alias) { return alias.second == fullKey; });
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    dropPrefetched();
    textures_.clear();
    aliases_.clear();
}

int TextureCache::reloadAllTextures() {
    Texture2D::releaseDeviceTextures(nullptr); // textures outside the cache upload again too
    int failures = 0;
    for (auto& [key, texture] : textures_) {
        if (!texture->reload())
            ++failures;
    }
    return failures;
}

} // namespace engine
