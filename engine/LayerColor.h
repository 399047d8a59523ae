// LayerColor: a layer filled with one colour (its colour and displayed opacity).
#pragma once

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // The design area's size by default.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void setAdditive(bool additive) { additive_ = additive; }
    bool isAdditive() const { return additive_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;

  private:
    bool additive_ = false;
};

} // namespace engine
