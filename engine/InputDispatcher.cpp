// Input dispatch: device bookkeeping, the back and menu keys, touches, and the commands
// made of keys, pad buttons and the left stick.
#include "engine/InputDispatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/KeypadDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {

// Turns raw input events into commands and keeps track of what is held. dispatch() shows an event
// to the observer, notes its device, then sends touches to the touch dispatcher and back and menu
// presses to the keypad dispatcher. Other keys, buttons and axes change the raw state, from which
// updateHeld() rebuilds held_ and passes each difference to sendCommand(). That asks the handlers
// in order and falls back to the menu focus. Raw state must therefore change before updateHeld()
// runs, or no command goes out.
struct KeyBinding {
    KeyCode key;
    InputCommand command;
};
// Several keys may share a command. Back and menu keys have no row because dispatch() hands them
// on before they reach keysDown_.
constexpr KeyBinding kKeyBindings[] = {
    {KeyCode::Left, InputCommand::Left},
    {KeyCode::A, InputCommand::Left},
    {KeyCode::Right, InputCommand::Right},
    {KeyCode::D, InputCommand::Right},
    {KeyCode::Up, InputCommand::Up},
    {KeyCode::W, InputCommand::Up},
    {KeyCode::Down, InputCommand::Down},
    {KeyCode::S, InputCommand::Down},
    {KeyCode::Return, InputCommand::Confirm},
    {KeyCode::KeypadEnter, InputCommand::Confirm},
    {KeyCode::Space, InputCommand::Confirm},
    {KeyCode::Tab, InputCommand::Swap},
    {KeyCode::B, InputCommand::Shop},
    {KeyCode::K, InputCommand::Skip},
    {KeyCode::Q, InputCommand::AimPrevious},
    {KeyCode::E, InputCommand::AimNext},
    {KeyCode::Digit1, InputCommand::PanelBall1},
    {KeyCode::Digit2, InputCommand::PanelBall2},
    {KeyCode::Digit3, InputCommand::PanelBall3},
    {KeyCode::Digit4, InputCommand::PanelBall4},
    {KeyCode::Digit5, InputCommand::PanelBall5},
    {KeyCode::Digit6, InputCommand::PanelBall6},
    {KeyCode::Digit7, InputCommand::PanelBall7},
    {KeyCode::Digit8, InputCommand::PanelBall8},
};

struct PadBinding {
    PadButton button;
    InputCommand command;
};
// B, Back and Start are missing because dispatch() sends them to the keypad dispatcher. Guide and
// LeftStick get into padDown_ but lead to no command.
constexpr PadBinding kPadBindings[] = {
    {PadButton::DpadLeft, InputCommand::Left},
    {PadButton::DpadRight, InputCommand::Right},
    {PadButton::DpadUp, InputCommand::Up},
    {PadButton::DpadDown, InputCommand::Down},
    {PadButton::A, InputCommand::Confirm},
    {PadButton::X, InputCommand::Swap},
    {PadButton::LeftShoulder, InputCommand::PreviousBall},
    {PadButton::RightShoulder, InputCommand::NextBall},
    {PadButton::Y, InputCommand::Shop},
    {PadButton::RightStick, InputCommand::Skip},
};

bool isBackKey(KeyCode key) {
    return key == KeyCode::Escape || key == KeyCode::Backspace || key == KeyCode::AndroidBack;
}

bool isMenuKey(KeyCode key) {
    return key == KeyCode::F2 || key == KeyCode::Menu || key == KeyCode::Application;
}

// The direction a command moves the menu focus in (y up), or none.
std::optional<Vec2> focusDirection(InputCommand command) {
    switch (command) {
    case InputCommand::Left:
        return Vec2{-1, 0};
    case InputCommand::Right:
        return Vec2{1, 0};
    case InputCommand::Up:
        return Vec2{0, 1};
    case InputCommand::Down:
        return Vec2{0, -1};
    default:
        return std::nullopt;
    }
}

