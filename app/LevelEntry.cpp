// The --level hook; the game screen fills it in.
#include "app/LevelEntry.h"

engine::Scene* createLevelScene(int) { return nullptr; }
