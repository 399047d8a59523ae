// The focus frame: four bars around the parent's box in world (design) coordinates.
#include "engine/FocusHighlight.h"

#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr Color4B kFrameColour{255, 214, 64, 255};

void drawBar(Renderer& renderer, float x0, float y0, float x1, float y1, Color4B colour) {
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    renderer.drawSolidQuad(corners, colour);
}

} // namespace

FocusHighlight* FocusHighlight::create() {
    auto* highlight = new FocusHighlight();
    return autoreleased(highlight, highlight->init());
}

void FocusHighlight::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Node* item = getParent();
    if (item == nullptr)
        return;
    // The highlight sits at the item's origin unscaled, so its transform is the item's.
    const Size size = item->getContentSize();
    const Rect box = nodeToWorld.apply(Rect(0, 0, size.width, size.height));
    const float x0 = box.getMinX() - kMargin, x1 = box.getMaxX() + kMargin;
    const float y0 = box.getMinY() - kMargin, y1 = box.getMaxY() + kMargin;
    const float t = kThickness;
    Color4B colour = kFrameColour;
    colour.a = getDisplayedOpacity();
    drawBar(renderer, x0, y0, x1, y0 + t, colour);
    drawBar(renderer, x0, y1 - t, x1, y1, colour);
    drawBar(renderer, x0, y0 + t, x0 + t, y1 - t, colour);
    drawBar(renderer, x1 - t, y0 + t, x1, y1 - t, colour);
}

} // namespace engine
