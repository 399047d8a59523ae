// Input events' factories and the names of keys, pad buttons and axes.
#include "engine/Input.h"
#include "engine/KeypadDispatcher.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace engine {

// Builds input events and translates keys, pad buttons and axes to and from their text names. Key
// names sit in rows that carry their own code, so both directions scan the table for a match. Pad
// names are plain arrays indexed by enum value, so their order must follow the enums. The
// static_asserts compare sizes only and do not notice swapped entries. Name lookups go through
// sameIgnoringCase(), and the rest of the file relies on the shared tables, which never change.
InputEvent InputEvent::padButton(PadButton button, bool down) {
    InputEvent event = make(down ? Kind::PadButtonDown : Kind::PadButtonUp, InputKind::Pad);
    event.button = button;
    return event;
}

InputEvent InputEvent::padAxis(PadAxis axis, float value) {
    InputEvent event = make(Kind::PadAxisMoved, InputKind::Pad);
    event.axis = axis;
    // The value is stored unclamped; InputDispatcher::stickX() limits it when it is read.
    event.value = value;
    return event;
}

// The caller must pass one of the touch phases, since nothing here checks it. The device is a
// parameter because a finger and the left mouse button both produce touches.
InputEvent InputEvent::touch(Kind phase, int id, Vec2 point, InputKind device) {
    InputEvent event = make(phase, device);
    event.touchId = id;
    event.point = point;
    return event;
}

// Meant for PointerMoved and SecondaryClick, the kinds dispatch() treats as pointer events; the
// device is always the mouse.
InputEvent InputEvent::pointer(Kind kind, Vec2 point) {
    InputEvent event = make(kind, InputKind::Mouse);
    event.point = point;
    return event;
}

namespace {

struct KeyNameRow {
    KeyCode key;
    std::string_view name;
};
// The names desktops give the keys (and recordings made before the engine had its own
// codes wrote), one row per code.
constexpr KeyNameRow kKeyNames[] = {
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Digit0, "0"},
    {KeyCode::Digit1, "1"},
    {KeyCode::Digit2, "2"},
    {KeyCode::Digit3, "3"},
    {KeyCode::Digit4, "4"},
    {KeyCode::Digit5, "5"},
    {KeyCode::Digit6, "6"},
    {KeyCode::Digit7, "7"},
    {KeyCode::Digit8, "8"},
    {KeyCode::Digit9, "9"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::Keypad0, "Keypad 0"},
    {KeyCode::Keypad1, "Keypad 1"},
    {KeyCode::Keypad2, "Keypad 2"},
    {KeyCode::Keypad3, "Keypad 3"},
    {KeyCode::Keypad4, "Keypad 4"},
    {KeyCode::Keypad5, "Keypad 5"},
    {KeyCode::Keypad6, "Keypad 6"},
    {KeyCode::Keypad7, "Keypad 7"},
    {KeyCode::Keypad8, "Keypad 8"},
    {KeyCode::Keypad9, "Keypad 9"},
    {KeyCode::KeypadEnter, "Keypad Enter"},
    {KeyCode::KeypadPlus, "Keypad +"},
    {KeyCode::KeypadMinus, "Keypad -"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Space, "Space"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::LeftShift, "Left Shift"},
    {KeyCode::RightShift, "Right Shift"},
    {KeyCode::LeftCtrl, "Left Ctrl"},
    {KeyCode::RightCtrl, "Right Ctrl"},
    {KeyCode::LeftAlt, "Left Alt"},
    {KeyCode::RightAlt, "Right Alt"},
    {KeyCode::Minus, "-"},
    {KeyCode::Equals, "="},
    {KeyCode::Comma, ","},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Menu, "Menu"},
    {KeyCode::Application, "Application"},
    {KeyCode::AndroidBack, "AC Back"},
};
// Unknown is 0 and has no row, so the value of the last key equals the number of named keys. Add
// new keys before AndroidBack, or this check will not count them.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(KeyCode::AndroidBack),
              "every key but Unknown has a name");

// The standard layout's names, in PadButton's order.
constexpr std::string_view kPadButtonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
// PadButton has no Unknown entry and starts at 0, so the count is the last value plus one. A
// button added at the end must replace DpadRight here.
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::DpadRight) + 1,
              "every pad button has a name");

// In PadAxis's order.
constexpr std::string_view kPadAxisNames[] = {"leftx",  "lefty",       "rightx",
                                              "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(PadAxis::TriggerRight) + 1,
              "every pad axis has a name");

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold for non-ASCII text, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The index of `name` among `names`, case ignored.
template <std::size_t N>
std::optional<std::size_t> indexOfName(const std::string_view (&names)[N], std::string_view name) {
    // N is deduced from the array, so the loop always covers the whole table and the result can be
    // cast to the matching enum.
    for (std::size_t i = 0; i < N; ++i)
        if (sameIgnoringCase(names[i], name))
            return i;
    return std::nullopt;
}

} // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    // The whole name must match, spaces included: "keypad enter" finds KeypadEnter, but
    // "keypadenter" finds nothing. "1" is the digit key, as the keypad's is "Keypad 1".
    for (const KeyNameRow& row : kKeyNames)
        if (sameIgnoringCase(row.name, name))
            return row.key;
    return std::nullopt;
}

std::string keyName(KeyCode key) {
    // Unknown has no row, so it falls through to the last return.
    for (const KeyNameRow& row : kKeyNames)
        if (row.key == key)
            return std::string(row.name);
    return "";
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    // For example, "DPLEFT" matches index 13, which is PadButton::DpadLeft.
    if (std::optional<std::size_t> index = indexOfName(kPadButtonNames, name))
        return static_cast<PadButton>(*index);
    return std::nullopt;
}

std::string padButtonName(PadButton button) {
    // The value indexes the array directly, so it must be one of the declared buttons.
    return std::string(kPadButtonNames[static_cast<std::size_t>(button)]);
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
    // The table's spelling is tried first and the older one after it. Since padAxisName() writes
    // only the table's names, "triggerleft" is read as TriggerLeft but written back as
    // "lefttrigger".
    if (std::optional<std::size_t> index = indexOfName(kPadAxisNames, name))
        return static_cast<PadAxis>(*index);
    // The spelling the scenario documentation has always used.
    if (sameIgnoringCase(name, "triggerleft"))
        return PadAxis::TriggerLeft;
    if (sameIgnoringCase(name, "triggerright"))
        return PadAxis::TriggerRight;
    return std::nullopt;
}

std::string padAxisName(PadAxis axis) {
    // As with buttons, the axis must be a declared value because it is used as an index.
    return std::string(kPadAxisNames[static_cast<std::size_t>(axis)]);
}

KeyCode keyForKeypadKey(KeypadKey key) {
    // Both results are keys that dispatch() routes to the keypad dispatcher, so a KeyDown made
    // from them arrives there as the same keypad key. Any value other than Back gives F2.
    return key == KeypadKey::Back ? KeyCode::Escape : KeyCode::F2;
}

} // namespace engine
