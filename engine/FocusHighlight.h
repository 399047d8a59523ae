// The frame drawn around the focused menu item: a child of the item that outlines the
// item's box on the screen, a few points outside it, whatever the item's scale.
#pragma once

#include "engine/Node.h"

namespace engine {

class FocusHighlight : public Node {
  public:
    static constexpr float kThickness = 5;
    static constexpr float kMargin = 6;

    static FocusHighlight* create();
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    FocusHighlight() = default;
};

} // namespace engine
