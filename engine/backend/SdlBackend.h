// The desktop backend: a resizable SDL window with an OpenGL renderer (vsync when offered;
// SDL's software renderer when no accelerated one opens), SDL_mixer audio, and every input
// through the director's InputDispatcher: the left mouse button and one touch-screen
// finger as touches, the hovering mouse and its right button, the keyboard, and any number
// of game controllers (SDL's standard mappings, plugged in and out while it runs).
//
// The frame the director's cover fit is computed for is the window's size at launch (the
// display's in fullscreen); later resizes and fullscreen toggles letterbox that frame
// uniformly. The simulation advances in fixed steps of the director's interval whatever
// the display's refresh rate, catching up at most a few steps after a stall.
//
// Keys: F11 and Alt+Enter toggle fullscreen here; every other key goes to the dispatcher. Minimised or focus
// lost calls the application's enter-background hook, restored or focused again its enter-foreground hook;
// the loop then only waits for events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "engine/backend/Backend.h"
#include "engine/backend/FixedStepClock.h"
#include "engine/backend/FrameStatistics.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/WindowFit.h"

struct SDL_Window;

namespace engine {

class SdlBackend : public Backend {
  public:
    // nullptr with the reason in `why` when SDL's video or the window cannot start.
    static std::unique_ptr<SdlBackend> create(const BackendOptions& options, std::string& why);
    ~SdlBackend() override;

    Size frameSize() const override { return frameSize_; }
    SdlRenderer& renderer() override { return *renderer_; }
    int run(int maxFrames = 0) override;
    void renderFrame() override;
    bool screenshot(const std::string& pngPath) override;
    std::optional<WindowPlacement> windowPlacement() const override;
    void setWindowTitle(const std::string& title) override;
    void takeKeyboardFocus() override;

    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    bool isInBackground() const { return background_; }
    // The renderer SDL opened ("opengl", "software", ...) and whether it waits for vsync.
    const std::string& rendererName() const { return rendererName_; }
    bool hasVsync() const { return vsync_; }

  protected:
    SdlBackend() = default;
    // Opens the window, the renderer and the sound device; false with the reason in `why`.
    bool start(const BackendOptions& options, std::string& why);
    // The frame loop one pass at a time, for hosts whose loop is not ours (a web page's):
    // beginLoop once, then runFrame until it says the loop is over (the director ended, the
    // window closed, or `maxFrames` steps have run).
    void beginLoop(int maxFrames);
    bool runFrame();
    // How the loop waits while stopped and while ahead of the simulation; a page's loop
    // must never block, so it overrides both.
    virtual bool waitForEvent(SDL_Event& event, int timeoutMs);
    virtual void waitForNextStep(double seconds);

  private:
    struct LoopState {
        int maxFrames = 0;
        int stepsRun = 0;
        bool redraw = false;
        Uint64 lastCounter = 0;
        Uint64 previousFrame = 0;
        FrameStatistics statistics;
    };

    // What a windowed launch asked for: the display's usable area, the client area's size
    // and its top-left corner (unset: centred).
    struct LaunchPlacement {
        ScreenRect usable;
        ScreenSize wanted;
        std::optional<ScreenPoint> position;
    };
    bool openWindow(const BackendOptions& options, std::string& why);
    // Once the window is shown: its client area fitted again with the frame the window manager
    // drew around it, and moved to where it was asked for (a window manager places the frame
    // at the point a new window asks for, so the client area lands one frame further in).
    void fitFramedWindow(const LaunchPlacement& launch);
    bool openRenderer(std::string& why);
    // Without a window manager nobody acts on SDL's fullscreen request: the window itself
    // covers its display (and goes back to `windowed_`).
    void coverDisplay(bool cover);

    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);
    void flushPendingMouseMove();
    // Finger positions come as 0..1 across the letterboxed frame.
    Vec2 fingerToDesign(float x, float y) const;
    void updateBackground();
    void enterBackground();
    void enterForeground();
    void restoreGraphics();
    // The frame takes the window's new size in pixels; the director's fit follows.
    void resizeFrame();
    int touchIdFor(SDL_FingerID finger);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string rendererName_;
    bool vsync_ = false;
    Size frameSize_;
    FixedStepClock clock_;
    LoopState loop_;

    // Handles an event during a replay; false when it goes the normal way.
    bool handleReplayEvent(const SDL_Event& event);
    int replaySpeed_ = 1; // 1, 2, 4 or 8 steps a frame

    std::optional<LaunchPlacement> launchPlacement_;
    bool coveringDisplay_ = false;
    ScreenRect windowed_;

    bool quit_ = false;
    bool background_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    std::optional<Vec2> pendingMouseMove_; // motion (drag or hover) is handed on once per frame
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingerTouchIds_;
    int nextFingerTouchId_ = 1; // the mouse is touch 0
};

// Used by createBackend().
std::unique_ptr<Backend> createSdlBackend(const BackendOptions& options, std::string& why);

} // namespace engine
