// The desktop's side of the host bridge: banners and offer walls do nothing, vibration
// rumbles every game controller plugged in (or a haptic device when there is none), exit
// ends the game, every store or web request opens the one configured address, and the
// version is the build's.
#pragma once

#include "framework/HostPlatform.h"

#include <functional>
#include <optional>
#include <string>

struct _SDL_Haptic;

namespace fenmarrow {

class BestRuns;

class DesktopHost : public oxakit::HostPlatform {
  public:
    // `useDevices` is false for headless runs: no rumble, no browser.
    DesktopHost(bool useDevices, std::string moreGamesUrl, int appVersion);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool callVoid(const std::string& method) override;
    bool callWithInt(const std::string& method, int argument) override;
    bool callWithString(const std::string& method, const std::string& argument) override;
    std::optional<bool> askWithString(const std::string& method, const std::string& argument) override;
    std::optional<int> askInt(const std::string& method) override;

    // The best runs the game keeps and shows; without them those calls do nothing.
    void setBestRuns(BestRuns* bestRuns) { bestRuns_ = bestRuns; }
    // This game is a replay's viewer; `setTitle` names its window after the level shown.
    void setReplayViewer(std::function<void(const std::string&)> setTitle) {
        replayTitle_ = std::move(setTitle);
    }
    // The viewer's window title while it shows `level` (before the level is known: none).
    static std::string replayTitle(std::optional<int> level);

  private:
    void vibrate(int milliseconds);
    void openMoreGames();
    // Starts SDL's controller and haptic parts on first use; false when they cannot start.
    bool openRumble();
    // Rumbles every open pad; false when none did.
    bool rumblePads(int milliseconds);

    bool useDevices_;
    std::string moreGamesUrl_;
    int appVersion_;
    BestRuns* bestRuns_ = nullptr;
    std::function<void(const std::string&)> replayTitle_; // set in a replay's viewer only
    bool rumbleTried_ = false;
    bool rumbleReady_ = false;
    _SDL_Haptic* haptic_ = nullptr;
};

} // namespace fenmarrow
