// The scenario parser: one command a line, words separated by blanks.
#include "host/ScenarioScript.h"

#include "engine/NumberText.h"

#include <cmath>

namespace oxakit {
namespace {

// The longest `step`, and the most steps a whole script runs: about 46 hours of game time.
constexpr int kMaxSteps = 10'000'000;
// The blank at the end of the prefix and the one at the start of the suffix belong to the format.
// recordingHeader writes with these two constants and parseScenario matches with them, so changing
// either stops existing recordings from being recognised.
constexpr std::string_view kRecordingPrefix = "# fenmarrow ";
constexpr std::string_view kRecordingSuffix = " recording";

// parseScenario refuses these kinds once a step has been taken. Watch is not among them, so a
// `watch` line may stand anywhere in a script.
bool isLaunchSetting(ScenarioCommand::Kind kind) {
    return kind == ScenarioCommand::Kind::Seed || kind == ScenarioCommand::Kind::Level ||
           kind == ScenarioCommand::Kind::Store;
}

// The steps a command advances the run by: a step's count, one for a tap (down, then up).
long long stepsOf(const ScenarioCommand& command) {
    switch (command.kind) {
    case ScenarioCommand::Kind::Step:
        return command.steps;
    case ScenarioCommand::Kind::Touch:
    case ScenarioCommand::Kind::Key:
    case ScenarioCommand::Kind::Pad:
        return 1;
    // Presses, moves, releases, key and pad downs and the rest take no time, so several of them
    // can fall on the same step.
    default:
        return 0;
    }
}

// Stripping '\r' lets files with CRLF line ends parse like the others. The result is a view into
// `s`, and is empty when `s` holds only blanks.
std::string_view trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Runs of blanks give no empty words. Each word is a view into `s`, not a copy, and the `store`
// branch of parseLine relies on that to find where a word lies in its line.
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

// Adds a finite test for floating-point types. Without it a NaN would pass range checks such as
// the one for `padaxis`, because both of its comparisons are false for NaN.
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
    // The caller has trimmed the line and skipped empty ones, so there is at least one word and
    // w[0] exists.
    std::vector<std::string_view> w = words(line);
    std::string_view name = w[0];
    auto usage = [](const std::string& form) { return "expected '" + form + "'"; };

