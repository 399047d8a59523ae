// SDL's key, game-controller button and axis codes as the engine's own.
#pragma once

#include <optional>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/Input.h"

namespace engine {

// The engine's code for an SDL key; nullopt for a key the engine has no code for.
std::optional<KeyCode> keyCodeForSdl(SDL_Keycode key);
std::optional<PadButton> padButtonForSdl(SDL_GameControllerButton button);
std::optional<PadAxis> padAxisForSdl(SDL_GameControllerAxis axis);

} // namespace engine
