// Reveals the incoming scene through a rectangle that grows from the centre of the screen
// outwards over the duration, drawn over the outgoing scene.
#pragma once

#include "engine/TransitionScene.h"

namespace engine {

class TransitionProgressOutIn : public TransitionScene {
  public:
    static TransitionProgressOutIn* create(float duration, Scene* incoming);

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // 0 at the start, 1 when the incoming scene shows whole.
    float getProgress() const;
    // The part of the design area the incoming scene shows at `progress`: the visible area
    // scaled by it about its centre.
    static Rect revealedRect(float progress);

  protected:
    TransitionProgressOutIn() = default;

  private:
    float progress_ = 0;
};

} // namespace engine
