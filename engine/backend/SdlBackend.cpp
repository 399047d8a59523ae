// The SDL window backend: window and renderer set-up, the fixed-step frame loop and the
// translation of SDL events into touches, keys and life-cycle hooks.
#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "engine/backend/FrameStatistics.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlInputCodes.h"
#include "engine/backend/WindowManagerCheck.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;
constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 180;
constexpr ScreenSize kMinimumWindowSize{kMinimumWindowWidth, kMinimumWindowHeight};
// How long a new window waits for its window manager's frame: up to 20 x 10 ms.
constexpr int kFrameWaits = 20;
constexpr int kFrameWaitMs = 10;
// While the director is stopped the loop only waits for events, waking this often.
constexpr int kIdleWaitMs = 100;
constexpr const char* kForegroundNotification = "event_come_to_foreground";

// SDL falls back to these when no display can be opened; the window would then be invisible.
bool isInvisibleVideoDriver(const char* driver) {
    // A null name, when SDL has no current driver, does not count as invisible.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The first display the rectangle overlaps, if any.
std::optional<int> displayShowing(const ScreenRect& rect) {
    const SDL_Rect window{rect.x, rect.y, rect.width, rect.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_HasIntersection(&window, &display))
            return i;
    }
    return std::nullopt;
}

// The part of the display that panels and docks leave free (the whole display when SDL
// cannot tell).
ScreenRect usableArea(int display) {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
        return {0, 0, std::numeric_limits<int>::max() / 4, std::numeric_limits<int>::max() / 4};
    return {area.x, area.y, area.w, area.h};
}

} // namespace

std::unique_ptr<Backend> createSdlBackend(const BackendOptions& options, std::string& why) {
    return SdlBackend::create(options, why);
}

// On failure the half-built backend is destroyed here, so the destructor has to cope with a
// missing window or renderer. The step that failed has filled `why`.
std::unique_ptr<SdlBackend> SdlBackend::create(const BackendOptions& options, std::string& why) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->start(options, why))
        return nullptr;
    return backend;
}

bool SdlBackend::start(const BackendOptions& options, std::string& why) {
    if (!openWindow(options, why) || !openRenderer(why))
        return false;
    if (launchPlacement_)
        fitFramedWindow(*launchPlacement_);
    Director* director = Director::getInstance();
    director->setFrameSize(frameSize_);
    clock_.setStepSeconds(director->getAnimationInterval());
    Audio::setCurrent(SdlAudio::create(options.mute));
    return true;
}

bool SdlBackend::openWindow(const BackendOptions& options, std::string& why) {
    // A touch screen's fingers arrive as touches; SDL's mouse copies of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL 2 reads the class from these when its video starts; one the user set stays.
    if (!options.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); isInvisibleVideoDriver(driver)) {
        why = std::string("the display cannot be opened (SDL chose its ") + driver +
              " video driver); use --headless to run without a window";
        return false;
    }
    const ScreenSize wanted{
        std::max(kMinimumWindowWidth, static_cast<int>(std::lround(options.frameSize.width))),
        std::max(kMinimumWindowHeight, static_cast<int>(std::lround(options.frameSize.height)))};
    // A kept position off every display (one unplugged since) is dropped: centred on the first.
    std::optional<ScreenPoint> position;
    int display = 0;
    if (options.windowPosition) {
        const ScreenPoint kept{static_cast<int>(std::lround(options.windowPosition->x)),
                               static_cast<int>(std::lround(options.windowPosition->y))};
        if (std::optional<int> shown = displayShowing({kept.x, kept.y, wanted.width, wanted.height})) {
            display = *shown;
            position = kept;
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The frame is unknown until the window is shown: fitted without it now, with it then.
    const ScreenRect usable = usableArea(display);
    const ScreenRect asked = fitClientArea(usable, {}, wanted, position, kMinimumWindowSize);
    window_ = SDL_CreateWindow(options.title.c_str(), asked.x, asked.y, asked.width, asked.height, flags);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!options.fullscreen)
        launchPlacement_ = LaunchPlacement{usable, wanted, position};
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    if (!options.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            std::fprintf(stderr, "engine: window icon \"%s\": %s\n", options.iconPath.c_str(),
                         IMG_GetError());
        }
    }
    // Pads plugged in at launch arrive as "added" events too, so hot-plugging is one path.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "engine: no game controllers: %s\n", SDL_GetError());
    return true;
}

