// One picture of a texture: the texel rectangle it occupies, and for trimmed atlas
// pictures the offset of that rectangle from the centre of the original picture and the
// original size.
#pragma once

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // The whole `rect` (texels from the texture's top left) as an untrimmed picture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // `offset`: centre of the rectangle minus centre of the original picture, in points with
    // y up; `originalSize`: the picture before trimming. nullptr without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // Same texture, rectangle, offset and original size.
    bool showsSameAs(const SpriteFrame& other) const {
        return texture_ == other.texture_ && rect_ == other.rect_ && offset_ == other.offset_ &&
               originalSize_ == other.originalSize_;
    }

  private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
