// Picture menu items from files or sprite frames.
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

namespace {

// Builds picture items by turning file names, frame names or frames into sprites and passing them
// to the inherited initWithNormal. The three helpers answer an empty name or a null frame with
// nullptr, so a state without a picture skips the sprite factories. No state is kept here: once an
// item is made, the base class owns the choice of which sprite is shown.
Sprite* spriteFromFile(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
Sprite* spriteFromFrameName(const std::string& name) {
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}
Sprite* spriteFromFrame(SpriteFrame* frame) {
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    // Each state gets a sprite from its own call, even when two names are equal. A null result is
    // handled like a state that was given no picture.
    return autoreleased(item, item->initWithNormal(spriteFromFile(normalFile), spriteFromFile(selectedFile),
                                                   spriteFromFile(disabledFile), std::move(callback)));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const std::string& disabledFrame,
                                                         Callback callback) {
    auto* item = new MenuItemImage();
    return autoreleased(item, item->initWithNormal(spriteFromFrameName(normalFrame),
                                                   spriteFromFrameName(selectedFrame),
                                                   spriteFromFrameName(disabledFrame), std::move(callback)));
}

// Null is accepted for each frame. Without a normal one the item takes no size from a picture,
// because setNormalImage() sets the content size from an existing node.
MenuItemImage* MenuItemImage::createWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                     SpriteFrame* disabled, Callback callback) {
    auto* item = new MenuItemImage();
    return autoreleased(item, item->initWithNormal(spriteFromFrame(normal), spriteFromFrame(selected),
                                                   spriteFromFrame(disabled), std::move(callback)));
}

} // namespace engine
