// The scenario parser: one command a line, words separated by blanks.
#include "host/ScenarioScript.h"

#include "engine/NumberText.h"

#include <cmath>

namespace oxakit {
namespace {

// The longest `step` accepted: about 46 hours of game time.
constexpr int kMaxSteps = 10'000'000;

std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t begin = s.find_first_not_of(" \t", i);
        if (begin == std::string_view::npos)
            break;
        size_t end = s.find_first_of(" \t", begin);
        if (end == std::string_view::npos)
            end = s.size();
        out.push_back(s.substr(begin, end - begin));
        i = end;
    }
    return out;
}

template <typename T> bool parseNumber(std::string_view word, T& out) {
    if (!engine::parseNumber(word, out))
        return false;
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(out);
    return true;
}

struct PointCommand {
    std::string_view name;
    ScenarioCommand::Kind kind;
};
constexpr PointCommand kPointCommands[] = {
    {"touch", ScenarioCommand::Kind::Touch}, {"press", ScenarioCommand::Kind::Press},
    {"move", ScenarioCommand::Kind::Move},   {"release", ScenarioCommand::Kind::Release},
    {"hover", ScenarioCommand::Kind::Hover},
};

struct KeyCommand {
    std::string_view name;
    ScenarioCommand::Kind kind;
};
constexpr KeyCommand kKeyCommands[] = {
    {"key", ScenarioCommand::Kind::Key},
    {"keydown", ScenarioCommand::Kind::KeyDown},
    {"keyup", ScenarioCommand::Kind::KeyUp},
};

// Parses one non-blank, non-comment line; the message when it is not a command.
std::optional<std::string> parseLine(std::string_view line, ScenarioCommand& command) {
    std::vector<std::string_view> w = words(line);
    std::string_view name = w[0];
    auto usage = [](const std::string& form) { return "expected '" + form + "'"; };

    if (name == "step") {
        if (w.size() != 2 || !parseNumber(w[1], command.steps) || command.steps < 0 ||
            command.steps > kMaxSteps) {
            return usage("step N") + " with N from 0 to " + std::to_string(kMaxSteps);
        }
        command.kind = ScenarioCommand::Kind::Step;
        return std::nullopt;
    }
    for (const PointCommand& pc : kPointCommands) {
        if (name != pc.name)
            continue;
        if (w.size() != 3 || !parseNumber(w[1], command.point.x) || !parseNumber(w[2], command.point.y)) {
            return usage(std::string(pc.name) + " X Y") + " with X and Y in design pixels";
        }
        command.kind = pc.kind;
        return std::nullopt;
    }
    if (name == "key" && w.size() == 2 && (w[1] == "back" || w[1] == "menu")) {
        command.kind = w[1] == "back" ? ScenarioCommand::Kind::KeyBack : ScenarioCommand::Kind::KeyMenu;
        return std::nullopt;
    }
    for (const KeyCommand& kc : kKeyCommands) {
        if (name != kc.name)
            continue;
        // SDL's key names may hold a blank ("Keypad Enter"): the name is the rest of the line.
        const std::string_view keyName = trim(line.substr(name.size()));
        const std::optional<engine::KeyCode> key = engine::keyFromName(keyName);
        if (!key)
            return usage(std::string(kc.name) + " NAME") +
                   " with an SDL key name such as Return, Space or Left";
        command.kind = kc.kind;
        command.key = *key;
        return std::nullopt;
    }
    if (name == "pad") {
        const std::optional<engine::PadButton> button =
            w.size() == 2 ? engine::padButtonFromName(w[1]) : std::nullopt;
        if (!button)
            return usage("pad BUTTON") + " with an SDL controller button such as a, b, x, start or dpleft";
        command.kind = ScenarioCommand::Kind::Pad;
        command.button = *button;
        return std::nullopt;
    }
    if (name == "padaxis") {
        const std::optional<engine::PadAxis> axis =
            w.size() == 3 ? engine::padAxisFromName(w[1]) : std::nullopt;
        if (!axis || !parseNumber(w[2], command.value) || command.value < -1 || command.value > 1)
            return usage("padaxis AXIS VALUE") +
                   " with an SDL controller axis such as leftx and VALUE from -1 to 1";
        command.kind = ScenarioCommand::Kind::PadAxis;
        command.axis = *axis;
        return std::nullopt;
    }
    if (name == "screenshot" || name == "dump") {
        // The file name is the rest of the line, so it may hold blanks.
        std::string_view file = trim(line.substr(name.size()));
        if (file.empty())
            return usage(std::string(name) + " FILE");
        command.kind = name == "dump" ? ScenarioCommand::Kind::Dump : ScenarioCommand::Kind::Screenshot;
        command.file = std::string(file);
        return std::nullopt;
    }
    return "unknown command '" + std::string(name) + "'";
}

} // namespace

ScenarioScript parseScenario(std::string_view text) {
    ScenarioScript script;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;

        ScenarioCommand command{};
        command.line = lineNumber;
        if (std::optional<std::string> problem = parseLine(line, command)) {
            script.error = ScenarioError{lineNumber, "line " + std::to_string(lineNumber) + ": " + *problem};
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

} // namespace oxakit
