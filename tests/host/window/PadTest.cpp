// A game pad end to end, in a real window, through SDL's virtual joystick with a
// game-controller mapping: plugged in while the title shows, its buttons and stick drive
// the menus and a level, a second pad plays at once, and unplugging one mid-level pauses
// the level as a focus loss does. Without a display it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameApplication.h"
#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/SdlBackend.h"
#include "framework/OxaUserDefaultManager.h"
#include "screens/GameLayer.h"
#include "screens/LayerLoading.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OnboardingHints.h"
#include "screens/WelcomeLayer.h"
#include "shooter/Shooter.h"
#include "tests/support/HeadlessGame.h"

namespace {

// A pad SDL sees as plugged in: every standard button and axis, mapped one to one.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "fenmarrow test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return;
        joystick_ = SDL_JoystickOpen(index);
        id_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    bool isGameController() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                return SDL_IsGameController(i) == SDL_TRUE;
        }
        return false;
    }
    void hold(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void tilt(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void unplug() {
        if (joystick_ == nullptr)
            return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                SDL_JoystickDetachVirtual(i);
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

class PadWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::hasDisplay())
            GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "window libraries leak under the sanitizer";
#endif
        headless::tearDown();
        engine::BackendOptions options;
        options.mute = true;
        std::string why;
        backend = engine::SdlBackend::create(options, why);
        ASSERT_NE(backend, nullptr) << why;
        headless::prepare(FEN_TEST_RESOURCE_ROOT, 7);
        // A returning player: the first-play hints are another story.
        oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->setBoolForKey(
            OnboardingHints::kShownKey, true);
        LayerLoading::preloadGameData();
        engine::Director::getInstance()->runWithScene(WelcomeLayer::scene());
        ASSERT_TRUE(runUntil<WelcomeLayer>());
    }
    void TearDown() override {
        pads.clear();
        headless::tearDown();
        backend.reset();
    }

    template <class T> T* screen() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr || engine::Director::getInstance()->isInTransition())
            return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }
    template <class T> bool runUntil(int limit = 300) {
        for (int i = 0; i < limit && screen<T>() == nullptr; ++i)
            backend->run(1);
        return screen<T>() != nullptr;
    }
    void press(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.hold(button, true);
        backend->run(2);
        pad.hold(button, false);
        backend->run(2);
    }
    VirtualPad& plugIn() {
        pads.push_back(std::make_unique<VirtualPad>());
        backend->run(3); // the window opens it as it comes
        return *pads.back();
    }
    Shooter* shooter() const {
        return screen<GameLayer>() ? screen<GameLayer>()->getShooter() : nullptr;
    }

    std::unique_ptr<engine::SdlBackend> backend;
    GameApplication app; // its background hook pauses a level
    std::vector<std::unique_ptr<VirtualPad>> pads;
};

TEST_F(PadWindow, APadPluggedInAtTheTitleDrivesTheMenusAndALevelWithASecondPadAndPausesWhenUnplugged) {
    VirtualPad& first = plugIn();
    ASSERT_TRUE(first.plugged()) << SDL_GetError();
    ASSERT_TRUE(first.isGameController());

    // Play, the first theme, the first level: A three times.
    press(first, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runUntil<LayerThemeSelect>());
    press(first, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runUntil<LevelSelectLayer>());
    press(first, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runUntil<GameLayer>());
    for (int i = 0; i < 900 && !(shooter() && shooter()->canShoot()); ++i)
        backend->run(1);
    ASSERT_TRUE(shooter() && shooter()->canShoot());

    // The stick turns the shooter; A fires.
    const float before = shooter()->getRotation();
    first.tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    backend->run(30);
    first.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    backend->run(2);
    EXPECT_GT(shooter()->getRotation() - before, 30.0f);
    press(first, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(LevelManager::sharedLevelManager()->flyingBalls.empty());
    backend->run(40);

    // A second pad plugged in mid-level plays too: X swaps.
    VirtualPad& second = plugIn();
    ASSERT_TRUE(second.plugged()) << SDL_GetError();
    const Ball* next = shooter()->nextBall();
    press(second, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(shooter()->currentBall(), next);

    // The first pad unplugged: the level pauses, as on a focus loss; B of the other pad
    // closes the dialog and the level goes on.
    first.unplug();
    backend->run(3);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Paused);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    backend->run(60);
    press(second, SDL_CONTROLLER_BUTTON_B);
    backend->run(60);
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelState, LevelState::Playing);
}

} // namespace
