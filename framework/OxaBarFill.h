// What a screen shows beyond its background picture: the picture blurred, darkened and
// mirrored at each of its edges, tile after tile, as far as the window reaches when it is
// drawn. So the bars beside the design area of a window that is not 16:9 (after a resize
// too) and the edges a shaking screen would uncover continue the background instead of
// showing black; blurred, so no name or track painted into the picture shows mirrored. It
// lies behind the background itself, which keeps its place in the design area.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace oxakit {

class OxaBarFill : public engine::Sprite {
  public:
    // Design units the tiles reach past every edge of the window (a screen shake's reach).
    static constexpr float kMargin = 24;
    // The mirrors are drawn darker, so the design area stands out as the screen itself.
    static constexpr unsigned char kShade = 150;

    // Blurred mirrors of `file` drawn at `scale` around the background centred at `centre` (in the
    // parent's space); nullptr when the picture cannot be loaded.
    static OxaBarFill* create(const std::string& file, engine::Vec2 centre, engine::Vec2 scale);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

  protected:
    OxaBarFill() = default;

  private:
    engine::Vec2 centre_;
};

} // namespace oxakit