    if (name == "step") {
        // The word count is tested first, so w[1] is read only when it exists, and the range is
        // tested only after the number has parsed. `step 0` is valid.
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
        // A recorded left mouse button says so, for the words the game shows for it.
        const bool mouse = w.size() == 4 && w[3] == "mouse" && pc.kind != ScenarioCommand::Kind::Hover;
        // Four words pass only when the last one is `mouse`. `touch 10 20 mouse` is accepted,
        // while `hover 10 20 mouse` and `touch 10 20 left` get the usage message.
        if ((w.size() != 3 && !mouse) || !parseNumber(w[1], command.point.x) ||
            !parseNumber(w[2], command.point.y)) {
            return usage(std::string(pc.name) + " X Y") + " with X and Y in design pixels";
        }
        command.kind = pc.kind;
        command.device = mouse ? engine::InputKind::Mouse : engine::InputKind::Touch;
        return std::nullopt;
    }
    // This has to come before the key table, whose `key` entry would otherwise hand `back` and
    // `menu` to keyFromName. Only `key` has these two words; `keydown back` goes to the table.
    if (name == "key" && w.size() == 2 && (w[1] == "back" || w[1] == "menu")) {
        command.kind = w[1] == "back" ? ScenarioCommand::Kind::KeyBack : ScenarioCommand::Kind::KeyMenu;
        return std::nullopt;
    }
    for (const KeyCommand& kc : kKeyCommands) {
        if (name != kc.name)
            continue;
        // SDL's key names may hold a blank ("Keypad Enter"): the name is the rest of the line.
        const std::string_view keyName = trim(line.substr(name.size()));
        // For `key Keypad Enter` the text after the three letters of `key` is trimmed to "Keypad
        // Enter", with its inner blank kept.
        const std::optional<engine::KeyCode> key = engine::keyFromName(keyName);
        if (!key)
            return usage(std::string(kc.name) + " NAME") +
                   " with an SDL key name such as Return, Space or Left";
        command.kind = kc.kind;
        command.key = *key;
        return std::nullopt;
    }
    if (name == "pad" || name == "paddown" || name == "padup") {
        // A wrong number of words also gives nullopt, so the one test below covers both a missing
        // and an unknown button.
        const std::optional<engine::PadButton> button =
            w.size() == 2 ? engine::padButtonFromName(w[1]) : std::nullopt;
        if (!button)
            return usage(std::string(name) + " BUTTON") +
                   " with an SDL controller button such as a, b, x, start or dpleft";
        command.kind = name == "pad"       ? ScenarioCommand::Kind::Pad
                       : name == "paddown" ? ScenarioCommand::Kind::PadDown
                                           : ScenarioCommand::Kind::PadUp;
        command.button = *button;
        return std::nullopt;
    }
    if (name == "rightclick") {
        if (w.size() != 3 || !parseNumber(w[1], command.point.x) || !parseNumber(w[2], command.point.y))
            return usage("rightclick X Y") + " with X and Y in design pixels";
        command.kind = ScenarioCommand::Kind::RightClick;
        return std::nullopt;
    }
    if (name == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained"))
            return usage("focus lost") + " or 'focus gained'";
        command.kind = ScenarioCommand::Kind::Focus;
        command.focused = w[1] == "gained";
        return std::nullopt;
    }
    if (name == "seed") {
        // Unlike `level` and `watch`, the seed has no range test beyond parsing as a long long.
        if (w.size() != 2 || !parseNumber(w[1], command.number))
            return usage("seed N") + " with N a whole number";
        command.kind = ScenarioCommand::Kind::Seed;
        return std::nullopt;
    }
    if (name == "level") {
        // The bounds also keep the number small enough for ScenarioScript::level() to cast it to
        // int without loss.
        if (w.size() != 2 || !parseNumber(w[1], command.number) || command.number < 1 || command.number > 72)
            return usage("level N") + " with N from 1 to 72";
        command.kind = ScenarioCommand::Kind::Level;
        return std::nullopt;
    }
    if (name == "watch") {
        if (w.size() != 2 || !parseNumber(w[1], command.number) || command.number < 0)
            return usage("watch FRAME") + " with FRAME a step count from the start";
        command.kind = ScenarioCommand::Kind::Watch;
        return std::nullopt;
    }
    if (name == "store") {
        // The value is the rest of the line after the kind (texts may hold blanks).
        if (w.size() < 3 || (w[2] != "int" && w[2] != "real" && w[2] != "text"))
            return usage("store KEY int|real|text VALUE");
        // w[2] points into `line`, so the pointer difference is an offset in it. In `store name
        // text Ann Lee` the kind starts at 11 and is 4 long, so the value is taken from 15 and
        // trimmed to "Ann Lee".
        const size_t valueAt = static_cast<size_t>(w[2].data() + w[2].size() - line.data());
        command.storeKey = std::string(w[1]);
        command.storeKind = std::string(w[2]);
        command.storeValue = std::string(trim(line.substr(valueAt)));
        // These two only receive the result of the check. What the command keeps is the value as
        // written, in storeValue.
        long long whole = 0;
        double real = 0;
        if ((command.storeKind == "int" && !parseNumber(command.storeValue, whole)) ||
            (command.storeKind == "real" && !engine::parseNumber(command.storeValue, real)))
            return usage("store KEY " + command.storeKind + " VALUE") + " with a number";
        command.kind = ScenarioCommand::Kind::Store;
        return std::nullopt;
    }
    if (name == "padaxis") {
        const std::optional<engine::PadAxis> axis =
            w.size() == 3 ? engine::padAxisFromName(w[1]) : std::nullopt;
        // `axis` is tested before the value is parsed, which also guards w[2]: with a wrong word
        // count `axis` is empty and w[2] is not read. Both ends, -1 and 1, are allowed.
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
    // Reached when no branch above took the name. The comparisons are case-sensitive, so `Step`
    // ends here too.
    return "unknown command '" + std::string(name) + "'";
}

} // namespace

// No line break is added. The leading '#' makes parseScenario skip the line as a comment after it
// has taken the version from it.
std::string recordingHeader(const std::string& version) {
    return std::string(kRecordingPrefix) + version + std::string(kRecordingSuffix);
}

// The parser does not refuse a second `seed` line; the first one counts. level() works the same
// way.
std::optional<long long> ScenarioScript::seed() const {
    for (const ScenarioCommand& c : commands)
        if (c.kind == ScenarioCommand::Kind::Seed)
            return c.number;
    return std::nullopt;
}

std::optional<int> ScenarioScript::level() const {
    for (const ScenarioCommand& c : commands)
        if (c.kind == ScenarioCommand::Kind::Level)
            return static_cast<int>(c.number);
    return std::nullopt;
}

int ScenarioScript::removeFileCommands() {
    const auto writesFile = [](const ScenarioCommand& c) {
        return c.kind == ScenarioCommand::Kind::Dump || c.kind == ScenarioCommand::Kind::Screenshot;
    };
    // Neither kind advances the run, so dropping them leaves the timing and order of the other
    // commands unchanged.
    return static_cast<int>(std::erase_if(commands, writesFile));
}

bool ScenarioScript::hasStoredValues() const {
    for (const ScenarioCommand& c : commands)
        if (c.kind == ScenarioCommand::Kind::Store)
            return true;
    return false;
}

// Reads line by line and stops at the first problem, whether parseLine reports it or one of the
// two rules that span lines: launch settings before any step, and the limit on total steps.
ScenarioScript parseScenario(std::string_view text) {
    ScenarioScript script;
    int lineNumber = 0;
    bool stepped = false;
    long long totalSteps = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break still counts. `start` then moves past the end of the
        // text, which ends the loop.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with(kRecordingPrefix) && line.ends_with(kRecordingSuffix)) {
            // "# fenmarrow 0.1.0 recording" has 27 characters; less 12 for the prefix and 10 for
            // the suffix, 5 remain: "0.1.0".
            script.recordedBy = std::string(line.substr(
                kRecordingPrefix.size(), line.size() - kRecordingPrefix.size() - kRecordingSuffix.size()));
        }
        if (line.empty() || line[0] == '#')
            continue;

        ScenarioCommand command{};
        command.line = lineNumber;
        std::optional<std::string> problem = parseLine(line, command);
        if (!problem && stepped && isLaunchSetting(command.kind))
            problem = "'" + std::string(words(line)[0]) + "' must come before the first step";
        // A tap counts as one step here. After `step 10000000` a `touch` brings the total to
        // 10000001 and is refused, while a total of exactly 10000000 passes. Stopping at the first
        // excess also keeps the sum far from overflowing.
        totalSteps += stepsOf(command);
        if (!problem && totalSteps > kMaxSteps)
            problem = "the script runs past " + std::to_string(kMaxSteps) + " steps in all";
        if (problem) {
            script.error = ScenarioError{lineNumber, "line " + std::to_string(lineNumber) + ": " + *problem};
            // The bad command is not added, so `commands` holds just the lines before it. Callers
            // have to look at `error` before using them.
            return script;
        }
        // The kind is tested as well because `step 0` advances nothing, yet still closes the part
        // where launch settings are allowed.
        stepped = stepped || stepsOf(command) > 0 || command.kind == ScenarioCommand::Kind::Step;
        script.commands.push_back(std::move(command));
    }
    return script;
}

} // namespace oxakit