void SdlBackend::fitFramedWindow(const LaunchPlacement& launch) {
    // A window manager frames the window once it is shown (the renderer may have made it
    // anew); its events tell the frame, which SDL then counts in when it moves the window.
    if (!hasWindowManager(window_))
        return;
    FrameBorders borders;
    for (int wait = 0; wait < kFrameWaits && borders.top == 0 && borders.left == 0; ++wait) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) !=
            0)
            return;
        if (borders.top == 0 && borders.left == 0)
            SDL_Delay(kFrameWaitMs);
    }
    const ScreenRect fitted =
        fitClientArea(launch.usable, borders, launch.wanted, launch.position, kMinimumWindowSize);
    ScreenRect now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (fitted.size() != now.size())
        SDL_SetWindowSize(window_, fitted.width, fitted.height);
    if (fitted.origin() != now.origin())
        SDL_SetWindowPosition(window_, fitted.x, fitted.y);
}

bool SdlBackend::openRenderer(std::string& why) {
    // OpenGL first: it is fast even on a software rasteriser (llvmpipe, no GPU).
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::fprintf(stderr, "engine: no accelerated renderer (%s); drawing in software\n", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        why = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    rendererName_ = info.name ? info.name : "";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // Frame-sized pictures (transitions, screenshots) could not be made; refuse at once
    // rather than draw nothing.
    if ((info.max_texture_width > 0 && width > info.max_texture_width) ||
        (info.max_texture_height > 0 && height > info.max_texture_height)) {
        why = "a " + std::to_string(width) + "x" + std::to_string(height) + " window is larger than the " +
              rendererName_ + " renderer's largest picture (" + std::to_string(info.max_texture_width) + "x" +
              std::to_string(info.max_texture_height) + "); ask for a smaller --window";
        SDL_DestroyRenderer(renderer);
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(renderer);
    resizeFrame();
    return true;
}

// Takes the frame size from the renderer's real output and passes it to SDL's logical size and to
// the director together. Mouse and finger conversion rely on the three agreeing.
void SdlBackend::resizeFrame() {
    SDL_Renderer* renderer = renderer_->sdlRenderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // An empty output keeps the last good size, so the director does not fit a scene to nothing.
    if (width <= 0 || height <= 0)
        return;
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    // One frame pixel per output pixel; mouse positions arrive in frame pixels.
    SDL_RenderSetLogicalSize(renderer, width, height);
    Director::getInstance()->setFrameSize(frameSize_);
}

// Goes roughly backwards through the set-up: pads before their subsystem, the renderer before its
// window, the window before the video subsystem. It also runs after a failed start(), hence the
// check for a null window.
SdlBackend::~SdlBackend() {
    for (const auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    pads_.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Audio::setCurrent(nullptr); // closes the sound device
    renderer_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out also lets SDL close what it opened on the side (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

int SdlBackend::run(int maxFrames) {
    beginLoop(maxFrames);
    while (runFrame()) {
    }
    return 0;
}

// Must run before the first runFrame(): it sets the time marks to now, so loading time before the
// loop does not count as elapsed. It leaves quit_ alone, so a window already closed ends the next
// run at once.
void SdlBackend::beginLoop(int maxFrames) {
    Director* director = Director::getInstance();
    // A director made afresh (after Director::purge) learns the launch frame again.
    if (director->getFrameSize() != frameSize_)
        director->setFrameSize(frameSize_);
    loop_ = LoopState{};
    loop_.maxFrames = maxFrames;
    loop_.lastCounter = SDL_GetPerformanceCounter();
    loop_.previousFrame = loop_.lastCounter;
}

bool SdlBackend::runFrame() {
    Director* director = Director::getInstance();
    if (quit_ || director->hasEnded() || (loop_.maxFrames > 0 && loop_.stepsRun >= loop_.maxFrames))
        return false;
    if (eachPass_)
        eachPass_();
    const double counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    SDL_Event event;
    if (!director->isAnimating()) {
        // Stopped (in the background): no steps, only events and redraws of the last frame.
        if (waitForEvent(event, kIdleWaitMs)) {
            handleEvent(event);
            loop_.redraw = loop_.redraw || event.type == SDL_WINDOWEVENT;
        }
        while (SDL_PollEvent(&event))
            handleEvent(event);
        flushPendingMouseMove();
        clock_.reset();
        loop_.lastCounter = SDL_GetPerformanceCounter();
        if (loop_.redraw && !minimised_) {
            renderFrame();
            SDL_RenderPresent(renderer_->sdlRenderer());
        }
        loop_.redraw = false;
        return true;
    }
    while (SDL_PollEvent(&event))
        handleEvent(event);
    flushPendingMouseMove();

    const Uint64 now = SDL_GetPerformanceCounter();
    const int steps = clock_.advance(static_cast<double>(now - loop_.lastCounter) / counterFrequency);
    loop_.lastCounter = now;
    if (steps == 0) {
        // Ahead of the simulation (a fast display, or no vsync): wait for the next step.
        waitForNextStep(clock_.timeUntilNextStep());
        return true;
    }
    for (int i = 0; i < steps * replaySpeed_ && !director->hasEnded(); ++i, ++loop_.stepsRun) {
        if (replayStep_ && !replayStep_()) {
            quit_ = true;
            break;
        }
        director->step();
    }
    const Uint64 stepped = SDL_GetPerformanceCounter();
    if (!minimised_ && !director->hasEnded()) {
        renderFrame();
        SDL_RenderPresent(renderer_->sdlRenderer());
    }
    if (director->isDisplayStats()) {
        const Uint64 drawn = SDL_GetPerformanceCounter();
        const std::string line =
            loop_.statistics.addFrame(steps, static_cast<double>(stepped - now) / counterFrequency,
                                      static_cast<double>(drawn - stepped) / counterFrequency,
                                      static_cast<double>(now - loop_.previousFrame) / counterFrequency);
        loop_.previousFrame = now;
        if (!line.empty())
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    return true;
}

// False when the time runs out, and the event then holds nothing to handle.
bool SdlBackend::waitForEvent(SDL_Event& event, int timeoutMs) {
    return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
}

void SdlBackend::waitForNextStep(double seconds) {
    // Rounded up, so that 9.7 ms sleeps for 10 and the step is due on waking. Rounding down would
    // turn the last fraction of a millisecond into a busy loop.
    SDL_Delay(static_cast<Uint32>(std::ceil(seconds * 1000)));
}

void SdlBackend::renderFrame() {
    drawRunningScene(*renderer_);
}

bool SdlBackend::screenshot(const std::string& pngPath) {
    renderFrame();
    return writePng(*renderer_, pngPath);
}

// Position and size are in the window units that openWindow() takes, not in frame pixels, which
// can be more on a high-DPI display.
std::optional<WindowPlacement> SdlBackend::windowPlacement() const {
    WindowPlacement placement;
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
    placement.fullscreen = isFullscreen();
    return placement;
}

void SdlBackend::setWindowTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::takeKeyboardFocus() {
    // Raising asks a window manager for the focus; without one, only setting the input
    // focus moves the keyboard to this window.
    SDL_RaiseWindow(window_);
    if (SDL_SetWindowInputFocus(window_) != 0)
        std::fprintf(stderr, "engine: cannot take the keyboard focus: %s\n", SDL_GetError());
}

void SdlBackend::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen())
        return;
    if (coveringDisplay_ || (fullscreen && !hasWindowManager(window_))) {
        coverDisplay(fullscreen);
    } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "engine: cannot switch fullscreen: %s\n", SDL_GetError());
        return;
    }
    // The next frame is drawn at the new size, whether or not a resize event follows.
    resizeFrame();
    loop_.redraw = true;
}

void SdlBackend::coverDisplay(bool cover) {
    if (cover) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
            std::fprintf(stderr, "engine: cannot switch fullscreen: %s\n", SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    coveringDisplay_ = cover;
}

bool SdlBackend::isFullscreen() const {
    return coveringDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// True means that the event is used up; false lets handleEvent() treat it as in normal play.
bool SdlBackend::handleReplayEvent(const SDL_Event& event) {
    constexpr int kFastestReplay = 8;
    switch (event.type) {
    case SDL_KEYDOWN:
        // Space goes through the speeds 1, 2, 4, 8 and back to 1. Repeats are left out, or holding
        // the key would race through them.
        if (event.key.keysym.sym == SDLK_SPACE && !event.key.repeat)
            replaySpeed_ = replaySpeed_ >= kFastestReplay ? 1 : replaySpeed_ * 2;
        else if (event.key.keysym.sym == SDLK_ESCAPE)
            quit_ = true;
        else if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            setFullscreen(!isFullscreen());
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            minimised_ = true;
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN)
            minimised_ = false;
        // Focus and minimise events stop here, so the real window does not send the replayed
        // session to the background. Closing and resizing still get their normal handling.
        return event.window.event != SDL_WINDOWEVENT_CLOSE &&
               event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_QUIT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        // Pads are still opened and closed during a replay, although their buttons and axes are
        // swallowed below.
        return false;
    default:
        return true; // the player's mouse, fingers, keys and pads
    }
}

void SdlBackend::handleEvent(const SDL_Event& event) {
    if (replayStep_ && handleReplayEvent(event))
        return;
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        restoreGraphics();
        break;
    case SDL_KEYUP:
        if (std::optional<KeyCode> key = keyCodeForSdl(event.key.keysym.sym); key && !event.key.repeat)
            input->dispatch(InputEvent::keyUp(*key));
        break;
    case SDL_MOUSEBUTTONDOWN:
        handleMouseButton(event.button, true);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            pendingMouseMove_ = Director::getInstance()->convertFrameToDesign(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event.button, false);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        openPad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (std::optional<PadButton> button =
                padButtonForSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
            input->dispatch(InputEvent::padButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (std::optional<PadAxis> axis =
                padAxisForSdl(static_cast<SDL_GameControllerAxis>(event.caxis.axis)))
            input->dispatch(InputEvent::padAxis(*axis, std::max(-1.0f, event.caxis.value / 32767.0f)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    default:
        break;
    }
}

void SdlBackend::flushPendingMouseMove() {
    if (!pendingMouseMove_)
        return;
    // With the button held the mouse drags its touch; without, it hovers.
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    if (mouseDown_)
        input->dispatch(InputEvent::touch(InputEvent::Kind::TouchMoved, kMouseTouchId, *pendingMouseMove_,
                                          InputKind::Mouse));
    else
        input->dispatch(InputEvent::pointer(InputEvent::Kind::PointerMoved, *pendingMouseMove_));
    // Cleared once sent, so a second flush in the same frame sends nothing.
    pendingMouseMove_.reset();
}

void SdlBackend::handleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.which == SDL_TOUCH_MOUSEID)
        return;
    const Vec2 location = Director::getInstance()->convertFrameToDesign(
        {static_cast<float>(event.x), static_cast<float>(event.y)});
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    if (event.button == SDL_BUTTON_RIGHT) {
        // A secondary click is one event at the press; the release has no counterpart.
        if (down)
            input->dispatch(InputEvent::pointer(InputEvent::Kind::SecondaryClick, location));
        return;
    }
    // A release without a press is dropped, for example when enterBackground() cleared mouseDown_
    // while the button was held.
    if (event.button != SDL_BUTTON_LEFT || mouseDown_ == down)
        return;
    // The waiting move happened before this button change, so it goes out while mouseDown_ still
    // has its old value: a hover before a press, a drag before a release.
    flushPendingMouseMove();
    mouseDown_ = down;
    input->dispatch(InputEvent::touch(down ? InputEvent::Kind::TouchBegan : InputEvent::Kind::TouchEnded,
                                      kMouseTouchId, location, InputKind::Mouse));
}

void SdlBackend::openPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        std::fprintf(stderr, "engine: cannot open game controller %d: %s\n", deviceIndex, SDL_GetError());
        return;
    }
    // The added event carries a device index, but the removed event carries the instance id, so
    // the id is the key that closePad() can find.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id) != 0)
        SDL_GameControllerClose(pad); // already open: SDL counted a second opening
    else
        pads_[id] = pad;
}

void SdlBackend::closePad(SDL_JoystickID id) {
    auto found = pads_.find(id);
    if (found == pads_.end())
        return;
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    // What the pad held when it went away would never be let go.
    Director::getInstance()->getInputDispatcher()->releaseHeld();
    // The player's hands are off the game: it pauses as on a focus loss, and goes on at
    // once (a level waits in its pause dialog). Passed on as a focus change, a recording
    // of the session replays it.
    if (!background_ && !replayStep_) {
        Backend::enterBackground();
        Backend::enterForeground();
    }
}

// On a 1280 wide frame, x = 0.5 becomes frame pixel 640 before the director converts it to design
// coordinates.
Vec2 SdlBackend::fingerToDesign(float x, float y) const {
    // SDL's renderer has already made finger positions relative to the letterboxed frame
    // (0..1 across it), as it made mouse positions frame pixels.
    return Director::getInstance()->convertFrameToDesign({x * frameSize_.width, y * frameSize_.height});
}

// Gives SDL's finger id a small touch id and keeps it until the finger lifts. The next contact
// gets a new number even if SDL uses the same finger id again.
int SdlBackend::touchIdFor(SDL_FingerID finger) {
    auto found = fingerTouchIds_.find(finger);
    if (found != fingerTouchIds_.end())
        return found->second;
    const int id = nextFingerTouchId_++;
    fingerTouchIds_[finger] = id;
    return id;
}

void SdlBackend::handleFinger(const SDL_TouchFingerEvent& event) {
    // One finger plays, as on the phone: others are ignored until it lifts.
    if (event.type == SDL_FINGERDOWN && !fingerTouchIds_.empty())
        return;
    // Moves and lifts count for an accepted finger alone. Without this check touchIdFor() would
    // give an id to a finger that was ignored or that enterBackground() forgot, and its touch
    // would move without having begun.
    if (event.type != SDL_FINGERDOWN && fingerTouchIds_.count(event.fingerId) == 0)
        return;
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    const Vec2 location = fingerToDesign(event.x, event.y);
    const int id = touchIdFor(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        input->dispatch(InputEvent::touch(InputEvent::Kind::TouchBegan, id, location, InputKind::Touch));
    } else if (event.type == SDL_FINGERMOTION) {
        input->dispatch(InputEvent::touch(InputEvent::Kind::TouchMoved, id, location, InputKind::Touch));
    } else {
        input->dispatch(InputEvent::touch(InputEvent::Kind::TouchEnded, id, location, InputKind::Touch));
        // Forgetting the finger empties the map, which lets the next finger play.
        fingerTouchIds_.erase(event.fingerId);
    }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat)
        return;
    const SDL_Keycode key = event.keysym.sym;
    if (key == SDLK_F11 || (key == SDLK_RETURN && (event.keysym.mod & KMOD_ALT))) {
        setFullscreen(!isFullscreen());
        return;
    }
    // A key the engine has no code for means nothing to the game.
    if (std::optional<KeyCode> code = keyCodeForSdl(key))
        Director::getInstance()->getInputDispatcher()->dispatch(InputEvent::keyDown(*code));
}

// Cases that may change the background state break and reach updateBackground(); size changes and
// unlisted events return before it.
void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resizeFrame();
        return;
    default:
        return;
    }
    updateBackground();
}

// In the background when minimised or without focus, so coming back needs both undone. Minimising
// usually brings two events; the first enters the background, and the second finds background_
// already set and does nothing.
void SdlBackend::updateBackground() {
    const bool background = minimised_ || !focused_;
    if (background == background_)
        return;
    if (background)
        enterBackground();
    else
        enterForeground();
}

// Forgets the mouse button, the waiting move and the finger before the shared part lets go of held
// input. Their later releases then find nothing held here and are dropped, so no touch ends twice.
void SdlBackend::enterBackground() {
    background_ = true;
    mouseDown_ = false;
    pendingMouseMove_.reset();
    fingerTouchIds_.clear();
    Backend::enterBackground();
}

void SdlBackend::enterForeground() {
    background_ = false;
    // Drops time left over from before the pause, so the game does not jump ahead on return.
    clock_.reset();
    Backend::enterForeground();
}

void SdlBackend::restoreGraphics() {
    // Textures come first, so that whoever hears the notification and draws again finds them
    // loaded.
    TextureCache::getInstance().reloadAllTextures();
    NotificationCenter::getInstance()->postNotification(kForegroundNotification);
}

} // namespace engine
