// The scene the launch shows first.
#pragma once

namespace engine {
class Scene;
}

// The loading screen; without its logo the title, the data loaded at once.
engine::Scene* createFirstScene();
