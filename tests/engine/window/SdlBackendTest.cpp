// The window backend's translation of SDL events, fed through SDL's own queue: the mouse
// as touch 0 (moves handed on once per frame), hovering and its right button, one finger
// at a time, the back and menu keys, other keys and pads as commands, the
// life-cycle hooks on minimise and restore, the graphics-restore notification and closing.
// CTest runs it on a virtual X server of its own (tests/support/with_xvfb.sh); without a
// display it is skipped. One test, so one window.
#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "../CoreFixture.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace {

using engine::Vec2;

// Pushes made-up SDL events into the queue, lets the backend run a frame and compares the lines
// logged meanwhile with the expected list. InputLog turns touches, keys, commands and pointer
// calls into text, and HookApp writes its life-cycle lines to the same log, so one list also shows
// the order between the two. The fixture creates the backend, scene and layer and throws away
// whatever start-up produced. The test then repeats push, run and take; taking empties the log, so
// each list holds just what came since the previous take.
struct InputLog : engine::Layer, engine::InputCommandHandler {
    static InputLog* create(enginetest::EventLog* log) {
        // The log is set before the layer can enter a scene, because the callbacks use the pointer
        // without a null check.
        auto* layer = new InputLog();
        layer->log = log;
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init())
            return false;
        // Switches on touches and the back and menu keys. Commands and pointer calls arrive
        // through the dispatcher registration in onEnter instead.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // Writes lines such as "began 0 100,100": event, touch id, position. The casts drop the
    // fraction, since std::to_string would print a float with six decimals.
    void add(const char* what, const engine::Touch* t) {
        log->add(std::string(what) + " " + std::to_string(t->getId()) + " " +
                 std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                 std::to_string(static_cast<int>(t->getLocation().y)));
    }
    // Takes the touch by returning true; the test expects the later move, end or cancel with the
    // same id to arrive here too.
    bool onTouchBegan(engine::Touch* t) override {
        add("began", t);
        return true;
    }
    void onTouchMoved(engine::Touch* t) override { add("moved", t); }
    void onTouchEnded(engine::Touch* t) override { add("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { add("cancelled", t); }
    void keyBackClicked() override { log->add("back"); }
    void keyMenuClicked() override { log->add("menu"); }
    // The dispatcher is given the bare layer pointer, so onExit has to take it out again, which it
    // does before the base class leaves the scene.
    void onEnter() override {
        Layer::onEnter();
        engine::Director::getInstance()->getInputDispatcher()->addHandler(this, 0);
    }
    void onExit() override {
        engine::Director::getInstance()->getInputDispatcher()->removeHandler(this);
        Layer::onExit();
    }
    // Logs the enum value with "+" for a press and "-" for a release, so the test can check that
    // the two come in pairs.
    bool onInputCommand(engine::InputCommand command, bool pressed) override {
        log->add("command " + std::to_string(static_cast<int>(command)) + (pressed ? "+" : "-"));
        return true;
    }
    static std::string at(const Vec2& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // Returns true even while logging is off, so the switch changes the log and not how the event
    // is handled.
    bool onPointerMoved(const Vec2& p) override {
        if (logPointer)
            log->add("pointer " + at(p));
        return true;
    }
    bool onSecondaryClick(const Vec2& p) override {
        log->add("secondary " + at(p));
        return true;
    }
    // Points to the fixture's log and doesn't own it.
    enginetest::EventLog* log = nullptr;
    // Off once the window changes size: the real pointer then moves too.
    bool logPointer = true;
};

// Shares its log with the layer, which lets the test see that a held touch is cancelled before the
// background hook runs.
struct HookApp : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log->add("background"); }
    void applicationWillEnterForeground() override { log->add("foreground"); }
    enginetest::EventLog* log = nullptr;
};

class SdlBackendTest : public enginetest::CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Checked before a window is created. Skipping in SetUp leaves out the test body, but
        // TearDown still runs.
        if (!engine::hasDisplay())
            GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
        // The X, GL and D-Bus libraries behind a window keep allocations to the end of the
        // process, which the leak checker reports as ours.
        GTEST_SKIP() << "window libraries leak under the sanitizer";
#endif
        engine::BackendOptions options;
        options.mute = true;
        std::string why;
        // On failure the reason is left in why, which the assertion prints.
        backend = engine::SdlBackend::create(options, why);
        ASSERT_NE(backend, nullptr) << why;
        app.log = &log;
        engine::Scene* scene = runScene();
        // The layer is autoreleased, so the scene has to take it before a frame runs. The member
        // is a plain pointer that stays valid while the scene holds the layer.
        inputLog = InputLog::create(&log);
        scene->addChild(inputLog);
        // Pumping first brings waiting window-system events into SDL's queue, because the flush
        // drops just what is already there. The two frames and the take then clear the log lines
        // of start-up.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
        backend->run(2);
        log.take();
    }
    // After a skip the backend is still null, which resetting a unique_ptr allows. Otherwise the
    // engine state is reset while the backend still exists.
    void TearDown() override {
        reset();
        backend.reset();
    }
    // Works on a copy, and SDL copies the event into its queue, so a caller can change its own
    // event and push it again.
    static void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
    // SDL_Event is a union, so the type decides which member is filled. The motion carries the
    // left-button mask, which makes it a drag; the hover event in the test leaves that state at 0.
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = 1, e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = 1, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        push(e);
    }
    // Pushes the press alone; a test that needs the release has to push it itself.
    static void key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = 1;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = 1;
        e.window.event = what;
        push(e);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    HookApp app;
    enginetest::EventLog log;
    InputLog* inputLog = nullptr; // in the running scene
};

