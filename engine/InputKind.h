// Which kind of input the player used last, so that on-screen words can name it ("click",
// "tap", a key or a pad button). The backends note each press as it arrives.
#pragma once

namespace engine {

enum class InputKind { Mouse, Keyboard, Pad, Touch };

// Mouse until any input has been noted.
InputKind lastInputKind();
void noteInputKind(InputKind kind);

} // namespace engine
