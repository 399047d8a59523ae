// The one way input enters the engine. Backends, the headless backend and scenario scripts
// hand every key, pad button, pad axis, touch and mouse event to dispatch(); it remembers
// what is held, notes the kind of input used last (lastInputKind()), passes touches to the touch dispatcher,
// the back and menu keys (Escape, Backspace, AC Back, pad B and Back; F2, Menu, pad Start) to the keypad
// dispatcher, and turns the rest into commands for the command handlers. A command no handler takes moves or
// presses the menu focus (MenuFocus).
//
// Commands: Left/Right/Up/Down (arrow keys, W A S D, the d-pad, the left stick past half
// way), Confirm (Return, Keypad Enter, Space, pad A), Swap (Tab, pad X), PreviousBall and
// NextBall (the pad's shoulders), Shop (B, pad Y), Skip (K, a press of the pad's right
// stick), PanelBall1 … PanelBall8 (the number keys 1 to 8).
// A command is pressed when the first of its sources goes down and released when the last
// comes up. Commands are not handed on during scene transitions (as keys and touches).
#pragma once

#include <array>
#include <set>
#include <vector>

#include "engine/Input.h"
#include "engine/MenuFocus.h"

namespace engine {

class KeypadDispatcher;
class TouchDispatcher;

enum class InputCommand {
    Left,
    Right,
    Up,
    Down,
    Confirm,
    Swap,
    PreviousBall,
    NextBall,
    Shop,
    Skip,
    AimPrevious, // turn to the nearest ball of the loaded colour anticlockwise
    AimNext,     // and clockwise
    PanelBall1,
    PanelBall2,
    PanelBall3,
    PanelBall4,
    PanelBall5,
    PanelBall6,
    PanelBall7,
    PanelBall8,
};
constexpr int kInputCommandCount = static_cast<int>(InputCommand::PanelBall8) + 1;

class InputCommandHandler {
  public:
    virtual ~InputCommandHandler() = default;
    // `pressed` is true on the press, false on the release; true when the handler took it.
    virtual bool onInputCommand(InputCommand command, bool pressed) = 0;
    // The mouse hovering at `point` (design coordinates), and the right button there.
    virtual bool onPointerMoved(const Vec2& /*point*/) { return false; }
    virtual bool onSecondaryClick(const Vec2& /*point*/) { return false; }
    // True while the handler owns the directions and Confirm (a level being played), so
    // no menu focus is shown.
    virtual bool hidesMenuFocus() const { return false; }
};

// Sees every input as it enters the engine, and the window's focus changing, before they act
// (a recording of the session is made of these).
class InputObserver {
  public:
    virtual ~InputObserver() = default;
    virtual void observeInput(const InputEvent& event) = 0;
    virtual void observeFocus(bool gained) = 0;
};

class InputDispatcher {
  public:
    // A stick counts as pushed past this, and as let go below the release value.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.35f;
    // Stick values within this of the centre are noise.
    static constexpr float kStickDeadZone = 0.2f;

    InputDispatcher(TouchDispatcher& touches, KeypadDispatcher& keys);

    // Returns whether anything took the event.
    bool dispatch(const InputEvent& event);

    // Handlers are asked in priority order (lower first; equal: the later one first) until
    // one takes the command. Safe to change during a dispatch. Not owned.
    void addHandler(InputCommandHandler* handler, int priority);
    void removeHandler(InputCommandHandler* handler);

    bool isHeld(InputCommand command) const { return held_[index(command)]; }
    // The left stick's x outside the dead zone, −1 … 1; 0 inside it.
    float stickX() const;

    // Lets go of every key, button and stick (the window lost the focus, a pad went away).
    void releaseHeld();

    // At most one observer; nullptr removes it. Not owned.
    void setObserver(InputObserver* observer) { observer_ = observer; }
    // The backends tell the observer when the window loses or gains the focus.
    void focusChanged(bool gained) {
        if (observer_)
            observer_->observeFocus(gained);
    }

    MenuFocus& focus() { return focus_; }
    // Once per step: keeps the focus highlight where keyboard and pad players expect it.
    void update();

  private:
    struct Entry {
        InputCommandHandler* handler;
        int priority;
        unsigned long long order;
    };
    static int index(InputCommand command) { return static_cast<int>(command); }
    using HeldSet = std::array<bool, kInputCommandCount>;
    HeldSet computeHeld() const;
    void noteDevice(const InputEvent& event);
    bool dispatchPointer(const InputEvent& event);
    bool sendCommand(InputCommand command, bool pressed);
    bool updateHeld();

    TouchDispatcher& touches_;
    KeypadDispatcher& keys_;
    InputObserver* observer_ = nullptr;
    MenuFocus focus_;
    std::vector<Entry> handlers_;
    unsigned long long nextOrder_ = 0;
    std::set<KeyCode> keysDown_;
    std::set<PadButton> padDown_;
    std::array<float, 6> axes_{};
    std::array<int, 2> stickDirection_{}; // left stick x, y: −1, 0, +1 with hysteresis
    HeldSet held_{};
};

} // namespace engine
