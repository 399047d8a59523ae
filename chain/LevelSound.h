// The level's sound effects go through the game's audio manager, which knows whether sound
// is on.
#pragma once

#include "framework/OxaAudioManager.h"

inline void playLevelSound(const char* file) {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound(file);
}
