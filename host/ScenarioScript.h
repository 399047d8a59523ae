// Scenario scripts: the line-by-line commands that drive a headless run (steps, touches,
// keys, screenshots, state dumps). This is the parser; ScenarioRunner executes them.
#pragma once

#include "engine/Input.h"
#include "engine/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxakit {

struct ScenarioCommand {
    enum class Kind {
        Step,
        Touch,
        Press,
        Move,
        Release,
        Hover,
        KeyBack,
        KeyMenu,
        Key,
        KeyDown,
        KeyUp,
        Pad,
        PadAxis,
        PadDown,
        PadUp,
        RightClick,
        Focus,
        Screenshot,
        Dump,
        // Launch settings: only before the first step, applied before the game starts.
        Seed,
        Level,
        Store,
        // Where a viewer of the run may skip to (frames from the start).
        Watch,
    };
    Kind kind;
    int line;                                       // 1-based, for messages
    int steps = 0;                                  // Step
    engine::Vec2 point;                             // Touch, Press, Move, Release, Hover: design coordinates
    engine::KeyCode key = engine::KeyCode::Unknown; // Key, KeyDown, KeyUp
    engine::InputKind device = engine::InputKind::Touch; // Touch, Press, Move, Release: "mouse" or a finger
    engine::PadButton button = engine::PadButton::A;     // Pad, PadDown, PadUp
    engine::PadAxis axis = engine::PadAxis::LeftX;       // PadAxis
    float value = 0;                                     // PadAxis: −1 … 1
    std::string file;                                    // Screenshot, Dump
    bool focused = false;                                // Focus: "gained" or "lost"
    long long number = 0;                                // Seed, Level, Watch
    // Store: a saved value the run starts with ("int", "real" or "text"), the value as written.
    std::string storeKey;
    std::string storeKind;
    std::string storeValue;
};

struct ScenarioError {
    int line;
    std::string message; // "line 3: unknown command 'jump'"
};

struct ScenarioScript {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioError> error; // the first bad line; commands then holds the lines before it
    // A recording's first line names the game that made it: "# fenmarrow 0.1.0 recording".
    std::optional<std::string> recordedBy;

    // The launch settings the script asks for.
    std::optional<long long> seed() const;
    std::optional<int> level() const;
    bool hasStoredValues() const;

    // Drops the `dump` and `screenshot` lines, so that playing the script writes no file;
    // how many there were.
    int removeFileCommands();
};

// The first line of a recording made by this `version` of the game.
std::string recordingHeader(const std::string& version);

// Blank lines and lines whose first non-blank character is '#' are skipped.
ScenarioScript parseScenario(std::string_view text);

} // namespace oxakit