// −1, 0 or +1 for a stick value, with hysteresis around the press point.
int stickStep(int previous, float value) {
    // From rest, 0.4 gives 0 and 0.55 gives 1; falling back to 0.4 then keeps 1, and 0.3 gives 0.
    // A jump from 1 to -0.6 goes straight to -1.
    if (std::fabs(value) >= InputDispatcher::kStickPress)
        return value < 0 ? -1 : 1;
    // The sign test stops a swing to the other side from keeping the old direction: after 1, a
    // value of -0.4 gives 0.
    if (previous != 0 && std::fabs(value) >= InputDispatcher::kStickRelease && (value < 0) == (previous < 0))
        return previous;
    return 0;
}

} // namespace

// Both dispatchers are kept by reference, so they must outlive this object.
InputDispatcher::InputDispatcher(TouchDispatcher& touches, KeypadDispatcher& keys)
    : touches_(touches), keys_(keys) {}

void InputDispatcher::addHandler(InputCommandHandler* handler, int priority) {
    if (handler == nullptr)
        return;
    // Adding a handler again moves it instead of listing it twice: it gets the new priority and a
    // fresh order number.
    removeHandler(handler);
    handlers_.push_back({handler, priority, nextOrder_++});
    // With priorities 0, 5 and 0 added in that order, the third is asked first, then the first,
    // then the second.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    });
}

void InputDispatcher::removeHandler(InputCommandHandler* handler) {
    std::erase_if(handlers_, [handler](const Entry& e) { return e.handler == handler; });
}

float InputDispatcher::stickX() const {
    const float x = axes_[static_cast<int>(PadAxis::LeftX)];
    // Values outside the dead zone are not rescaled: 0.19 gives 0, but 0.2 gives 0.2. The clamp is
    // needed because axes_ stores values as they arrived.
    return std::fabs(x) < kStickDeadZone ? 0.0f : std::clamp(x, -1.0f, 1.0f);
}

InputDispatcher::HeldSet InputDispatcher::computeHeld() const {
    // Rebuilding from nothing makes shared sources work: with A and Left both down, releasing one
    // leaves the command held, so no release is sent.
    HeldSet held{};
    for (const KeyBinding& binding : kKeyBindings)
        if (keysDown_.count(binding.key) != 0)
            held[index(binding.command)] = true;
    for (const PadBinding& binding : kPadBindings)
        if (padDown_.count(binding.button) != 0)
            held[index(binding.command)] = true;
    if (stickDirection_[0] != 0)
        held[index(stickDirection_[0] < 0 ? InputCommand::Left : InputCommand::Right)] = true;
    // The stick's y grows downward.
    if (stickDirection_[1] != 0)
        held[index(stickDirection_[1] < 0 ? InputCommand::Up : InputCommand::Down)] = true;
    return held;
}

void InputDispatcher::noteDevice(const InputEvent& event) {
    // A resting stick drifts a little; only a real push counts as using the pad.
    if (event.kind == InputEvent::Kind::PadAxisMoved && std::fabs(event.value) < kStickDeadZone)
        return;
    noteInputKind(event.device);
}

bool InputDispatcher::dispatch(const InputEvent& event) {
    // The observer comes first so that it sees the event before anything reacts to it.
    if (observer_)
        observer_->observeInput(event);
    noteDevice(event);
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    // Touch events count as taken whatever the touch dispatcher does with them.
    case Kind::TouchBegan:
        touches_.touchBegan(event.touchId, event.point);
        return true;
    case Kind::TouchMoved:
        touches_.touchMoved(event.touchId, event.point);
        return true;
    case Kind::TouchEnded:
        touches_.touchEnded(event.touchId, event.point);
        return true;
    case Kind::TouchCancelled:
        touches_.touchCancelled(event.touchId, event.point);
        return true;
    case Kind::PointerMoved:
    case Kind::SecondaryClick:
        return dispatchPointer(event);
    case Kind::KeyDown:
        // Back and menu keys are never stored as held, so each KeyDown reaches the keypad
        // dispatcher, and their KeyUp changes nothing.
        if (isBackKey(event.key))
            return keys_.dispatchKey(KeypadKey::Back);
        if (isMenuKey(event.key))
            return keys_.dispatchKey(KeypadKey::Menu);
        // A repeated KeyDown for a key already in the set changes nothing, so it sends no second
        // press and returns false.
        keysDown_.insert(event.key);
        return updateHeld();
    case Kind::KeyUp:
        keysDown_.erase(event.key);
        return updateHeld();
    case Kind::PadButtonDown:
        if (event.button == PadButton::B || event.button == PadButton::Back)
            return keys_.dispatchKey(KeypadKey::Back);
        if (event.button == PadButton::Start)
            return keys_.dispatchKey(KeypadKey::Menu);
        padDown_.insert(event.button);
        return updateHeld();
    case Kind::PadButtonUp:
        padDown_.erase(event.button);
        return updateHeld();
    case Kind::PadAxisMoved: {
        axes_[static_cast<int>(event.axis)] = event.value;
        // Only the left stick has a direction. The other axes are just stored, so updateHeld()
        // finds no difference for them.
        if (event.axis == PadAxis::LeftX)
            stickDirection_[0] = stickStep(stickDirection_[0], event.value);
        else if (event.axis == PadAxis::LeftY)
            stickDirection_[1] = stickStep(stickDirection_[1], event.value);
        return updateHeld();
    }
    }
    return false;
}

