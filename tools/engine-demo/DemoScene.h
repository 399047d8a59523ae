// The demo scene: every showcase of the engine on one 1280 × 720 screen, built from the
// demo atlas (which must be in the sprite-frame cache).
#pragma once

namespace engine {
class Scene;
}

namespace demo {

engine::Scene* createDemoScene();

} // namespace demo
