// The renderer on SDL_Renderer's geometry calls: draws are mapped through the fit and
// queued, and consecutive draws with the same texture and blend mode go to SDL in one
// SDL_RenderGeometry call. The same code serves a window's renderer and the offscreen
// software renderer of headless runs.
#pragma once

#include <memory>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
  public:
    // Takes ownership of `renderer`. Destroy the SdlRenderer before anything it draws with
    // matters no more: it releases every texture uploaded to that renderer first.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    // A software renderer drawing into `target` (which must outlive it); no video
    // subsystem or display is needed. nullptr (with one line on stderr) when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(SDL_Surface* target);

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The SDL texture `texture` is uploaded as (uploading it now if need be), or nullptr.
    SDL_Texture* sdlTexture(const Texture2D& texture);

    void beginFrame(Color4B clearColor = {0, 0, 0, 255}) override;
    void drawTexturedQuad(const Texture2D* texture, const Rect& texelRect, const Vec2 corners[4],
                          Color4B tint, BlendMode blend = BlendMode::Normal, bool flipX = false,
                          bool flipY = false) override;
    void drawSolidQuad(const Vec2 corners[4], Color4B color, BlendMode blend = BlendMode::Normal) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count,
                       BlendMode blend = BlendMode::Normal) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;
    void flush() override;
    DeviceTexture* uploadTexture(const Pixels& pixels, const std::string& name) override;
    void destroyTexture(DeviceTexture* texture) override;

  private:
    void useState(SDL_Texture* texture, BlendMode blend);
    void addVertex(const Vec2& design, float u, float v, Color4B color);
    void applyClip();

    SDL_Renderer* renderer_;
    // Plain colour is drawn as this 1 × 1 white texture tinted: SDL's software renderer
    // ignores the blend mode of untextured axis-aligned rectangles.
    SDL_Texture* white_ = nullptr;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clipStack_; // pixel rectangles, each already the intersection
};

} // namespace engine
