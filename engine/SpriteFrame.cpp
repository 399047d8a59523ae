// SpriteFrame construction.
#include "engine/SpriteFrame.h"

namespace engine {

// Builds frames: the short form fills in a zero offset and the rectangle's own size, and the full
// form runs init and passes its result to autoreleased.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    return autoreleased(frame, frame->init(texture, rect, offset, originalSize));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const Vec2& offset, const Size& originalSize) {
    // Checked first, so a refused frame has no fields set.
    if (!texture)
        return false;
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

} // namespace engine
