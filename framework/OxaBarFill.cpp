// OxaBarFill: mirrored tiles of the blurred background, laid out afresh at every draw.
#include "framework/OxaBarFill.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace oxakit {

// Covers the window around a background picture by drawing one blurred sprite many times. The
// sprite is scaled so that a tile matches the sharp picture's size, and visit() finds which cells
// of a grid of such tiles reach into the window. It then moves and flips the same sprite for each
// cell, leaving cell (0, 0) to the background. No window size is kept between draws, so a resize
// shows at the next one.
OxaBarFill* OxaBarFill::create(const std::string& file, engine::Vec2 centre, engine::Vec2 scale) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::Texture2D* picture = cache.addImage(file);
    engine::Texture2D* blurred = cache.addBlurredImage(file);
    if (picture == nullptr || blurred == nullptr)
        return nullptr;
    auto* fill = new OxaBarFill();
    fill->centre_ = centre;
    // The blurred copy is smaller: stretched, each tile covers what the picture would.
    const engine::Size pictureSize = picture->getContentSize();
    const engine::Size blurredSize = blurred->getContentSize();
    fill->setScale(scale.x * pictureSize.width / blurredSize.width,
                   scale.y * pictureSize.height / blurredSize.height);
    fill->setColor({kShade, kShade, kShade});
    return engine::autoreleased(fill,
                                fill->initWithTexture(blurred, engine::Rect(engine::Vec2(), blurredSize)));
}

void OxaBarFill::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    const float tileWidth = getContentSize().width * getScaleX();
    const float tileHeight = getContentSize().height * getScaleY();
    // tileRange() divides by these sizes, so an empty tile must leave here.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    // The window in the parent's space (screens do not scale or turn, so corners suffice).
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::AffineTransform worldToParent = parentToWorld.inverted();
    const engine::Vec2 low = worldToParent.apply(origin - engine::Vec2(kMargin, kMargin));
    const engine::Vec2 high =
        worldToParent.apply(origin + engine::Vec2(visible.width + kMargin, visible.height + kMargin));
    // Tile n spans centre + (n - 0.5) * size to centre + (n + 0.5) * size. With centre 480 and
    // size 960, a window from -240 to 1200 gives floor(-0.25) = -1 and ceil(0.25) = 1, so one tile
    // on each side; a window from 0 to 960 gives only tile 0.
    auto tileRange = [](float from, float to, float centre, float size) {
        return std::pair<int, int>{static_cast<int>(std::floor((from - centre) / size + 0.5f)),
                                   static_cast<int>(std::ceil((to - centre) / size - 0.5f))};
    };
    const auto [firstColumn, lastColumn] = tileRange(low.x, high.x, centre_.x, tileWidth);
    const auto [firstRow, lastRow] = tileRange(low.y, high.y, centre_.y, tileHeight);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            if (column == 0 && row == 0)
                continue; // the background itself
            // Odd cells are mirrored so that neighbours meet at the same picture edge. The test is
            // != 0 because -1 % 2 is -1 in C++, and == 1 would miss cells left of or below the
            // centre.
            setFlipX(column % 2 != 0);
            setFlipY(row % 2 != 0);
            setPosition(centre_ + engine::Vec2(column * tileWidth, row * tileHeight));
            Sprite::visit(renderer, parentToWorld);
        }
    }
}

} // namespace oxakit
