// The seam between the engine and the machine it runs on: a window with a GPU or
// software renderer and a sound device, or nothing at all (headless). The backend owns
// the renderer, installs the audio, tells the director the frame size and drives it.
// createBackend() is the one place that chooses.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class SdlRenderer;

// Where a window stands on the desktop: its top-left corner and size in screen pixels.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct BackendOptions {
    // The window's size at launch, or the offscreen target's size.
    Size frameSize{1280, 720};
    bool fullscreen = false;
    // The window's top-left corner on the desktop; unset, or off every display: centred.
    std::optional<Vec2> windowPosition = std::nullopt;
    // Window backend: open no sound device (plays silently).
    bool mute = false;
    std::string title = "fenmarrow";
    // The desktop's name for the window (its X11 class, its Wayland app id), which a desktop
    // entry's StartupWMClass matches; empty: SDL's default, the program's file name.
    std::string windowClass = "";
    // A PNG for the window's icon; empty: the desktop's default icon.
    std::string iconPath = "";
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Pixels of the frame the director's fit was computed for.
    virtual Size frameSize() const = 0;
    virtual Renderer& renderer() = 0;

    // Runs the frame loop: director steps (and, in a window, drawing) until the director
    // ends, the window closes, or `maxFrames` steps have run (0: no limit). Returns an
    // exit code for the process.
    virtual int run(int maxFrames = 0) = 0;
    // Director steps of the fixed interval, undrawn.
    virtual void step(int count = 1);
    // Draws the running scene as it stands now.
    virtual void renderFrame() = 0;
    // Draws the running scene and writes that frame to `pngPath`. False (with one line on
    // stderr) when the file cannot be written.
    virtual bool screenshot(const std::string& pngPath) = 0;
    // The window losing (false) or gaining (true) the focus: the application goes to the
    // background and comes back. A headless run replays a recorded session's focus changes so.
    virtual void setFocused(bool focused);

    // The window's placement now; nullopt without a window.
    virtual std::optional<WindowPlacement> windowPlacement() const { return std::nullopt; }
    // The window's title (nothing without a window).
    virtual void setWindowTitle(const std::string& /*title*/) {}
    // Raises the window and gives it the keyboard, with or without a window manager
    // (nothing without a window).
    virtual void takeKeyboardFocus() {}
    // Runs at every pass of a window's loop, also while the game is stopped in the
    // background (a host watching something outside the game).
    void setEachPass(std::function<void()> hook) { eachPass_ = std::move(hook); }

    // A replay drives the steps of run(): `beforeStep` runs before each one and ends the
    // loop by returning false. A window then hands the player's own input not on (Space
    // plays faster, Escape stops) and its focus no longer pauses the game, so the replay
    // keeps the recorded focus changes only; headless, the replay runs to its end.
    void setReplay(std::function<bool()> beforeStep) { replayStep_ = std::move(beforeStep); }

  protected:
    std::function<void()> eachPass_;

    // Every held touch, key and button lets go, then the application's background hook
    // runs (or, without an application, the director stops and the music pauses); the
    // foreground hook undoes it. The input observer hears of both first.
    static void enterBackground();
    static void enterForeground();

    // What every backend does to draw a frame: fit the renderer to the director's cover fit,
    // clear to black, visit the running scene, flush; then upload one prefetched picture.
    static void drawRunningScene(Renderer& renderer);
    // Reads the renderer's target back and writes it as an opaque PNG.
    static bool writePng(SdlRenderer& renderer, const std::string& pngPath);

    std::function<bool()> replayStep_;
};

enum class BackendKind { Window, Headless };

// The backend of that kind, or nullptr with the reason in `why` (the window backend needs a
// display).
std::unique_ptr<Backend> createBackend(BackendKind kind, const BackendOptions& options, std::string& why);

// Whether a window could be opened: DISPLAY or WAYLAND_DISPLAY is set.
bool hasDisplay();

} // namespace engine
