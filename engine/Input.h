// Input events as they enter the engine: keys, game-pad buttons and axes, touches (from a
// finger or the left mouse button), the hovering mouse and the right mouse button. Every
// backend and every scripted run hands its input to InputDispatcher::dispatch as these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/InputKind.h"
#include "engine/Types.h"

namespace engine {

// SDL's key codes (SDLK_*), kept as plain integers so no SDL header is needed here.
using KeyCode = std::int32_t;

// The standard game-controller layout, numbered as SDL numbers it.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        PadButtonDown,
        PadButtonUp,
        PadAxisMoved, // value −1 … 1 (triggers 0 … 1), y down as SDL reports it
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        PointerMoved,   // the mouse moving with no button held
        SecondaryClick, // the right mouse button pressed
    };
    Kind kind = Kind::KeyDown;
    InputKind device = InputKind::Keyboard; // noted as the last input kind
    KeyCode key = 0;
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
    int touchId = 0;
    Vec2 point; // design coordinates: touches, pointer moves, clicks

    static InputEvent keyDown(KeyCode key) { return make(Kind::KeyDown, InputKind::Keyboard).withKey(key); }
    static InputEvent keyUp(KeyCode key) { return make(Kind::KeyUp, InputKind::Keyboard).withKey(key); }
    static InputEvent padButton(PadButton button, bool down);
    static InputEvent padAxis(PadAxis axis, float value);
    static InputEvent touch(Kind phase, int id, Vec2 point, InputKind device);
    static InputEvent pointer(Kind kind, Vec2 point);

  private:
    static InputEvent make(Kind kind, InputKind device) {
        InputEvent event;
        event.kind = kind;
        event.device = device;
        return event;
    }
    InputEvent withKey(KeyCode code) const {
        InputEvent event = *this;
        event.key = code;
        return event;
    }
};

// SDL's names: keys as SDL_GetKeyName writes them ("Return", "Space", "Left", "Keypad
// Enter"), pad buttons and axes as the controller mappings write them ("a", "dpleft",
// "leftshoulder", "leftx", "triggerright"). Lookups ignore case; unknown names give nullopt.
std::optional<KeyCode> keyFromName(std::string_view name);
std::string keyName(KeyCode key);
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string padButtonName(PadButton button);
std::optional<PadAxis> padAxisFromName(std::string_view name);
std::string padAxisName(PadAxis axis);

enum class KeypadKey;
// The desktop key that is the back key (Escape) or the menu key (F2).
KeyCode keyForKeypadKey(KeypadKey key);

} // namespace engine
