// The motion streak's points and ribbon.
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

// Lays a trail of ageing points behind the node and turns it into triangles at each draw. update()
// ages the points, drops the expired ones and adds the node's place once it has moved far enough;
// draw() has buildRibbon() widen the path into vertices and hands them to the renderer. Points are
// stored oldest first in the parent's coordinates, and both the trimming and the fade rely on that
// order or on their ages.
MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance().addImage(textureFile);
    return create(fadeSeconds, minSegment, strokeWidth, color, texture);
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, Texture2D* texture) {
    auto* streak = new MotionStreak();
    return autoreleased(streak, streak->initWithFade(fadeSeconds, minSegment, strokeWidth, color, texture));
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture) {
    if (!Node::init())
        return false;
    // Must stay above zero, since buildRibbon() divides by it.
    fadeTime_ = fadeSeconds > 0 ? fadeSeconds : 0.1f;
    minSegment_ = std::max(0.0f, minSegment);
    strokeWidth_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::update(float dt) {
    for (Point& p : points_)
        p.age += dt;
    // All points age by the same steps, so the expired ones sit together at the front. When none
    // is live, the erase empties the list.
    const auto firstLive =
        std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age < fadeTime_; });
    points_.erase(points_.begin(), firstLive);
    const Vec2& here = getPosition();
    // Distance is measured from the last laid point, not the last step: with a minimum of 5, two
    // steps of 3 along a line lay a point at 6. The empty test must come first, because back()
    // needs an element.
    if (points_.empty() || points_.back().position.distance(here) >= minSegment_)
        points_.push_back({here, 0});
}

void MotionStreak::buildRibbon(const AffineTransform& parentToWorld, std::vector<Vertex>& out) const {
    out.clear();
    // Works on a copy, so the node's current place can be joined as the head without being laid as
    // a point.
    std::vector<Point> path = points_;
    const Vec2& here = getPosition();
    if (!path.empty() && path.back().position.distance(here) > 1e-3f)
        path.push_back({here, 0});
    const std::size_t n = path.size();
    if (n < 2)
        return;

    const float half = strokeWidth_ * 0.5f;
    const Color4B tint = getDisplayedColor4B();
    std::vector<Vertex> edges(2 * n); // left and right edge of each point
    Vec2 normal{0, 1};
    for (std::size_t i = 0; i < n; ++i) {
        // Direction runs from the previous point to the next, or along the single neighbouring
        // piece at the ends. For (0,0), (10,0), (10,10) the middle one is (10,10), so the edges
        // there lean halfway into the corner.
        const Vec2 along = path[std::min(i + 1, n - 1)].position - path[i == 0 ? 0 : i - 1].position;
        // When the neighbours coincide there is no direction to normalise, so the previous normal
        // is kept, or the initial upward one.
        if (along.lengthSquared() > 1e-12f)
            normal = Vec2{-along.y, along.x}.normalized();
        // With a fade time of 0.5 and an age of 0.2, life is 0.6, and an alpha of 200 becomes 120.
        const float life = std::clamp(1.0f - path[i].age / fadeTime_, 0.0f, 1.0f);
        const Color4B color{tint.r, tint.g, tint.b, static_cast<std::uint8_t>(tint.a * life + 0.5f)};
        // Runs from 0 at the oldest point to 1 at the head; n is at least 2 here, so the divisor
        // is not zero.
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        edges[2 * i] = {parentToWorld.apply(path[i].position + normal * half), {0, v}, color};
        edges[2 * i + 1] = {parentToWorld.apply(path[i].position - normal * half), {1, v}, color};
    }
    out.reserve((n - 1) * 6);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vertex& l0 = edges[2 * i];
        const Vertex& r0 = edges[2 * i + 1];
        const Vertex& l1 = edges[2 * i + 2];
        const Vertex& r1 = edges[2 * i + 3];
        // Both triangles share the r0 to l1 diagonal; three points make two pieces and 12
        // vertices.
        out.insert(out.end(), {l0, r0, l1, r0, r1, l1});
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // nodeToWorld starts from the node's own space while the points are in the parent's, so the
    // node's transform is undone first.
    buildRibbon(parentToNodeTransform().then(nodeToWorld), vertices_);
    if (!vertices_.empty())
        renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), blend_);
}

} // namespace engine
