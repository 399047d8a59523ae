// Sprite: the texture rectangle as one quad, placed inside the content size (centred plus
// the trim offset) and mapped to the world by the node's transform.
#include "engine/Sprite.h"

#include <cstdio>
#include <utility>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

// Shows a rectangle of a texture as one quad. The factories end in init, which sets the anchor,
// followed by a texture rectangle or a frame where one is given. The three-argument setTextureRect
// changes rectangle, trim offset and content size together and drops the remembered frame; draw
// derives the quad from these values on each call.
Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance().addImage(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // A null texture gives an empty rectangle, so the sprite is still created, with content size
    // zero.
    return createWithTexture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame)
        std::fprintf(stderr, "engine: no sprite frame \"%s\"; the sprite stays empty\n", frameName.c_str());
    // A null frame is passed on: setDisplayFrame ignores it, and the caller still gets a sprite.
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init())
        return false;
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init())
        return false;
    setDisplayFrame(frame);
    return true;
}

// Any earlier trim offset is reset to zero along with the rectangle.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, Vec2(), rect.size);
}

void Sprite::setTextureRect(const Rect& rect, const Vec2& offset, const Size& untrimmedSize) {
    rect_ = rect;
    offset_ = offset;
    frame_ = nullptr;
    setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
    // Must follow setTextureRect, which clears frame_.
    frame_ = frame;
}

// Compares values, not the frame pointer, so another frame with the same data also counts. Flips,
// colour and blending are not considered.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && texture_ == frame->getTexture() && rect_ == frame->getRect() &&
           offset_ == frame->getOffset() && getContentSize() == frame->getOriginalSize();
}

// Builds a frame on first request and keeps it until the rectangle changes. Returns null when
// there is neither a frame nor a texture.
SpriteFrame* Sprite::displayFrame() {
    if (!frame_ && texture_)
        frame_ = SpriteFrame::create(texture_, rect_, offset_, getContentSize());
    return frame_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    const Size& size = getContentSize();
    // Content 100 x 80 with a 60 x 40 rectangle at offset (5, -10) gives x from 25 to 85 and y
    // from 10 to 50. With flipX_ the offset is mirrored too, and x runs from 15 to 75.
    const float x0 = (size.width - rect_.size.width) / 2 + (flipX_ ? -offset_.x : offset_.x);
    const float y0 = (size.height - rect_.size.height) / 2 + (flipY_ ? -offset_.y : offset_.y);
    const float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    // The corners keep their order when flipped; the flip flags go to the renderer separately.
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2{x0, y0}), nodeToWorld.apply(Vec2{x1, y0}),
                             nodeToWorld.apply(Vec2{x0, y1}), nodeToWorld.apply(Vec2{x1, y1})};
    renderer.drawTexturedQuad(texture_, rect_, corners, getDisplayedColor4B(), blend_, flipX_, flipY_);
}

} // namespace engine
