// Aiming by keys as quickly and as precisely as with a mouse: a held turn key speeds up the
// longer it is held, and a key turns the shooter straight to the next ball of the loaded
// colour on either side.
#pragma once

#include <optional>

class LevelManager;
class Shooter;

namespace keyaim {

// Degrees a second of a held turn key (or the stick at full tilt) after `heldSeconds` of
// holding it past the hold delay: from the steady speed up to the fast one.
float turnSpeed(float heldSeconds);
constexpr float kSteadySpeed = 120;
constexpr float kFastSpeed = 360;
constexpr float kSpeedUpSeconds = 0.5f;

// The rotation that points the shooter at the nearest ball in play of the loaded ball's
// colour (any ball for a power-up) clockwise (`clockwise`) or anticlockwise of where it
// points now; nullopt when there is none.
std::optional<float> rotationToNextMatch(const LevelManager& level, const Shooter& shooter, bool clockwise);

} // namespace keyaim
