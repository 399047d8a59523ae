// LayerColor: a layer filled with one colour (its colour and displayed opacity).
#pragma once

#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Without a size: the design area's size, and drawn over the whole visible frame, bars
    // beside the design area included, wherever the layer stands.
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
    bool fillsScreen_ = false;
};

} // namespace engine
