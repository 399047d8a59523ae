// OxaBaseLayer: the geometry cache and the texture key.
#include "framework/OxaBaseLayer.h"

#include "engine/Director.h"

namespace oxakit {
namespace {

// Measures the visible design area for a screen and wraps screens in scenes. The base init() fills
// the cached geometry, so a derived init() can lay out from the getters once that call returns.
// The key parts live in one static array shared by all layers and stay zero until initKeyPart()
// sets them.
std::array<uint32_t, 4>& keyParts() {
    static std::array<uint32_t, 4> parts{};
    return parts;
}

} // namespace

OxaBaseLayer* OxaBaseLayer::create() {
    auto* layer = new OxaBaseLayer();
    return engine::autoreleased(layer, layer->init());
}

engine::Scene* OxaBaseLayer::scene() {
    return wrapInScene(create());
}

engine::Scene* OxaBaseLayer::wrapInScene(engine::Node* layer) {
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool OxaBaseLayer::init() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect area = director->getVisibleDesignRect();
    visibleOrigin_ = area.origin;
    visibleSize_ = area.size;
    // The origin counts too: origin (0, 60) with size 960 by 520 gives (480, 320).
    visibleCenter_ = visibleOrigin_ + engine::Vec2(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f);
    contentScaleFactor_ = director->getContentScaleFactor();
    return engine::Layer::init();
}

void OxaBaseLayer::initKeyPart(uint32_t part1, uint32_t part2, uint32_t part3, uint32_t part4) {
    keyParts() = {part1, part2, part3, part4};
}

std::array<uint32_t, 4> OxaBaseLayer::getKeyParts() {
    return keyParts();
}

} // namespace oxakit
