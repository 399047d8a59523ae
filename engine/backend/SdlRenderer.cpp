// SdlRenderer: design-coordinate triangles are mapped through the fit and queued;
// consecutive draws with the same texture and blend mode go to SDL in one
// SDL_RenderGeometry call.
#include "engine/backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Texture2D.h"
#include "engine/backend/SdlPixels.h"

namespace engine {

// Turns quads and triangles in design coordinates into pixel vertices and collects them until
// something forces them out to SDL. A draw first settles the batch's texture and blend mode, which
// flushes the queue when either differs, then appends its vertices and indices. Clip changes flush
// too, because SDL applies the clip at the moment it receives the geometry. A frame starts with
// beginFrame and needs a final flush, since the last batch otherwise stays queued.
struct DeviceTexture {
    SDL_Texture* texture = nullptr;
};

namespace {

// Normal leaves the switch and shares the final return, so a value outside the three cases also
// blends normally.
SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// An opaque picture drawn see-through (fading, say) has to blend after all.
BlendMode forAlpha(BlendMode blend, Uint8 alpha) {
    // Opaque at alpha 128 becomes Normal, while Opaque at 255 and Additive at any alpha stay as
    // they are.
    return blend == BlendMode::Opaque && alpha < 255 ? BlendMode::Normal : blend;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for 1024 quads at 4 vertices and 6 indices each; larger batches just grow the vectors.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    // 2 × 2, not 1 × 1: SDL's software renderer draws nothing from a 1 × 1 texture under a
    // clip rectangle.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    const Uint32 opaqueWhite[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    if (white_)
        SDL_UpdateTexture(white_, nullptr, opaqueWhite, 2 * 4);
}

SdlRenderer::~SdlRenderer() {
    // Must come first: the uploaded textures belong to renderer_, and destroying that would free
    // them while their DeviceTexture records still pointed at them.
    Texture2D::releaseDeviceTextures(this);
    if (white_)
        SDL_DestroyTexture(white_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(SDL_Surface* target) {
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "engine: cannot create a software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer);
}

SDL_Texture* SdlRenderer::sdlTexture(const Texture2D& texture) {
    DeviceTexture* device = texture.deviceTexture(*this);
    return device ? device->texture : nullptr;
}

// The surface only borrows the memory of `pixels`, and SDL copies it into the texture, so the
// surface can be freed at once. The returned record is owned by whoever holds it until
// destroyTexture.
DeviceTexture* SdlRenderer::uploadTexture(const Pixels& pixels, const std::string& name) {
    SDL_Surface* surface = surfaceOverPixels(pixels);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture) {
        std::fprintf(stderr, "engine: cannot upload texture \"%s\" (%dx%d): %s\n", name.c_str(), pixels.width,
                     pixels.height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return new DeviceTexture{texture};
}

void SdlRenderer::destroyTexture(DeviceTexture* texture) {
    if (!texture)
        return;
    SDL_DestroyTexture(texture->texture);
    delete texture;
}

void SdlRenderer::beginFrame(Color4B clearColor) {
    // Geometry still queued from the previous frame is dropped, not drawn. With batchTexture_
    // null, the next draw always differs from the batch and sets its own state.
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    clipStack_.clear();
    stats_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

// Call this before appending vertices: the flush must send the old queue with the old texture and
// blend mode.
void SdlRenderer::useState(SDL_Texture* texture, BlendMode blend) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

void SdlRenderer::addVertex(const Vec2& design, float u, float v, Color4B color) {
    // The fit is applied on queuing, so a later change of fit leaves vertices already queued where
    // they are.
    const Vec2 pixel = fit_.toPixels(design);
    vertices_.push_back(SDL_Vertex{{pixel.x, pixel.y}, {color.r, color.g, color.b, color.a}, {u, v}});
}

// Corners run bottom left, bottom right, top left, top right, while texel rows count downwards
// from the top. Texels 32 to 64 of a 128 wide texture give u from 0.25 to 0.5; flipX swaps the
// two.
void SdlRenderer::drawTexturedQuad(const Texture2D* texture, const Rect& texelRect, const Vec2 corners[4],
                                   Color4B tint, BlendMode blend, bool flipX, bool flipY) {
    if (!texture || tint.a == 0)
        return;
    SDL_Texture* device = sdlTexture(*texture);
    if (!device)
        return;
    useState(device, forAlpha(blend, tint.a));
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    float u0 = texelRect.getMinX() / w, u1 = texelRect.getMaxX() / w;
    float vTop = texelRect.getMinY() / h, vBottom = texelRect.getMaxY() / h;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);
    // Read only after useState, whose flush may have emptied vertices_ and restarted the numbering
    // at 0.
    const int base = static_cast<int>(vertices_.size());
    addVertex(corners[0], u0, vBottom, tint);
    addVertex(corners[1], u1, vBottom, tint);
    addVertex(corners[2], u0, vTop, tint);
    addVertex(corners[3], u1, vTop, tint);
    // Two triangles sharing the diagonal between corners 1 and 2; with base 8 the indices are 8,
    // 9, 10 and 10, 9, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    stats_.triangles += 2;
}

void SdlRenderer::drawSolidQuad(const Vec2 corners[4], Color4B color, BlendMode blend) {
    if (color.a == 0 || !white_)
        return;
    useState(white_, forAlpha(blend, color.a));
    const int base = static_cast<int>(vertices_.size());
    // Whole-texture coordinates: SDL's software renderer takes a quad with one repeated
    // coordinate for a plain copy and drops the blend mode.
    addVertex(corners[0], 0, 1, color);
    addVertex(corners[1], 1, 1, color);
    addVertex(corners[2], 0, 0, color);
    addVertex(corners[3], 1, 0, color);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    stats_.triangles += 2;
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int count,
                                BlendMode blend) {
    // Drops an incomplete last triangle: a count of 8 draws 6 vertices.
    count -= count % 3;
    if (!vertices || count <= 0)
        return;
    SDL_Texture* device = texture ? sdlTexture(*texture) : white_;
    if (!device)
        return;
    // One blend mode covers the whole call, so the lowest vertex alpha decides: a single vertex at
    // 200 makes an Opaque call blend. Other modes skip the scan, as forAlpha leaves them
    // unchanged.
    Uint8 alpha = 255;
    if (blend == BlendMode::Opaque) {
        for (int i = 0; i < count; ++i)
            alpha = std::min(alpha, vertices[i].color.a);
    }
    useState(device, forAlpha(blend, alpha));
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) {
        // Unlike the quad's texel rectangle, uv is passed on undivided, so it must already be a
        // fraction of the texture.
        addVertex(vertices[i].position, vertices[i].uv.x, vertices[i].uv.y, vertices[i].color);
        indices_.push_back(base + i);
    }
    stats_.triangles += count / 3;
}

void SdlRenderer::pushClipRect(const Rect& designRect) {
    flush();
    // The fit flips y, so the design rectangle's top edge is the pixel rectangle's first row.
    const Vec2 topLeft = fit_.toPixels({designRect.getMinX(), designRect.getMaxY()});
    const Vec2 bottomRight = fit_.toPixels({designRect.getMaxX(), designRect.getMinY()});
    // Rounds outwards so partly covered pixels stay visible: 10.3 to 20.2 becomes 10 to 21, a
    // width of 11.
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(bottomRight.x)), y1 = static_cast<int>(std::ceil(bottomRight.y));
    if (!clipStack_.empty()) {
        const SDL_Rect& outer = clipStack_.back();
        x0 = std::max(x0, outer.x), y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w), y1 = std::min(y1, outer.y + outer.h);
    }
    // Disjoint rectangles give size 0 instead of a negative one, and the entry is still pushed so
    // that each push keeps its matching pop.
    clipStack_.push_back(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (clipStack_.empty())
        return;
    // Has to run before the pop, while SDL still holds the inner clip the queued draws were made
    // under.
    flush();
    clipStack_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect& clip = clipStack_.back();
    if (clip.w == 0 || clip.h == 0) {
        // SDL treats an empty clip rectangle as "no clipping"; a one-pixel clip far outside
        // the target draws nothing instead.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::flush() {
    if (indices_.empty())
        return;
    // SDL keeps the blend mode on the texture, so it is set again for each batch; the same texture
    // may have been drawn with another mode before.
    SDL_SetTextureBlendMode(batchTexture_, sdlBlend(batchBlend_));
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.batches;
    // Only the geometry is cleared. Texture and blend mode stay, so further draws with the same
    // state continue without another flush.
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
