// The tables from SDL's codes to the engine's.
#include "engine/backend/SdlInputCodes.h"

#include <utility>

namespace engine {

namespace {

// Translates SDL's key, controller button and controller axis codes into the engine's own through
// three constant tables, one per kind of code. The three functions at the end each hand their
// table to one shared template, which scans it from the top and returns the partner of the first
// match. A code without a row comes back as nullopt, so a further input needs a new row and no
// change to the lookup. Nothing here changes at run time, so calls may come in any order.
constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_a, KeyCode::A},
    {SDLK_b, KeyCode::B},
    {SDLK_c, KeyCode::C},
    {SDLK_d, KeyCode::D},
    {SDLK_e, KeyCode::E},
    {SDLK_f, KeyCode::F},
    {SDLK_g, KeyCode::G},
    {SDLK_h, KeyCode::H},
    {SDLK_i, KeyCode::I},
    {SDLK_j, KeyCode::J},
    {SDLK_k, KeyCode::K},
    {SDLK_l, KeyCode::L},
    {SDLK_m, KeyCode::M},
    {SDLK_n, KeyCode::N},
    {SDLK_o, KeyCode::O},
    {SDLK_p, KeyCode::P},
    {SDLK_q, KeyCode::Q},
    {SDLK_r, KeyCode::R},
    {SDLK_s, KeyCode::S},
    {SDLK_t, KeyCode::T},
    {SDLK_u, KeyCode::U},
    {SDLK_v, KeyCode::V},
    {SDLK_w, KeyCode::W},
    {SDLK_x, KeyCode::X},
    {SDLK_y, KeyCode::Y},
    {SDLK_z, KeyCode::Z},
    {SDLK_0, KeyCode::Digit0},
    {SDLK_1, KeyCode::Digit1},
    {SDLK_2, KeyCode::Digit2},
    {SDLK_3, KeyCode::Digit3},
    {SDLK_4, KeyCode::Digit4},
    {SDLK_5, KeyCode::Digit5},
    {SDLK_6, KeyCode::Digit6},
    {SDLK_7, KeyCode::Digit7},
    {SDLK_8, KeyCode::Digit8},
    {SDLK_9, KeyCode::Digit9},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftCtrl},
    {SDLK_RCTRL, KeyCode::RightCtrl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_APPLICATION, KeyCode::Application},
    {SDLK_AC_BACK, KeyCode::AndroidBack},
};

// The two triggers have no row because SDL reports them as axes; they are in the axis table. SDL
// buttons beyond these, such as the paddles or the touchpad click, translate to nullopt.
constexpr std::pair<SDL_GameControllerButton, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// The pairs say which axis moved and nothing about its value: range, sign and dead zone have no
// part here.
constexpr std::pair<SDL_GameControllerAxis, PadAxis> kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::TriggerLeft},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::TriggerRight},
};

// Taking the table as an array reference lets N follow from its rows, so a new row needs no count
// updated. From is deduced from both the table and `code` and must agree, so a raw integer passed
// for a button or axis fails to compile.
template <typename From, typename To, std::size_t N>
std::optional<To> lookUp(const std::pair<From, To> (&table)[N], From code) {
    // The first match wins: a second row for the same SDL code would never be reached, while
    // several SDL codes may share one engine code.
    for (const auto& [sdl, own] : table)
        if (sdl == code)
            return own;
    return std::nullopt;
}

} // namespace

// Expects a keycode, which follows the keyboard layout, not a scancode, which names a physical
// position. SDLK_q, for example, gives KeyCode::Q wherever the layout puts Q; SDLK_KP_MULTIPLY has
// no row and gives nullopt.
std::optional<KeyCode> keyCodeForSdl(SDL_Keycode key) {
    return lookUp(kKeys, key);
}

// SDL_CONTROLLER_BUTTON_INVALID has no row either, so it needs no check before the call.
std::optional<PadButton> padButtonForSdl(SDL_GameControllerButton button) {
    return lookUp(kPadButtons, button);
}

// As with buttons, SDL_CONTROLLER_AXIS_INVALID gives nullopt, so callers must test the result
// before using it.
std::optional<PadAxis> padAxisForSdl(SDL_GameControllerAxis axis) {
    return lookUp(kPadAxes, axis);
}

} // namespace engine
