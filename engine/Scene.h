// Scene: the root of what the director shows. It fills the design area and places its
// origin at its position (the anchor does not move it).
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

} // namespace engine
