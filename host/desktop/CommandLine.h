// The desktop host's command line: options, their checks and the help text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fenmarrow {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The largest window side accepted, from --window or kept from the last run.
constexpr int kMaxWindowSide = 16384;

// The window's size when neither --window nor a kept size says otherwise.
constexpr WindowSize kDefaultWindowSize{1280, 720};

struct DesktopOptions {
    std::optional<WindowSize> window; // unset: the size kept from the last run, else 1280x720
    bool fullscreen = false;
    std::string dataDir;   // empty: the XDG default
    std::string resources; // empty: found next to the binary or under the prefix
    std::optional<long> seed;
    bool mute = false;
    bool stats = false; // frame rate and frame times on stderr
    std::optional<int> level;
    bool headless = false; // also implied by --script
    std::optional<int> frames;
    std::string screenshot;
    std::string dump; // the state dump of the last frame, written on exit
    std::string script;
    std::string record; // the session recorded as a scenario script, written at exit
    std::string replay; // a recorded script played in a window
    bool help = false;
    bool version = false;
};

struct CommandLineResult {
    DesktopOptions options;
    std::string error; // one line, empty when the arguments are good
};

// Accepts "--name value" and "--name=value".
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);

std::string helpText();

} // namespace fenmarrow
