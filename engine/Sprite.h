// A node that shows a texture rectangle: a whole picture file, a sprite frame of an atlas,
// or any rectangle of a texture. It is tinted by its displayed colour and opacity, can be
// flipped, and draws with normal or additive blending. Anchor (0.5, 0.5).
//
// A missing picture or frame gives an empty sprite (it draws nothing) and one line on
// stderr, so a lost file never takes the game down.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
  public:
    // Without a texture (content size zero) until one is set.
    static Sprite* create();
    // The picture file (through TextureCache), whole or the rectangle `rect` of it.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name from SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // ---- what it shows -----------------------------------------------------------------
    // A new texture shows whole.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Texels from the texture's top left; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    // A trimmed picture: the content size becomes `untrimmedSize`, the rectangle sits at
    // `offset` from its centre (points, y up).
    void setTextureRect(const Rect& rect, const Vec2& offset, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame (its texture, rectangle, offset and size). Null is ignored.
    void setDisplayFrame(SpriteFrame* frame);
    // Whether the sprite shows exactly what `frame` describes.
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame it shows now: the one set last, or one describing the current rectangle.
    SpriteFrame* displayFrame();

    // ---- how it shows it -----------------------------------------------------------------
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    RefPtr<SpriteFrame> frame_; // what setDisplayFrame/displayFrame last gave; cleared on changes
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
