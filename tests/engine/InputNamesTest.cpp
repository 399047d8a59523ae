// The names of keys, pad buttons and axes that scripts and recordings use, and the SDL
// backend's tables onto the engine's codes: a recording written with SDL's names reads
// back as the key SDL reports.
#include "engine/Input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/backend/SdlInputCodes.h"

namespace {

using namespace engine;

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(InputNames, EveryKeyIsNamedAsSdlNamesItAndFoundAgainInAnyCase) {
    // Walks the enum by number from just past Unknown, so a code placed after AndroidBack would go
    // untested.
    for (int code = static_cast<int>(KeyCode::Unknown) + 1; code <= static_cast<int>(KeyCode::AndroidBack);
         ++code) {
        const KeyCode key = static_cast<KeyCode>(code);
        const std::string name = keyName(key);
        // Stops the test at the first nameless code, as the lookups below all start from the name.
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(keyFromName(name), key) << name;
        EXPECT_EQ(keyFromName(lowered(name)), key) << name;
        const SDL_Keycode sdl = SDL_GetKeyFromName(name.c_str());
        // SDL_GetKeyFromName ignores case and gives SDLK_UNKNOWN for a name it lacks, whose own
        // name is empty. Turning the key back into text therefore catches both a wrong spelling
        // and wrong capitals.
        EXPECT_EQ(SDL_GetKeyName(sdl), name) << "SDL names it so too";
        EXPECT_EQ(keyCodeForSdl(sdl), key) << name;
    }
    EXPECT_EQ(keyName(KeyCode::Unknown), "");
    EXPECT_EQ(keyFromName("nosuchkey"), std::nullopt);
    EXPECT_EQ(keyCodeForSdl(SDLK_PRINTSCREEN), std::nullopt) << "a key the engine has no code for";
}

TEST(InputNames, PadButtonsAndAxesCarrySdlsMappingNames) {
    for (int b = 0; b <= static_cast<int>(PadButton::DpadRight); ++b) {
        const PadButton button = static_cast<PadButton>(b);
        // The cast holds only while PadButton keeps SDL's order: 0 must be SDL's A button, 1 the
        // one after it, and so on up to DpadRight.
        const auto sdl = static_cast<SDL_GameControllerButton>(b + SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(padButtonName(button), SDL_GameControllerGetStringForButton(sdl));
        EXPECT_EQ(padButtonFromName(padButtonName(button)), button);
        EXPECT_EQ(padButtonForSdl(sdl), button);
    }
    for (int a = 0; a <= static_cast<int>(PadAxis::TriggerRight); ++a) {
        const PadAxis axis = static_cast<PadAxis>(a);
        // Axes are paired by position too, counted from SDL's left stick x, so reordering PadAxis
        // breaks these checks.
        const auto sdl = static_cast<SDL_GameControllerAxis>(a + SDL_CONTROLLER_AXIS_LEFTX);
        EXPECT_EQ(padAxisName(axis), SDL_GameControllerGetStringForAxis(sdl));
        EXPECT_EQ(padAxisFromName(padAxisName(axis)), axis);
        EXPECT_EQ(padAxisForSdl(sdl), axis);
    }
    EXPECT_EQ(padButtonFromName("nosuchbutton"), std::nullopt);
    EXPECT_EQ(padAxisFromName("sideways"), std::nullopt);
}

} // namespace
