// The scene the launch shows first.
#pragma once

namespace engine {
class Scene;
}

// The loading screen (LayerLoading::scene()).
engine::Scene* createFirstScene();
