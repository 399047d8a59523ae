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
        Screenshot,
        Dump
    };
    Kind kind;
    int line;                                        // 1-based, for messages
    int steps = 0;                                   // Step
    engine::Vec2 point;                              // Touch, Press, Move, Release, Hover: design coordinates
    engine::KeyCode key = 0;                         // Key, KeyDown, KeyUp
    engine::PadButton button = engine::PadButton::A; // Pad
    engine::PadAxis axis = engine::PadAxis::LeftX;   // PadAxis
    float value = 0;                                 // PadAxis: −1 … 1
    std::string file;                                // Screenshot, Dump
};

struct ScenarioError {
    int line;
    std::string message; // "line 3: unknown command 'jump'"
};

struct ScenarioScript {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioError> error; // the first bad line; commands then holds the lines before it
};

// Blank lines and lines whose first non-blank character is '#' are skipped.
ScenarioScript parseScenario(std::string_view text);

} // namespace oxakit
