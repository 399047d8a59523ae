// The window backend's translation of SDL events, fed through SDL's own queue: the mouse
// as touch 0 (moves handed on once per frame), fingers, the back and menu keys, the
// life-cycle hooks on minimise and restore, the graphics-restore notification and closing.
// Needs a display (e.g. Xvfb); skipped without one. One test, so one window: parallel test
// processes with windows of their own would take the focus from each other.
#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace {

using engine::Vec2;

struct InputLog : engine::Layer {
    static InputLog* create(enginetest::EventLog* log) {
        auto* layer = new InputLog();
        layer->log = log;
        return engine::autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void add(const char* what, const engine::Touch* t) {
        log->add(std::string(what) + " " + std::to_string(t->getId()) + " " +
                 std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                 std::to_string(static_cast<int>(t->getLocation().y)));
    }
    bool onTouchBegan(engine::Touch* t) override {
        add("began", t);
        return true;
    }
    void onTouchMoved(engine::Touch* t) override { add("moved", t); }
    void onTouchEnded(engine::Touch* t) override { add("ended", t); }
    void onTouchCancelled(engine::Touch* t) override { add("cancelled", t); }
    void keyBackClicked() override { log->add("back"); }
    void keyMenuClicked() override { log->add("menu"); }
    enginetest::EventLog* log = nullptr;
};

// Logs the life-cycle hooks into the same log as the layer, which lets a test check their order
// against touches. The hooks use log without a null check, so it must be set before the window can
// go to the background.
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
        backend = engine::SdlBackend::create(options, why);
        ASSERT_NE(backend, nullptr) << why;
        app.log = &log;
        engine::Scene* scene = runScene();
        scene->addChild(InputLog::create(&log));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
        backend->run(2);
        log.take();
    }
    void TearDown() override {
        reset();
        backend.reset();
    }
    static void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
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
};

TEST_F(SdlBackendTest, TranslatesSdlEvents) {
    SCOPED_TRACE("mouse and fingers");
    EXPECT_EQ(backend->frameSize(), engine::Size(1280, 720));
    mouse(SDL_MOUSEBUTTONDOWN, 100, 620);
    mouse(SDL_MOUSEMOTION, 150, 600);
    mouse(SDL_MOUSEMOTION, 200, 570); // two moves in one frame: handed on as one
    backend->run(1);
    mouse(SDL_MOUSEBUTTONUP, 200, 570);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = 1, finger.tfinger.fingerId = 7, finger.tfinger.x = 0.5f,
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    backend->run(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"began 0 100,100", "moved 0 200,150", "ended 0 200,150",
                                                    "began 1 640,540", "ended 1 640,540"}));

    SCOPED_TRACE("keys and fullscreen");
    for (SDL_Keycode code :
         {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_MENU, SDLK_APPLICATION, SDLK_F2, SDLK_a})
        key(code);
    backend->run(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"back", "back", "back", "menu", "menu", "menu"}));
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
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST); // the same background, once
    backend->run(1);
    EXPECT_TRUE(backend->isInBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event reset{};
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
    EXPECT_EQ(backend->run(600), 0);
    EXPECT_LT(director()->getTotalFrames() - before, 5u); // closed at once, not after 600 steps
}

} // namespace
