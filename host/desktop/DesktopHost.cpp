// DesktopHost: the host methods the game calls, by name.
#include "host/desktop/DesktopHost.h"

#include "engine/Director.h"
#include "host/desktop/BestRuns.h"

#include <SDL.h>

#include <cstdio>

namespace fenmarrow {

// Answers the game's requests, which arrive as a method name with at most one argument, by
// comparing the name with the ones known here. Calls report true when handled and questions return
// an empty optional for an unknown name. Requests about best runs and the replay title take effect
// after their setters have supplied a target. Vibration goes to the game controllers first and to
// a haptic device if none of them rumbled, with SDL's parts started on first need. Without
// devices, neither rumble nor the browser is used.
DesktopHost::DesktopHost(bool useDevices, std::string moreGamesUrl, int appVersion)
    : useDevices_(useDevices), moreGamesUrl_(std::move(moreGamesUrl)), appVersion_(appVersion) {}

// The haptic device is closed before its subsystem is shut down. A run that never tried to rumble
// leaves SDL's subsystems alone.
DesktopHost::~DesktopHost() {
    if (haptic_)
        SDL_HapticClose(haptic_);
    if (rumbleTried_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

bool DesktopHost::callVoid(const std::string& method) {
    // Banners and the offer wall belong to an advertising service this game does not have.
    if (method == "CPP_showBanner" || method == "CPP_hideBanner" || method == "CPP_startBanner" ||
        method == "CPP_showOfferWall") {
        return true;
    }
    if (method == "CPP_showMore") {
        openMoreGames();
        return true;
    }
    return false;
}

// True means the request was taken, even if nothing vibrated. The keep and watch requests differ:
// they pass on the answer of BestRuns.
bool DesktopHost::callWithInt(const std::string& method, int argument) {
    if (method == "CPP_vibrate") {
        vibrate(argument);
        return true;
    }
    if (method == "CPP_exit") {
        engine::Director::getInstance()->end();
        return true;
    }
    if (replayTitle_ && method == "CPP_replayShowsLevel") {
        replayTitle_(replayTitle(argument));
        return true;
    }
    if (bestRuns_ && method == "CPP_levelStarted") {
        bestRuns_->levelStarted(argument);
        return true;
    }
    if (bestRuns_ && method == "CPP_keepBestRun")
        return bestRuns_->keep(argument);
    // The device test comes first, so a headless run does not start a viewer.
    if (bestRuns_ && method == "CPP_watchBestRun")
        return useDevices_ && bestRuns_->watch(argument);
    return false;
}

bool DesktopHost::callWithString(const std::string& method, const std::string& argument) {
    if (method != "CPP_openUrl" && method != "CPP_gotoMarket")
        return false;
    // Only the configured address is ever opened, whatever the request names.
    if (argument == moreGamesUrl_) {
        openMoreGames();
    } else {
        std::fprintf(stderr, "fenmarrow: not opening '%s': only %s is opened\n", argument.c_str(),
                     moreGamesUrl_.c_str());
    }
    // A refused address counts as handled too; the refusal shows on stderr.
    return true;
}

std::optional<bool> DesktopHost::askWithString(const std::string& method, const std::string& argument) {
    if (method == "checkAppInstalled")
        return false; // no other apps of ours on a desktop
    if (method == "hasBestRun") {
        int level = 0;
        // Reads the level from the start of the text, so "12" asks about level 12. Text that
        // starts with no number answers false, as does a host without best runs.
        return bestRuns_ && std::sscanf(argument.c_str(), "%d", &level) == 1 && bestRuns_->has(level);
    }
    return std::nullopt;
}

std::optional<int> DesktopHost::askInt(const std::string& method) {
    if (method == "getAppVersion")
        return appVersion_;
    // The title callback doubles as the mark of a replay viewer.
    if (method == "CPP_isReplayViewer")
        return replayTitle_ ? 1 : 0;
    if (method == "CPP_hasMoreGames")
        return moreGamesUrl_.empty() ? 0 : 1;
    return std::nullopt;
}

// Level 5 gives "fenmarrow · REPLAY · level 5"; without a level the title ends after REPLAY.
std::string DesktopHost::replayTitle(std::optional<int> level) {
    const std::string title = "fenmarrow \u00b7 REPLAY";
    return level ? title + " \u00b7 level " + std::to_string(*level) : title;
}

void DesktopHost::openMoreGames() {
    if (!useDevices_ || moreGamesUrl_.empty())
        return;
    if (SDL_OpenURL(moreGamesUrl_.c_str()) != 0) {
        std::fprintf(stderr, "fenmarrow: cannot open %s: %s\n", moreGamesUrl_.c_str(), SDL_GetError());
    }
}

bool DesktopHost::openRumble() {
    if (!rumbleTried_) {
        // Set before the attempt, so a failed start is remembered and not repeated at each
        // vibration.
        rumbleTried_ = true;
        rumbleReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    }
    return rumbleReady_;
}

bool DesktopHost::rumblePads(int milliseconds) {
    // The window keeps every pad open from the moment it is plugged in; rumble them all, as
    // any one of them may be the one in the player's hands.
    bool rumbled = false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        // SDL finds open controllers by instance id, not by device index, hence the conversion. A
        // pad that is not open yields nullptr and is passed over.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad != nullptr &&
            SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0)
            rumbled = true;
    }
    return rumbled;
}

void DesktopHost::vibrate(int milliseconds) {
    // The order matters: SDL's parts must be started before the pads are counted. Refusing zero
    // and below also protects the later cast, where -1 would become a duration of over four
    // billion milliseconds.
    if (!useDevices_ || milliseconds <= 0 || !openRumble() || rumblePads(milliseconds))
        return;
    // No pad that rumbles: a haptic device, opened on first need.
    if (!haptic_ && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        // A device that cannot rumble is closed and forgotten, so the next vibration tries again.
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    if (haptic_)
        SDL_HapticRumblePlay(haptic_, 0.75f, static_cast<Uint32>(milliseconds));
}

} // namespace fenmarrow
