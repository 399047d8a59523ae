// The game's calls out to the host application (banners, vibration, exit, store pages)
// and the configuration the host asks back for by numeric code.
#pragma once

#include "framework/HostPlatform.h"

#include <array>
#include <memory>
#include <string>

namespace oxakit {

// The fourteen launch strings: the app identifier, the service endpoint, one app-list
// endpoint per store and nine scrambled configuration values (seven of them advertising
// identifiers that the host asks for).
struct OxaBridgeConfig {
    static constexpr int kStores = 3; // "play" first
    static constexpr int kScrambled = 9;
    std::string appId;
    std::string serviceEndpoint;
    std::array<std::string, kStores> appListEndpoints;
    std::array<std::string, kScrambled> scrambledValues;
};

enum ExitOptions { kExitNormal = 0 };

class OxaBridge {
  public:
    // The host that answers the calls; without one every call does nothing and yields 0 / false.
    static void setHost(std::unique_ptr<HostPlatform> host);
    static HostPlatform* host();

    // Takes the configuration once per process (later calls do nothing) and sets the store
    // channel to "play".
    static void init(const OxaBridgeConfig& config);
    static bool isInitialized();

    // The configuration value for a host code; "ERROR" for an unknown code.
    static std::string getID(int code);

    static void showBanner();
    static void hideBanner();
    static void startBanner();
    static void vibrate(int milliseconds);
    static void exit(ExitOptions options);
    // The host's more-games page.
    static void showMore();
    // Whether there is such a page ("CPP_hasMoreGames" ()I, non-zero): without one the
    // more-games buttons are hidden. A host that does not answer is taken to have one.
    static bool hasMoreGames();
    // A web address or "market://details?id=..." is opened as an address, anything else
    // is taken as a package name to show in the store.
    static void showMore(const std::string& target);
    static void showOfferWall();
    // An empty name counts as installed without asking the host.
    static bool isAppInstalled(const std::string& packageName);
    static int getAppVersion();

    // Best runs kept to be watched again: the host notes where a level's play began, keeps
    // the session up to a new best score of it, says whether it keeps one, and shows it.
    static void levelStarted(int level);
    static void keepBestRun(int level);
    static bool hasBestRun(int level);
    static void watchBestRun(int level);
    // Whether this game is the viewer of a recorded run (no host: it is not), and the level
    // the viewer now shows, for the window's title.
    static bool isReplayViewer();
    static void replayShowsLevel(int level);

    // Whether theme `theme`'s pictures are at hand ("themeContentReady"); a host that
    // fetches them apart (a web page) starts fetching when they are not. A host that does
    // not answer has them all.
    static bool isThemeContentReady(int theme);

    // Forgets the configuration and the host (tests start each case from nothing).
    static void reset();
};

} // namespace oxakit