bool InputDispatcher::dispatchPointer(const InputEvent& event) {
    if (!keys_.isDispatchEvents())
        return false;
    // Handlers may add or remove handlers while being called, so the loop walks a copy. One added
    // meanwhile is not asked about this event.
    for (const Entry& entry : std::vector<Entry>(handlers_)) {
        // An earlier handler may have removed this one and let it be destroyed, so its pointer is
        // used only while it is still registered.
        if (std::none_of(handlers_.begin(), handlers_.end(),
                         [&](const Entry& e) { return e.handler == entry.handler; }))
            continue;
        // A handler that is also a Ref is kept alive through its own call, even if it drops its
        // last other reference there. For other handlers the cast gives null.
        RefPtr<Ref> hold(dynamic_cast<Ref*>(entry.handler));
        const bool taken = event.kind == InputEvent::Kind::PointerMoved
                               ? entry.handler->onPointerMoved(event.point)
                               : entry.handler->onSecondaryClick(event.point);
        if (taken)
            return true;
    }
    return false;
}

bool InputDispatcher::updateHeld() {
    const HeldSet before = held_;
    // held_ is replaced before any command goes out, so a handler calling isHeld() sees the new
    // state.
    held_ = computeHeld();
    bool taken = false;
    for (int i = 0; i < kInputCommandCount; ++i) {
        // sendCommand() stands left of the || so that it runs even when an earlier command was
        // taken. Commands go out in enum order: a stick flicked from right to left sends the Left
        // press before the Right release.
        if (before[i] != held_[i])
            taken = sendCommand(static_cast<InputCommand>(i), held_[i]) || taken;
    }
    return taken;
}

bool InputDispatcher::sendCommand(InputCommand command, bool pressed) {
    // Nothing reacts during a scene transition, as for the touches and the back key.
    if (!keys_.isDispatchEvents())
        return false;
    for (const Entry& entry : std::vector<Entry>(handlers_)) {
        if (std::none_of(handlers_.begin(), handlers_.end(),
                         [&](const Entry& e) { return e.handler == entry.handler; }))
            continue;
        RefPtr<Ref> hold(dynamic_cast<Ref*>(entry.handler));
        if (entry.handler->onInputCommand(command, pressed))
            return true;
    }
    // Releases are offered to handlers only; the menu focus reacts to presses alone.
    if (!pressed)
        return false;
    if (std::optional<Vec2> direction = focusDirection(command))
        return focus_.move(*direction);
    if (command == InputCommand::Confirm)
        return focus_.press();
    return false;
}

void InputDispatcher::releaseHeld() {
    // With all sources cleared first, updateHeld() sends a release for each command that was held,
    // so handlers do not go on acting on it.
    keysDown_.clear();
    padDown_.clear();
    axes_ = {};
    stickDirection_ = {};
    updateHeld();
}

void InputDispatcher::update() {
    // After mouse or touch input the highlight is refreshed as not wanted, and a single handler
    // that hides the focus is enough to do the same.
    const bool keysInUse = lastInputKind() == InputKind::Keyboard || lastInputKind() == InputKind::Pad;
    const bool hidden = std::any_of(handlers_.begin(), handlers_.end(),
                                    [](const Entry& e) { return e.handler->hidesMenuFocus(); });
    focus_.refresh(keysInUse && !hidden);
}

} // namespace engine
