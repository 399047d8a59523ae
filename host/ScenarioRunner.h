// Runs a scenario script against the game: steps, touches, keys, pad input, focus changes,
// screenshots and state dumps, in order. Tests use it in-process; the desktop host runs
// --script with it headless and --replay with a ScenarioPlayer in a window.
#pragma once

#include "host/ScenarioScript.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Backend;
class KeyValueStore;
} // namespace engine

namespace oxakit {

// A command at the step it acts on (steps from the start of the script). Taps are split
// into their down and up, one step apart.
struct TimedCommand {
    long long frame;
    ScenarioCommand command;
};

struct ScenarioSchedule {
    std::vector<TimedCommand> commands; // in order
    long long lastFrame = 0;            // the step count the script ends at
    long long watchFrame = 0;           // where a viewer may skip to
};

ScenarioSchedule scheduleScenario(const ScenarioScript& script);

// The `store` lines of a script written into `store` (a replay starts from these values).
void loadStoredValues(const ScenarioScript& script, engine::KeyValueStore& store);

// Does what one scheduled command does now; false (with a line on `err`) when it failed.
bool applyScenarioCommand(const ScenarioCommand& command, engine::Backend& backend,
                          const std::string& scriptName, std::ostream& err);

class ScenarioRunner {
  public:
    // Exit codes: 0 the script ran; 1 a command failed (a file could not be written);
    // 2 the script could not be read or has a line that is not a command (nothing runs).
    static constexpr int kOk = 0, kCommandFailed = 1, kBadScript = 2;

    explicit ScenarioRunner(engine::Backend& backend) : backend_(backend) {}

    // Reads and parses a script file; false (with one line on `err`) when it cannot be read
    // or has a bad line, so a run can refuse it before the game starts.
    static bool loadFile(const std::string& path, ScenarioScript& script, std::ostream& err);

    // Problems are reported as one line on `err`, prefixed with the script's name.
    int run(const ScenarioScript& script, const std::string& scriptName, std::ostream& err);
    int runText(const std::string& text, const std::string& scriptName, std::ostream& err) {
        return run(parseScenario(text), scriptName, err);
    }
    int runFile(const std::string& path, std::ostream& err);

    // The dump of the state as it is now.
    static std::string dumpState();

  private:
    engine::Backend& backend_;
};

// Plays a schedule step by step in a running frame loop (a replay in a window): before each
// step, beforeStep() does what the script does at that step.
class ScenarioPlayer {
  public:
    ScenarioPlayer(ScenarioSchedule schedule, engine::Backend& backend, std::string scriptName)
        : schedule_(std::move(schedule)), backend_(backend), scriptName_(std::move(scriptName)) {}

    // False once the script has ended (the step it ends at is reached) or a command failed.
    bool beforeStep(std::ostream& err);
    long long frame() const { return frame_; }
    const ScenarioSchedule& schedule() const { return schedule_; }

  private:
    ScenarioSchedule schedule_;
    engine::Backend& backend_;
    std::string scriptName_;
    size_t next_ = 0;
    long long frame_ = 0;
};

} // namespace oxakit