// The steps run in order on one backend and build on each other: touch ids keep counting up, and
// the last steps need the window back from fullscreen.
TEST_F(SdlBackendTest, TranslatesSdlEvents) {
    SCOPED_TRACE("mouse and fingers");
    EXPECT_EQ(backend->frameSize(), engine::Size(1280, 720));
    // SDL counts y from the top and the engine from the bottom, so y 620 in a frame 720 high is
    // logged as 720 - 620 = 100.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 620);
    mouse(SDL_MOUSEMOTION, 150, 600);
    mouse(SDL_MOUSEMOTION, 200, 570); // two moves in one frame: handed on as one
    backend->run(1);
    mouse(SDL_MOUSEBUTTONUP, 200, 570);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640, and 720 - 0.25 *
    // 720 = 540. Finger 7 is logged as touch 1, so SDL's own ids are not passed on.
    finger.tfinger.windowID = 1, finger.tfinger.fingerId = 7, finger.tfinger.x = 0.5f,
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    backend->run(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"began 0 100,100", "moved 0 200,150", "ended 0 200,150",
                                                    "began 1 640,540", "ended 1 640,540"}));

    // The trace messages share one scope and add up, so a failure in a later step prints the
    // earlier ones too.
    SCOPED_TRACE("hover, the right button, pads, one finger at a time");
    SDL_Event hover{};
    // No button is set in the state, so this counts as hovering and is reported as a pointer
    // position instead of a touch move.
    hover.type = SDL_MOUSEMOTION, hover.motion.windowID = 1, hover.motion.x = 300, hover.motion.y = 220;
    push(hover);
    backend->run(1);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN, right.button.windowID = 1, right.button.button = SDL_BUTTON_RIGHT;
    // The secondary click is expected on the press; no release is pushed.
    right.button.state = SDL_PRESSED, right.button.x = 300, right.button.y = 220;
    push(right);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN, pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    push(pad);
    pad.type = SDL_CONTROLLERBUTTONUP;
    push(pad);
    SDL_Event stick{};
    // 32767 is the end of the signed 16-bit axis range and 0 is the centre, so the stick acts like
    // a key: pushed over it gives one press, back at the centre one release.
    stick.type = SDL_CONTROLLERAXISMOTION, stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX,
    stick.caxis.value = 32767;
    push(stick);
    stick.caxis.value = 0;
    push(stick);
    SDL_Event fingers{};
    fingers.type = SDL_FINGERDOWN, fingers.tfinger.windowID = 1;
    fingers.tfinger.fingerId = 1, fingers.tfinger.x = 0.25f, fingers.tfinger.y = 0.5f;
    push(fingers);
    fingers.tfinger.fingerId = 2, fingers.tfinger.x = 0.75f; // a second finger is ignored
    push(fingers);
    fingers.type = SDL_FINGERUP;
    push(fingers);
    // The ignored finger was lifted first and must not end the touch. The x is set back because
    // the event is reused; this lift gives "ended 2 320,360".
    fingers.tfinger.fingerId = 1, fingers.tfinger.x = 0.25f;
    push(fingers);
    backend->run(1);
    // Built from the enum in the same way as the log lines, so the expected text still fits if the
    // enum is renumbered.
    const std::string confirm = std::to_string(static_cast<int>(engine::InputCommand::Confirm));
    const std::string rightward = std::to_string(static_cast<int>(engine::InputCommand::Right));
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"pointer 300,500", "secondary 300,500", "command " + confirm + "+",
                                        "command " + confirm + "-", "command " + rightward + "+",
                                        "command " + rightward + "-", "began 2 320,360", "ended 2 320,360"}));

    SCOPED_TRACE("keys and fullscreen");
    inputLog->logPointer = false;
    // The first three keys mean back, the next three menu, and A is the Left command. They are
    // pushed in one frame, and the log must keep their order.
    for (SDL_Keycode code :
         {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_MENU, SDLK_APPLICATION, SDLK_F2, SDLK_a})
        key(code);
    SDL_Event up{};
    // Built by hand because key() sends presses. A needs its release for the "-" line, while back
    // and menu are logged on the press.
    up.type = SDL_KEYUP, up.key.windowID = 1, up.key.state = SDL_RELEASED, up.key.keysym.sym = SDLK_a;
    push(up);
    backend->run(1);
    const std::string left = std::to_string(static_cast<int>(engine::InputCommand::Left));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"back", "back", "back", "menu", "menu", "menu",
                                                    "command " + left + "+", "command " + left + "-"}));
    // Fullscreen is turned on with F11 and off with Alt+Return. The log isn't taken here, so the
    // next expected list also shows that neither key reached the layer.
    key(SDLK_F11);
    backend->run(1);
    EXPECT_TRUE(backend->isFullscreen());
    key(SDLK_RETURN, KMOD_LALT);
    backend->run(1);
    EXPECT_FALSE(backend->isFullscreen());
    EXPECT_EQ(backend->frameSize(), engine::Size(1280, 720)); // the frame stays as at launch

    SCOPED_TRACE("background, graphics restore, closing");
    bool restored = false;
    engine::NotificationCenter::getInstance()->addObserver(
        &restored, [&](engine::Ref*) { restored = true; }, "event_come_to_foreground");
    // The button is left down on purpose, to see the backend cancel the open touch when the window
    // goes to the background.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST); // the same background, once
    backend->run(1);
    EXPECT_TRUE(backend->isInBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event reset{};
    // SDL sends this when the contents of render targets are lost and need drawing again. It runs
    // in the same frame as the return to the foreground, and the observer must have been called by
    // the end of it.
    reset.type = SDL_RENDER_TARGETS_RESET;
    push(reset);
    backend->run(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"began 0 640,360", "cancelled 0 640,360", "background",
                                                    "foreground"}));
    EXPECT_TRUE(restored);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const unsigned long long before = director()->getTotalFrames();
    // The 600 steps are a limit that ends the run even if the quit event had no effect; the frame
    // count below tells the two apart.
    EXPECT_EQ(backend->run(600), 0);
    EXPECT_LT(director()->getTotalFrames() - before, 5u); // closed at once, not after 600 steps
}

} // namespace
