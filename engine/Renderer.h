// Draws the scene through SDL_Renderer's geometry calls: textured and plain quads and
// triangle lists in design coordinates (origin bottom left, y up), with tint, opacity,
// normal or additive blending and nested clip rectangles. The same code serves a window's
// renderer and the offscreen software renderer of headless runs.
#pragma once

#include <memory>
#include <vector>

#include "engine/Types.h"

// SDL's types by name only: the header needs no SDL header, so neither do its users.
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Texture2D;

// Opaque copies the texels without blending (cheaper, for pictures without transparency
// such as full-screen backgrounds); a draw made see-through by its tint blends normally.
enum class BlendMode { Normal, Additive, Opaque };

// One corner of a triangle: design position, texture coordinate (0..1 across the
// texture, (0, 0) at the image's top left) and colour (multiplies the texel).
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

// Where design coordinates land on the target: pixel = (origin.x + x·scale, origin.y − y·scale),
// pixels counted from the target's top left.
struct RenderFit {
    float scale = 1;
    Vec2 origin{0, 720};

    // The fit that shows the design rectangle starting at `visibleOrigin` (design units)
    // across a frame of `frameSize` pixels, `scale` pixels per design unit.
    static RenderFit forVisibleArea(const Vec2& visibleOrigin, float scale, const Size& frameSize) {
        return {scale, {-visibleOrigin.x * scale, frameSize.height + visibleOrigin.y * scale}};
    }
    Vec2 toPixels(const Vec2& design) const {
        return {origin.x + design.x * scale, origin.y - design.y * scale};
    }
};

class Renderer {
  public:
    // Takes ownership of `renderer`. Destroy the Renderer before anything it draws with
    // matters no more: it releases every texture uploaded to that renderer first.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A software renderer drawing into `target` (which must outlive it); no video
    // subsystem or display is needed. nullptr (with one line on stderr) when SDL refuses.
    static std::unique_ptr<Renderer> createSoftware(SDL_Surface* target);

    SDL_Renderer* sdlRenderer() const { return renderer_; }

    void setFit(const RenderFit& fit) { fit_ = fit; }
    const RenderFit& fit() const { return fit_; }

    // Starts a frame: clears the target and forgets any clip rectangles left over.
    void beginFrame(Color4B clearColor = {0, 0, 0, 255});
    // Sends everything queued to SDL; the caller presents or reads the pixels afterwards.
    void endFrame() { flush(); }

    // `texelRect` is in texture pixels from the image's top left; corners are bottom left,
    // bottom right, top left, top right of the quad in design coordinates. A flip mirrors
    // the texels across the quad (the quad keeps its corners, so its winding).
    void drawTexturedQuad(const Texture2D* texture, const Rect& texelRect, const Vec2 corners[4],
                          Color4B tint, BlendMode blend = BlendMode::Normal, bool flipX = false,
                          bool flipY = false);
    void drawSolidQuad(const Vec2 corners[4], Color4B color, BlendMode blend = BlendMode::Normal);
    // `count` vertices, three per triangle; `texture` may be nullptr for plain colour.
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count,
                       BlendMode blend = BlendMode::Normal);

    // Drawing is limited to the intersection of every pushed rectangle (design coordinates).
    void pushClipRect(const Rect& designRect);
    void popClipRect();

    // Hands the queued triangles to SDL (done by itself when the texture, blend mode or clip
    // changes, and at endFrame).
    void flush();

    // Counts since beginFrame, for benchmarks and tests.
    struct FrameStats {
        int triangles = 0;
        int batches = 0; // SDL_RenderGeometry calls
    };
    const FrameStats& frameStats() const { return stats_; }

  private:
    void useState(SDL_Texture* texture, BlendMode blend);
    void addVertex(const Vec2& design, float u, float v, Color4B color);
    void applyClip();

    SDL_Renderer* renderer_;
    // Plain colour is drawn as this 1 × 1 white texture tinted: SDL's software renderer
    // ignores the blend mode of untextured axis-aligned rectangles.
    SDL_Texture* white_ = nullptr;
    RenderFit fit_;
    FrameStats stats_;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clipStack_; // pixel rectangles, each already the intersection
};

} // namespace engine
