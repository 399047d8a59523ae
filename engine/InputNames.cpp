// Input events' factories and SDL's names for keys, pad buttons and axes.
#include "engine/Input.h"
#include "engine/KeypadDispatcher.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_stdinc.h>

#include <string>

namespace engine {

InputEvent InputEvent::padButton(PadButton button, bool down) {
    InputEvent event = make(down ? Kind::PadButtonDown : Kind::PadButtonUp, InputKind::Pad);
    event.button = button;
    return event;
}

InputEvent InputEvent::padAxis(PadAxis axis, float value) {
    InputEvent event = make(Kind::PadAxisMoved, InputKind::Pad);
    event.axis = axis;
    event.value = value;
    return event;
}

InputEvent InputEvent::touch(Kind phase, int id, Vec2 point, InputKind device) {
    InputEvent event = make(phase, device);
    event.touchId = id;
    event.point = point;
    return event;
}

InputEvent InputEvent::pointer(Kind kind, Vec2 point) {
    InputEvent event = make(kind, InputKind::Mouse);
    event.point = point;
    return event;
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    if (key == SDLK_UNKNOWN)
        return std::nullopt;
    return key;
}

std::string keyName(KeyCode key) {
    return SDL_GetKeyName(key);
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button < SDL_CONTROLLER_BUTTON_A || button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        return std::nullopt;
    return static_cast<PadButton>(button);
}

std::string padButtonName(PadButton button) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? name : "";
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
    // The triggers also go by the names that match "leftx" and "rightshoulder": side last.
    std::string sdlName(name);
    if (SDL_strcasecmp(sdlName.c_str(), "triggerleft") == 0)
        sdlName = "lefttrigger";
    else if (SDL_strcasecmp(sdlName.c_str(), "triggerright") == 0)
        sdlName = "righttrigger";
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(sdlName.c_str());
    if (axis < SDL_CONTROLLER_AXIS_LEFTX || axis > SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::nullopt;
    return static_cast<PadAxis>(axis);
}

std::string padAxisName(PadAxis axis) {
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return name ? name : "";
}

KeyCode keyForKeypadKey(KeypadKey key) {
    return key == KeypadKey::Back ? SDLK_ESCAPE : SDLK_F2;
}

} // namespace engine
