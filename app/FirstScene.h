// The scene the launch shows first.
#pragma once

namespace engine {
class Scene;
}

// Until the loading screen is built this is a stand-in: the logo on white, with the level
// records loaded as loading will load them. Replace the body with LayerLoading::scene().
engine::Scene* createFirstScene();
