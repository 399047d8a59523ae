// The way in for the desktop host's --level N: the game screen of one level, built
// directly, without the screens before it.
#pragma once

namespace engine {
class Scene;
}

// The scene of level `level` (1..72; the current level is already set to it), or nullptr
// while the game screen does not exist. It must first load what the loading screen loads
// (atlases, sounds, level records), since that screen is skipped.
engine::Scene* createLevelScene(int level);
