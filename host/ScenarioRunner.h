// Runs a scenario script against a headless game: steps, touches, keys, screenshots and
// state dumps, in order. Tests use it in-process; the desktop host runs --script with it.
#pragma once

#include "host/ScenarioScript.h"

#include <ostream>
#include <string>

namespace engine {
class HeadlessBackend;
}

namespace oxakit {

class ScenarioRunner {
  public:
    // Exit codes: 0 the script ran; 1 a command failed (a file could not be written);
    // 2 the script could not be read or has a line that is not a command (nothing runs).
    static constexpr int kOk = 0, kCommandFailed = 1, kBadScript = 2;

    explicit ScenarioRunner(engine::HeadlessBackend& backend) : backend_(backend) {}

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
    // False (with a line on `err`) when the command failed.
    bool execute(const ScenarioCommand& command, const std::string& scriptName, std::ostream& err);

    engine::HeadlessBackend& backend_;
};

} // namespace oxakit
