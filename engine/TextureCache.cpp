// Texture cache keyed by full path, so one file reached through two names is decoded once.
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"

namespace engine {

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
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture)
        return nullptr;
    textures_[fullPath] = texture;
    if (file != fullPath)
        aliases_[file] = fullPath;
    return texture;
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
