// ScenarioRunner: a script becomes commands at their steps; each command becomes input
// through the engine's one dispatcher, a focus change of the backend, a picture or a dump.
#include "host/ScenarioRunner.h"

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/RegularFileOutput.h"
#include "engine/Scene.h"
#include "engine/backend/Backend.h"
#include "framework/StateDump.h"
#include "host/ProgressDumpSource.h"

#include <fstream>

namespace oxakit {
namespace {

using Kind = ScenarioCommand::Kind;

// Far more than an hour's recording (a few MiB); a bigger file is not read whole.
constexpr size_t kMaxScriptBytes = 64 * 1024 * 1024;

// Works on a copy, so the script stays as parsed while the point, key, button and line number
// carry over to both halves of a press.
ScenarioCommand withKind(ScenarioCommand command, Kind kind) {
    command.kind = kind;
    return command;
}

bool dispatch(const engine::InputEvent& event) {
    return engine::Director::getInstance()->getInputDispatcher()->dispatch(event);
}

engine::InputEvent touchEvent(const ScenarioCommand& command, engine::InputEvent::Kind phase) {
    return engine::InputEvent::touch(phase, 0, command.point, command.device);
}

} // namespace

// Walks the script with a running frame number that step lines advance, so the commands come out
// in frame order, as run() and ScenarioPlayer need. "step 5", a touch and a key down give a press
// at 5, a release at 6, the key down at 6 and lastFrame 6.
ScenarioSchedule scheduleScenario(const ScenarioScript& script) {
    ScenarioSchedule schedule;
    long long frame = 0;
    for (const ScenarioCommand& command : script.commands) {
        switch (command.kind) {
        case Kind::Step:
            frame += command.steps;
            break;
        case Kind::Touch:
            schedule.commands.push_back({frame, withKind(command, Kind::Press)});
            // The frame moves on before the release is placed, so the game runs one step with the
            // touch held. Whatever follows in the script starts at the release's step; keys and
            // pad buttons below work alike.
            schedule.commands.push_back({++frame, withKind(command, Kind::Release)});
            break;
        case Kind::Key:
            schedule.commands.push_back({frame, withKind(command, Kind::KeyDown)});
            schedule.commands.push_back({++frame, withKind(command, Kind::KeyUp)});
            break;
        case Kind::Pad:
            schedule.commands.push_back({frame, withKind(command, Kind::PadDown)});
            schedule.commands.push_back({++frame, withKind(command, Kind::PadUp)});
            break;
        case Kind::Watch:
            // Taken as a step number from the script's start, whatever the line's place; a later
            // watch line replaces an earlier one.
            schedule.watchFrame = command.number;
            break;
        case Kind::Seed:
        case Kind::Level:
        case Kind::Store:
            break; // applied before the launch
        default:
            schedule.commands.push_back({frame, command});
            break;
        }
    }
    // Includes steps after the last command, so a script can end by just letting the game run.
    schedule.lastFrame = frame;
    return schedule;
}

void loadStoredValues(const ScenarioScript& script, engine::KeyValueStore& store) {
    engine::KeyValueStore::Batch batch(store);
    // Reads the script itself, since scheduleScenario drops the store lines.
    for (const ScenarioCommand& command : script.commands)
        if (command.kind == Kind::Store)
            store.setEntry({command.storeKey, command.storeKind, command.storeValue});
}

// Fails only for a picture or dump that cannot be written. The dispatcher's answer to an input is
// dropped, so an input that nothing handles does not stop a script.
bool applyScenarioCommand(const ScenarioCommand& command, engine::Backend& backend,
                          const std::string& scriptName, std::ostream& err) {
    using Event = engine::InputEvent;
    switch (command.kind) {
    case Kind::Press:
        dispatch(touchEvent(command, Event::Kind::TouchBegan));
        return true;
    case Kind::Move:
        dispatch(touchEvent(command, Event::Kind::TouchMoved));
        return true;
    case Kind::Release:
        dispatch(touchEvent(command, Event::Kind::TouchEnded));
        return true;
    case Kind::Hover:
        dispatch(Event::pointer(Event::Kind::PointerMoved, command.point));
        return true;
    case Kind::RightClick:
        dispatch(Event::pointer(Event::Kind::SecondaryClick, command.point));
        return true;
    case Kind::KeyDown:
        dispatch(Event::keyDown(command.key));
        return true;
    case Kind::KeyUp:
        dispatch(Event::keyUp(command.key));
        return true;
    case Kind::KeyBack:
    case Kind::KeyMenu: {
        const engine::KeyCode key = engine::keyForKeypadKey(
            command.kind == Kind::KeyBack ? engine::KeypadKey::Back : engine::KeypadKey::Menu);
        // Down and up go out within the same step, unlike a scheduled key press, which is held for
        // one.
        dispatch(Event::keyDown(key));
        dispatch(Event::keyUp(key));
        return true;
    }
    case Kind::PadDown:
    case Kind::PadUp:
        dispatch(Event::padButton(command.button, command.kind == Kind::PadDown));
        return true;
    case Kind::PadAxis:
        dispatch(Event::padAxis(command.axis, command.value));
        return true;
    case Kind::Focus:
        backend.setFocused(command.focused);
        return true;
    case Kind::Screenshot:
        if (backend.screenshot(command.file))
            return true;
        err << scriptName << ": line " << command.line << ": cannot write the screenshot " << command.file
            << "\n";
        return false;
    case Kind::Dump: {
        std::string why;
        if (engine::writeRegularFile(command.file, ScenarioRunner::dumpState(), why))
            return true;
        err << scriptName << ": line " << command.line << ": cannot write the dump " << command.file << " ("
            << why << ")\n";
        return false;
    }
    default:
        return true; // steps and launch settings are not scheduled
    }
}

std::string ScenarioRunner::dumpState() {
    // Registers itself when constructed, so it must exist before the dump is written. Being
    // static, it registers once, at the first dump, and stays for later ones.
    static ProgressDumpSource progress;
    engine::Director* director = engine::Director::getInstance();
    return writeStateDump(director->getRunningScene(), director->getTotalFrames(),
                          director->isInTransition());
}

int ScenarioRunner::run(const ScenarioScript& script, const std::string& scriptName, std::ostream& err) {
    // loadFile already refuses such a script; this covers a caller that passes in a parsed one.
    if (script.error) {
        err << scriptName << ": " << script.error->message << "\n";
        return kBadScript;
    }
    const ScenarioSchedule schedule = scheduleScenario(script);
    long long frame = 0;
    for (const TimedCommand& timed : schedule.commands) {
        // Commands of one frame run back to back, with no step between them. For commands at 0, 5
        // and 5 and lastFrame 8, the first runs at once, then come 5 steps, the other two, and the
        // closing 3 steps.
        if (timed.frame > frame) {
            backend_.step(static_cast<int>(timed.frame - frame));
            frame = timed.frame;
        }
        if (!applyScenarioCommand(timed.command, backend_, scriptName, err))
            return kCommandFailed;
    }
    if (schedule.lastFrame > frame)
        backend_.step(static_cast<int>(schedule.lastFrame - frame));
    return kOk;
}

bool ScenarioRunner::loadFile(const std::string& path, ScenarioScript& script, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot read the script\n";
        return false;
    }
    // Read up to one byte past the limit, so a longer file (or an endless one) is refused.
    std::string text;
    char chunk[64 * 1024];
    // A short last chunk puts the stream in a failed state, but gcount still tells how many bytes
    // arrived, so they are kept. The next read then yields 0 and ends the loop.
    while (text.size() <= kMaxScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        err << path << ": longer than " << kMaxScriptBytes / (1024 * 1024) << " MiB, not a script\n";
        return false;
    }
    // The caller's script is overwritten even when parsing failed, so the return value must be
    // checked before it is used.
    script = parseScenario(text);
    if (script.error) {
        err << path << ": " << script.error->message << "\n";
        return false;
    }
    return true;
}

int ScenarioRunner::runFile(const std::string& path, std::ostream& err) {
    ScenarioScript script;
    if (!loadFile(path, script, err))
        return kBadScript;
    return run(script, path, err);
}

// The counterpart of run() for a caller that makes the steps itself: true means take one step and
// call again. With a press at 0, a release at 1 and lastFrame 1, the first call presses and
// returns true, the second releases and returns false.
bool ScenarioPlayer::beforeStep(std::ostream& err) {
    while (next_ < schedule_.commands.size() && schedule_.commands[next_].frame <= frame_) {
        // next_ moves on before the command is applied, so a failed one is not tried again by a
        // further call.
        if (!applyScenarioCommand(schedule_.commands[next_++].command, backend_, scriptName_, err))
            return false;
    }
    if (frame_ >= schedule_.lastFrame)
        return false;
    // Counts the step the caller is about to take. At the end it is not reached, so frame_ stays
    // at lastFrame however often the method is called.
    ++frame_;
    return true;
}

} // namespace oxakit
