// A menu item made of pictures named by file or by sprite frame: normal, selected and
// optionally disabled. An empty name means no picture for that state.
#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

class MenuItemImage : public MenuItemSprite {
  public:
    // Picture files (through TextureCache).
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = nullptr);
    // Frames of SpriteFrameCache.
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame = "",
                                                     Callback callback = nullptr);
    static MenuItemImage* createWithSpriteFrames(SpriteFrame* normal, SpriteFrame* selected,
                                                 SpriteFrame* disabled = nullptr,
                                                 Callback callback = nullptr);

  protected:
    MenuItemImage() = default;
};

} // namespace engine
