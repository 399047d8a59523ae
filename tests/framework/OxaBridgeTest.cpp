// The host bridge: method names and shapes, the configuration codes, showMore routing.
#include "framework/OxaBridge.h"

#include "engine/Director.h"
#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"
#include "tests/framework/RecordingHost.h"

#include <gtest/gtest.h>

using oxakit::OxaBridge;

namespace {

// Checks what the static bridge sends to its host and what it answers itself. A recording host
// notes each call as text and gives prepared answers, while getID answers from the configuration
// given to init and from the director's frame size. Host and configuration are static state, so
// each test starts and ends with a reset; without it, a configuration from an earlier test would
// win over a later init.
class Bridge : public ::testing::Test {
  protected:
    void SetUp() override {
        OxaBridge::reset();
        auto recording = std::make_unique<RecordingHost>();
        // Taken before the move, since the bridge owns the host from then on. The pointer must not
        // be used once the bridge has dropped or replaced that host.
        host = recording.get();
        OxaBridge::setHost(std::move(recording));
    }
    void TearDown() override {
        OxaBridge::reset();
        engine::Director::purge();
    }
    static oxakit::OxaBridgeConfig config() {
        oxakit::OxaBridgeConfig c;
        c.appId = "fenmarrow";
        c.serviceEndpoint = "https://service.example/api";
        c.appListEndpoints = {"https://service.example/apps/play", "https://service.example/apps/b",
                              "https://service.example/apps/c"};
        // Slot i holds the scrambled text "ad-unit-i", so an answer of "ad-unit-4" shows both that
        // the right slot was read and that it was unscrambled.
        for (int i = 0; i < oxakit::OxaBridgeConfig::kScrambled; ++i) {
            c.scrambledValues[i] =
                oxakit::OxaUtility::simpleEncrypt("ad-unit-" + std::to_string(i), oxakit::scrambleKeyChar());
        }
        return c;
    }
    RecordingHost* host = nullptr;
};

} // namespace

TEST_F(Bridge, GetIdAnswersEveryCode) {
    OxaBridge::init(config());
    // Code 65641 is worked out from the frame size, so the size is set before the table is
    // checked: 1920 by 1080 is wider than tall and gives "landscape".
    engine::Director::getInstance()->setFrameSize({1920, 1080});
    // The codes do not run in step with the scrambled slots: 65556 and 65557 read slots 0 and 1,
    // but slot 2 is at 65572 and slot 4 at 65639. An unknown code answers "ERROR", also for zero,
    // a negative number or the direct neighbour 65555.
    const std::pair<int, const char*> answers[] = {
        {65558, "fenmarrow"},
        {65559, "https://service.example/apps/play"},
        {65560, "https://service.example/api"},
        {65561, "play"},
        {65640, "play"},
        {65641, "landscape"},
        {65644, "release"},
        {65556, "ad-unit-0"},
        {65557, "ad-unit-1"},
        {65572, "ad-unit-2"},
        {65573, "ad-unit-3"},
        {65639, "ad-unit-4"},
        {65642, "ad-unit-5"},
        {65643, "ad-unit-6"},
        {65555, "ERROR"},
        {0, "ERROR"},
        {-1, "ERROR"},
    };
    for (auto [code, answer] : answers)
        EXPECT_EQ(OxaBridge::getID(code), answer) << code;

    engine::Director::getInstance()->setFrameSize({720, 1280});
    EXPECT_EQ(OxaBridge::getID(65641), "portrait");
    engine::Director::getInstance()->setFrameSize({800, 800});
    EXPECT_EQ(OxaBridge::getID(65641), "portrait") << "only wider than tall is landscape";
}

TEST_F(Bridge, InitTakesTheFirstConfigurationOnly) {
    OxaBridge::init(config());
    oxakit::OxaBridgeConfig other = config();
    other.appId = "other";
    // A second init is passed over silently, and getID goes on answering from the first
    // configuration.
    OxaBridge::init(other);
    EXPECT_EQ(OxaBridge::getID(65558), "fenmarrow");
}

TEST_F(Bridge, CallsReachTheHostByNameAndShape) {
    OxaBridge::showBanner();
    OxaBridge::hideBanner();
    OxaBridge::startBanner();
    OxaBridge::vibrate(1000);
    OxaBridge::exit(oxakit::kExitNormal);
    OxaBridge::showMore();
    OxaBridge::showOfferWall();
    // Each entry is the method name, its JNI signature and the argument, if there is one: (I)V
    // takes an int and returns nothing. The host finds its methods by these strings, so a changed
    // name or signature breaks the call without a compile error.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"CPP_showBanner ()V", "CPP_hideBanner ()V", "CPP_startBanner ()V",
                                        "CPP_vibrate (I)V 1000", "CPP_exit (I)V 0", "CPP_showMore ()V",
                                        "CPP_showOfferWall ()V"}));
}

TEST_F(Bridge, ShowMoreRoutesAddressesToOpenUrlAndNamesToTheMarket) {
    const std::pair<const char*, const char*> routes[] = {
        {"https://example.com/more", "CPP_openUrl (Ljava/lang/String;)V https://example.com/more"},
        {"http://example.com", "CPP_openUrl (Ljava/lang/String;)V http://example.com"},
        {"market://details?id=com.example.game",
         "CPP_openUrl (Ljava/lang/String;)V market://details?id=com.example.game"},
        {"market://search?q=x", "CPP_gotoMarket (Ljava/lang/String;)V market://search?q=x"},
        {"com.example.game", "CPP_gotoMarket (Ljava/lang/String;)V com.example.game"},
    };
    for (auto [target, call] : routes) {
        // Cleared for each route, so the comparison also shows that one target makes exactly one
        // call.
        host->calls.clear();
        OxaBridge::showMore(target);
        EXPECT_EQ(host->calls, std::vector<std::string>{call}) << target;
    }
}

TEST_F(Bridge, AnswersFromTheHostAndNeutralAnswersWhenUnresolved) {
    // Prepared answers are keyed by the bare method name; these two queries carry no CPP_ prefix,
    // unlike the commands.
    host->boolAnswers["checkAppInstalled"] = true;
    host->intAnswers["getAppVersion"] = 10203;
    EXPECT_TRUE(OxaBridge::isAppInstalled("com.example.other"));
    EXPECT_EQ(OxaBridge::getAppVersion(), 10203);

    host->calls.clear();
    EXPECT_TRUE(OxaBridge::isAppInstalled("")) << "an empty name counts as installed";
    EXPECT_TRUE(host->calls.empty()) << "without asking the host";

    // The host now acts as if it lacked these methods. The prepared answers are still set, so
    // false and 0 can come only from the bridge's own fallback, and vibrate has to pass without
    // effect.
    host->missing = {"checkAppInstalled", "getAppVersion", "CPP_vibrate"};
    EXPECT_FALSE(OxaBridge::isAppInstalled("com.example.other"));
    EXPECT_EQ(OxaBridge::getAppVersion(), 0);
    OxaBridge::vibrate(1000);

    // The same neutral answers hold with no host at all. The fixture's host pointer is not to be
    // used from here on.
    OxaBridge::setHost(nullptr);
    EXPECT_FALSE(OxaBridge::isAppInstalled("com.example.other"));
    EXPECT_EQ(OxaBridge::getAppVersion(), 0);
    OxaBridge::showBanner(); // nothing to call, nothing happens
}
