// LayerColor: one solid quad over its content rectangle.
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

// Draws one flat quad in the layer's displayed colour. Created without a size, the layer sets
// fillsScreen_ and draw covers the visible frame, ignoring the node's transform; with a size, the
// corners go through the transform and follow the node.
LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleased(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    fillsScreen_ = true;
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    // Alpha becomes the node's opacity, so draw sees it through the displayed opacity and colour.
    setColor(color.rgb());
    setOpacity(color.a);
    // Must follow Layer::init, which sets the content size to the window size.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getDisplayedOpacity() == 0)
        return;
    if (fillsScreen_) {
        const Director* director = Director::getInstance();
        const Vec2 o = director->getVisibleOrigin();
        const Size& v = director->getVisibleSize();
        // Corners run bottom left, bottom right, top left, top right, as in the sized case below.
        // With origin (-40, 0) and size 560 by 320, the quad spans x from -40 to 520.
        const Vec2 screen[4] = {o, o + Vec2{v.width, 0}, o + Vec2{0, v.height}, o + Vec2{v.width, v.height}};
        renderer.drawSolidQuad(screen, getDisplayedColor4B(),
                               additive_ ? BlendMode::Additive : BlendMode::Normal);
        return;
    }
    const Size& size = getContentSize();
    const Vec2 corners[4] = {nodeToWorld.apply(Vec2{0, 0}), nodeToWorld.apply(Vec2{size.width, 0}),
                             nodeToWorld.apply(Vec2{0, size.height}),
                             nodeToWorld.apply(Vec2{size.width, size.height})};
    renderer.drawSolidQuad(corners, getDisplayedColor4B(),
                           additive_ ? BlendMode::Additive : BlendMode::Normal);
}

} // namespace engine
