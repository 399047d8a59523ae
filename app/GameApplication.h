// The game's application object: the launch sequence, in its fixed order, and the two
// life-cycle hooks (frame loop and music stop in the background and go on when back).
#pragma once

#include "engine/Application.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class GameApplication : public engine::Application {
  public:
    struct Options {
        std::optional<long> seed; // the launch time in seconds when absent
        std::optional<int> level; // start in this level's game screen when it can
    };

    // One launch step: its name (for tests and messages) and what it does.
    struct LaunchStep {
        std::string_view name;
        void (GameApplication::*run)();
    };
    // The launch, in order.
    static const std::vector<LaunchStep>& launchSteps();

    explicit GameApplication(Options options = {});

    // Runs every launch step; always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, then pauses the music unless it is muted.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, then resumes the music unless it is muted.
    void applicationWillEnterForeground() override;

    // Called after each launch step with its name.
    void setLaunchObserver(std::function<void(std::string_view step)> observer) {
        observer_ = std::move(observer);
    }

    // Whether --level's game screen was shown first (false also when none was asked for).
    bool startedInLevel() const { return startedInLevel_; }

    // The design resolution and the only resource profile.
    static constexpr float kDesignWidth = 1280, kDesignHeight = 720;
    static constexpr float kProfileWidth = 1280, kProfileHeight = 720;
    static constexpr const char* kResourceFolder = "note2";
    static constexpr double kFrameInterval = 1.0 / 60.0;

  private:
    void fitDesignResolution();
    void setSearchPath();
    void setContentScale();
    void hideFrameStatistics();
    void setFrameInterval();
    void seedRandom();
    void handOverTextureKey();
    void initBridge();
    void initSettingsStore();
    void initInventory();
    void installSceneRouter();
    void runFirstScene();

    Options options_;
    std::function<void(std::string_view)> observer_;
    bool startedInLevel_ = false;
};
