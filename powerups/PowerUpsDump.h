// The level's power-up state for the state dump ("powerups"): the pause, backward and roll
// timers, the slow-down clock, the invisible dye and lightning balls and the gift boxes.
#pragma once

#include "framework/StateDump.h"

class PowerUpsDump : public oxakit::StateDumpSource {
  public:
    std::string dumpName() const override { return "powerups"; }
    // Reads the level manager; only register it while a level exists.
    void dumpState(oxakit::JsonWriter& writer) const override;
};
