// A fading ribbon behind a moving point (a fired ball's trail). Move the node: each step
// it adds a point where it now is once it has gone `minSegment` from the last one, and
// points older than the fade time drop off. The ribbon is `strokeWidth` wide, textured
// across its width, tinted by the node's colour and faded to nothing at its tail.
// Points are kept in the parent's coordinates, so the ribbon stays where it was laid.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
  public:
    // `texture` may be nullptr (a plain ribbon). A missing file gives a plain ribbon and one
    // line on stderr.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture);
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                      Texture2D* texture);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    float getFadeTime() const { return fadeTime_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(float width) { strokeWidth_ = width; }

    // Forgets every point (the ribbon starts again from where the node is).
    void reset();
    // Points laid down so far and still fading.
    int getPointCount() const { return static_cast<int>(points_.size()); }

    // The ribbon as a triangle list in world coordinates: two triangles for each piece
    // between consecutive points (the laid points, then the node's current place when it
    // has moved on from the last one). Alpha falls from the node's opacity at the head to
    // 0 at a point as old as the fade time.
    void buildRibbon(const AffineTransform& parentToWorld, std::vector<Vertex>& out) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    MotionStreak() = default;

  private:
    struct Point {
        Vec2 position; // in the parent's coordinates
        float age = 0;
    };

    float fadeTime_ = 0.1f;
    float minSegment_ = 1;
    float strokeWidth_ = 1;
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Point> points_;    // oldest first
    std::vector<Vertex> vertices_; // rebuilt at each draw
};

} // namespace engine
