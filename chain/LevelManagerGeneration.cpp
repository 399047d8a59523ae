// Function balls appearing in chains and as gift boxes. Generation lands with the power-ups;
// until then the normal motion's dice call these and nothing happens.
#include "chain/LevelManager.h"

void LevelManager::generateFunctionBall(int) {}

void LevelManager::dropFunctionBall(int, engine::Vec2) {}
