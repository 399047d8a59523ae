// ScenarioRunner: each command as backend calls; a touch, a key tap and a pad press take
// one step between going down and coming up.
#include "host/ScenarioRunner.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/StateDump.h"
#include "host/ProgressDumpSource.h"

#include <fstream>
#include <sstream>

namespace oxakit {

std::string ScenarioRunner::dumpState() {
    static ProgressDumpSource progress;
    engine::Director* director = engine::Director::getInstance();
    return writeStateDump(director->getRunningScene(), director->getTotalFrames(),
                          director->isInTransition());
}

bool ScenarioRunner::execute(const ScenarioCommand& command, const std::string& scriptName,
                             std::ostream& err) {
    using Kind = ScenarioCommand::Kind;
    switch (command.kind) {
    case Kind::Step:
        backend_.step(command.steps);
        return true;
    case Kind::Touch:
        backend_.touchBegan(command.point);
        backend_.step(1);
        backend_.touchEnded(command.point);
        return true;
    case Kind::Press:
        backend_.touchBegan(command.point);
        return true;
    case Kind::Move:
        backend_.touchMoved(command.point);
        return true;
    case Kind::Release:
        backend_.touchEnded(command.point);
        return true;
    case Kind::Hover:
        backend_.input(engine::InputEvent::pointer(engine::InputEvent::Kind::PointerMoved, command.point));
        return true;
    case Kind::Key:
        backend_.input(engine::InputEvent::keyDown(command.key));
        backend_.step(1);
        backend_.input(engine::InputEvent::keyUp(command.key));
        return true;
    case Kind::KeyDown:
        backend_.input(engine::InputEvent::keyDown(command.key));
        return true;
    case Kind::KeyUp:
        backend_.input(engine::InputEvent::keyUp(command.key));
        return true;
    case Kind::Pad:
        backend_.input(engine::InputEvent::padButton(command.button, true));
        backend_.step(1);
        backend_.input(engine::InputEvent::padButton(command.button, false));
        return true;
    case Kind::PadAxis:
        backend_.input(engine::InputEvent::padAxis(command.axis, command.value));
        return true;
    case Kind::KeyBack:
        backend_.pressKey(engine::KeypadKey::Back);
        return true;
    case Kind::KeyMenu:
        backend_.pressKey(engine::KeypadKey::Menu);
        return true;
    case Kind::Screenshot:
        if (backend_.screenshot(command.file))
            return true;
        err << scriptName << ": line " << command.line << ": cannot write the screenshot " << command.file
            << "\n";
        return false;
    case Kind::Dump: {
        std::ofstream out(command.file, std::ios::binary);
        out << dumpState();
        if (out.flush())
            return true;
        err << scriptName << ": line " << command.line << ": cannot write the dump " << command.file << "\n";
        return false;
    }
    }
    return false;
}

int ScenarioRunner::run(const ScenarioScript& script, const std::string& scriptName, std::ostream& err) {
    if (script.error) {
        err << scriptName << ": " << script.error->message << "\n";
        return kBadScript;
    }
    for (const ScenarioCommand& command : script.commands) {
        if (!execute(command, scriptName, err))
            return kCommandFailed;
    }
    return kOk;
}

bool ScenarioRunner::loadFile(const std::string& path, ScenarioScript& script, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot read the script\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    script = parseScenario(text.str());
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

} // namespace oxakit
