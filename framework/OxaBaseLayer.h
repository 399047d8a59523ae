// The base of every full screen: caches the visible part of the design area (origin, size,
// centre) when it initialises; the fit shows all of it, so a resized window changes nothing
// of a screen's layout. It also keeps the texture key of enciphered atlases; the
// engine's atlases are plain files, so the key has no reader yet.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

#include <array>
#include <cstdint>

namespace oxakit {

class OxaBaseLayer : public engine::Layer {
  public:
    static OxaBaseLayer* create();
    // A new scene holding one new OxaBaseLayer.
    static engine::Scene* scene();
    // A new scene holding `layer`; nullptr when `layer` is (a failed create). For the
    // scene() of every screen: `return wrapInScene(MyLayer::create());`.
    static engine::Scene* wrapInScene(engine::Node* layer);

    bool init() override;

    engine::Size getVisibleSize() const { return visibleSize_; }
    engine::Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    engine::Vec2 getVisibleCenter() const { return visibleCenter_; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Stores the four texture-key parts (launch calls it before the first screen).
    static void initKeyPart(uint32_t part1, uint32_t part2, uint32_t part3, uint32_t part4);
    static std::array<uint32_t, 4> getKeyParts();

  protected:
    OxaBaseLayer() = default;

  private:
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    engine::Vec2 visibleCenter_;
    float contentScaleFactor_ = 1.0f;
};

} // namespace oxakit
