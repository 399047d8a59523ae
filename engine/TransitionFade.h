// Fades the outgoing scene to a colour (black by default) over the first half, then the
// incoming scene in from it over the second half.
#pragma once

#include "engine/TransitionScene.h"
#include "engine/Types.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::BLACK);

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  protected:
    TransitionFade() = default;
    bool init(float duration, Scene* incoming, const Color3B& color);

  private:
    Color3B color_;
    LayerColor* overlay_ = nullptr; // a child
};

} // namespace engine
