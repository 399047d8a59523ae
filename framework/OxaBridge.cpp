// OxaBridge: the method names and call shapes of the host, the launch configuration and
// the answers to the host's configuration codes.
#include "framework/OxaBridge.h"

#include "engine/Director.h"
#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"

#include <utility>

namespace oxakit {
namespace {

// Passes the game's requests to the host application by method name and answers the host's
// configuration codes. One process-wide state holds the host, the configuration and the store
// channel: setHost and init fill it, in either order, and reset clears it. Without a host, plain
// requests do nothing, while questions fall back to a default chosen for each, which also serves
// when the host lacks the method. getID needs init but no host.
struct BridgeState {
    std::unique_ptr<HostPlatform> host;
    bool initialized = false;
    OxaBridgeConfig config;
    std::string storeChannel;
};

BridgeState& state() {
    static BridgeState bridge;
    return bridge;
}

// Host codes answered with an advertising identifier, by its place among the scrambled values.
struct ScrambledCode {
    int code;
    int valueIndex;
};
// 65639, for example, leads to scrambledValues[4]. Each valueIndex must stay below kScrambled, as
// getID indexes the array without a check.
constexpr ScrambledCode kScrambledCodes[] = {
    {65556, 0}, {65557, 1}, {65572, 2}, {65573, 3}, {65639, 4}, {65642, 5}, {65643, 6},
};

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isAddress(const std::string& target) {
    return startsWith(target, "http://") || startsWith(target, "https://") ||
           startsWith(target, "market://details?id=");
}

// A square frame counts as portrait.
bool frameIsLandscape() {
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    return frame.width > frame.height;
}

} // namespace

void OxaBridge::setHost(std::unique_ptr<HostPlatform> host) {
    state().host = std::move(host);
}
// The state keeps ownership: the pointer goes stale once setHost replaces the host or reset drops
// it.
HostPlatform* OxaBridge::host() {
    return state().host.get();
}

void OxaBridge::init(const OxaBridgeConfig& config) {
    BridgeState& bridge = state();
    if (bridge.initialized)
        return;
    bridge.initialized = true;
    bridge.config = config;
    bridge.storeChannel = "play";
}

bool OxaBridge::isInitialized() {
    return state().initialized;
}

// Assigning a fresh state destroys the host and clears the initialized flag, so init accepts a
// configuration again.
void OxaBridge::reset() {
    state() = BridgeState();
}

// The switch answers the plain codes; the rest are looked up in the table and unscrambled with the
// build's key character on each call. Before init, a code such as 65558 gives an empty string.
std::string OxaBridge::getID(int code) {
    const BridgeState& bridge = state();
    switch (code) {
    case 65558:
        return bridge.config.appId;
    case 65559:
        return bridge.config.appListEndpoints[0];
    case 65560:
        return bridge.config.serviceEndpoint;
    case 65561:
    case 65640:
        return bridge.storeChannel;
    case 65641:
        return frameIsLandscape() ? "landscape" : "portrait";
    case 65644:
        return "release";
    default:
        break;
    }
    for (const ScrambledCode& entry : kScrambledCodes) {
        if (entry.code == code) {
            return OxaUtility::simpleDecrypt(bridge.config.scrambledValues[entry.valueIndex],
                                             scrambleKeyChar());
        }
    }
    return "ERROR";
}

void OxaBridge::showBanner() {
    if (HostPlatform* h = host())
        h->callVoid("CPP_showBanner");
}

void OxaBridge::hideBanner() {
    if (HostPlatform* h = host())
        h->callVoid("CPP_hideBanner");
}

void OxaBridge::startBanner() {
    if (HostPlatform* h = host())
        h->callVoid("CPP_startBanner");
}

void OxaBridge::vibrate(int milliseconds) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_vibrate", milliseconds);
}

void OxaBridge::exit(ExitOptions options) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_exit", static_cast<int>(options));
}

void OxaBridge::showMore() {
    if (HostPlatform* h = host())
        h->callVoid("CPP_showMore");
}

void OxaBridge::showMore(const std::string& target) {
    HostPlatform* h = host();
    if (!h)
        return;
    if (isAddress(target)) {
        h->callWithString("CPP_openUrl", target);
    } else {
        h->callWithString("CPP_gotoMarket", target);
    }
}

void OxaBridge::levelStarted(int level) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_levelStarted", level);
}

void OxaBridge::keepBestRun(int level) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_keepBestRun", level);
}

bool OxaBridge::hasBestRun(int level) {
    HostPlatform* h = host();
    // The level travels as text because the host's yes-or-no questions exist only in a string
    // form.
    return h && h->askWithString("hasBestRun", std::to_string(level)).value_or(false);
}

void OxaBridge::watchBestRun(int level) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_watchBestRun", level);
}

bool OxaBridge::isReplayViewer() {
    HostPlatform* h = host();
    // Only the answer 1 means yes; another number, no host or an unresolved method all mean no.
    return h && h->askInt("CPP_isReplayViewer").value_or(0) == 1;
}

void OxaBridge::replayShowsLevel(int level) {
    if (HostPlatform* h = host())
        h->callWithInt("CPP_replayShowsLevel", level);
}

void OxaBridge::showOfferWall() {
    if (HostPlatform* h = host())
        h->callVoid("CPP_showOfferWall");
}

bool OxaBridge::isAppInstalled(const std::string& packageName) {
    if (packageName.empty())
        return true;
    HostPlatform* h = host();
    return h ? h->askWithString("checkAppInstalled", packageName).value_or(false) : false;
}

bool OxaBridge::isThemeContentReady(int theme) {
    HostPlatform* h = host();
    // Having no host gives true here, whereas hasBestRun gives false in the same case.
    return h == nullptr || h->askWithString("themeContentReady", std::to_string(theme)).value_or(true);
}

bool OxaBridge::hasMoreGames() {
    HostPlatform* h = host();
    // Only an explicit 0 from the host gives false.
    return h == nullptr || h->askInt("CPP_hasMoreGames").value_or(1) != 0;
}

int OxaBridge::getAppVersion() {
    HostPlatform* h = host();
    return h ? h->askInt("getAppVersion").value_or(0) : 0;
}

} // namespace oxakit
