// What the scene draws with: textured and plain quads and triangle lists in design
// coordinates (origin bottom left, y up), with tint, opacity, normal or additive blending
// and nested clip rectangles. A backend implements it (SdlRenderer serves a window's
// renderer and the offscreen software renderer of headless runs).
#pragma once

#include <string>

#include "engine/Pixels.h"
#include "engine/Types.h"

namespace engine {

class Texture2D;
// A picture uploaded to a renderer; what it holds is the renderer's own business.
struct DeviceTexture;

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
    virtual ~Renderer() = default;

    void setFit(const RenderFit& fit) { fit_ = fit; }
    const RenderFit& fit() const { return fit_; }

    // Starts a frame: clears the target and forgets any clip rectangles left over.
    virtual void beginFrame(Color4B clearColor = {0, 0, 0, 255}) = 0;
    // Sends everything queued on; the caller presents or reads the pixels afterwards.
    void endFrame() { flush(); }

    // `texelRect` is in texture pixels from the image's top left; corners are bottom left,
    // bottom right, top left, top right of the quad in design coordinates. A flip mirrors
    // the texels across the quad (the quad keeps its corners, so its winding).
    virtual void drawTexturedQuad(const Texture2D* texture, const Rect& texelRect, const Vec2 corners[4],
                                  Color4B tint, BlendMode blend = BlendMode::Normal, bool flipX = false,
                                  bool flipY = false) = 0;
    virtual void drawSolidQuad(const Vec2 corners[4], Color4B color, BlendMode blend = BlendMode::Normal) = 0;
    // `count` vertices, three per triangle; `texture` may be nullptr for plain colour.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count,
                               BlendMode blend = BlendMode::Normal) = 0;

    // Drawing is limited to the intersection of every pushed rectangle (design coordinates).
    virtual void pushClipRect(const Rect& designRect) = 0;
    virtual void popClipRect() = 0;

    // Hands the queued triangles on (done by itself when the texture, blend mode or clip
    // changes, and at endFrame).
    virtual void flush() = 0;

    // Uploads `pixels` (of the picture `name`, for the error line); nullptr with one line on
    // stderr when the device refuses. Texture2D makes and drops these for its pictures.
    virtual DeviceTexture* uploadTexture(const Pixels& pixels, const std::string& name) = 0;
    virtual void destroyTexture(DeviceTexture* texture) = 0;

    // Counts since beginFrame, for benchmarks and tests.
    struct FrameStats {
        int triangles = 0;
        int batches = 0; // draw calls handed to the device
    };
    const FrameStats& frameStats() const { return stats_; }

  protected:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderFit fit_;
    FrameStats stats_;
};

} // namespace engine
