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

// The keys the engine knows; a backend maps its own key codes onto these and drops the
// rest. Unknown is no key (a command without one).
enum class KeyCode {
    Unknown,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Return, Escape, Backspace, Tab, Space, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    Menu, Application, AndroidBack,
    // clang-format on
};

// The standard game-controller layout.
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
    KeyCode key = KeyCode::Unknown;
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

// The names scripts and recordings use: keys as desktops name them ("Return", "Space",
// "Left", "Keypad Enter", "A", "1"), pad buttons and axes as game-controller mappings write
// them ("a", "dpleft", "leftshoulder", "leftx", "lefttrigger"; "triggerleft" is read too).
// Lookups ignore case; unknown names give nullopt.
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
