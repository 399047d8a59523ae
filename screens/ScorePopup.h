// The floating "+points" over a clear: drawn in the score digits, it drifts up and fades
// for 1.5 s, then goes.
#pragma once

#include "engine/Types.h"

namespace engine {
class Node;
}

namespace scorepopup {

// Shows `points` at `at` on `stage`.
void show(engine::Node* stage, int points, engine::Vec2 at);

} // namespace scorepopup
