// The headless game the tests, the autoplay bot and the benchmarks share: the generated
// resource folder with the game's atlases, an in-memory settings store and a fixed seed,
// the game screen of one level, and the teardown of all of it.
#pragma once

#include <memory>
#include <string>

class GameLayer;
namespace engine {
class HeadlessBackend;
}

namespace headless {

// Resources below `resourceRoot` (the folder holding note2), the game's four atlases, a
// fresh in-memory settings store, the game's seed and its scene router. A headless
// backend must exist.
void prepare(const std::string& resourceRoot, long seed);

// A game afresh for one play: whatever an earlier one left is torn down, then a headless
// backend is made and the game prepared on it (prepare); nullptr when no backend can be made.
std::unique_ptr<engine::HeadlessBackend> restart(const std::string& resourceRoot, long seed);

// Runs the game screen of `level` (the current level is set to it first); the level
// manager's timers run.
GameLayer* startLevel(int level);

// Tears everything a headless game made down: the level first (a game screen still fading
// in holds the balls it points to), then the director, the game's singletons and the
// scene router.
void tearDown();

} // namespace headless
