// The recorder writes each input as the scenario line that replays it.
#include "host/ScenarioRecorder.h"

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NumberText.h"
#include "host/ReplaceFile.h"
#include "host/ScenarioScript.h"

#include <cstdio>

namespace oxakit {
namespace {

std::string point(const engine::Vec2& p) {
    return engine::formatShortest(p.x) + " " + engine::formatShortest(p.y);
}

std::string touchLine(const char* name, const engine::InputEvent& event) {
    // The device is named for the mouse alone; a touch from another device gets no suffix.
    return std::string(name) + " " + point(event.point) +
           (event.device == engine::InputKind::Mouse ? " mouse" : "");
}

// A stored text on one line: only a line break would end it early, and such a value is rare
// enough to be kept as blanks.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

ScenarioRecorder::ScenarioRecorder(const std::string& version, long long seed, std::optional<int> level,
                                   const engine::KeyValueStore& store)
    : startFrame_(engine::Director::getInstance()->getTotalFrames()) {
    // The header is built whole here, so store changes made during the session do not reach it.
    // The script must carry the values the session began with, or the replay would start from
    // different progress.
    header_ = recordingHeader(version) + "\n";
    header_ += "seed " + std::to_string(seed) + "\n";
    if (level)
        header_ += "level " + std::to_string(*level) + "\n";
    for (const engine::KeyValueStore::Entry& entry : store.entries())
        header_ += "store " + entry.key + " " + entry.kind + " " + oneLine(entry.value) + "\n";
}

long long ScenarioRecorder::frame() const {
    // Counted from the recorder's start, not the director's: begun at total frame 120, an input at
    // 150 is recorded at 30.
    return static_cast<long long>(engine::Director::getInstance()->getTotalFrames() - startFrame_);
}

void ScenarioRecorder::add(std::string line) {
    // Lines are stamped as they arrive, so they stand in step order, which script() relies on.
    lines_.push_back({frame(), std::move(line)});
}

void ScenarioRecorder::observeInput(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    // Presses and releases get separate lines, so a hold of any length, or several overlapping
    // ones, replays with its own timing.
    switch (event.kind) {
    case Kind::KeyDown:
        add("keydown " + engine::keyName(event.key));
        break;
    case Kind::KeyUp:
        add("keyup " + engine::keyName(event.key));
        break;
    case Kind::PadButtonDown:
        add("paddown " + engine::padButtonName(event.button));
        break;
    case Kind::PadButtonUp:
        add("padup " + engine::padButtonName(event.button));
        break;
    case Kind::PadAxisMoved:
        add("padaxis " + engine::padAxisName(event.axis) + " " + engine::formatShortest(event.value));
        break;
    case Kind::TouchBegan:
        add(touchLine("press", event));
        break;
    case Kind::TouchMoved:
        add(touchLine("move", event));
        break;
    case Kind::TouchEnded:
    // A cancelled touch has no line of its own: it is written as a release, which the runner
    // replays as an ended touch.
    case Kind::TouchCancelled:
        add(touchLine("release", event));
        break;
    case Kind::PointerMoved:
        add("hover " + point(event.point));
        break;
    case Kind::SecondaryClick:
        add("rightclick " + point(event.point));
        break;
    }
}

void ScenarioRecorder::observeFocus(bool gained) {
    add(gained ? "focus gained" : "focus lost");
}

std::string ScenarioRecorder::script(std::optional<long long> watchFrame) const {
    std::string text = header_;
    // An absolute step number, so it can stand ahead of the step lines without shifting them.
    if (watchFrame)
        text += "watch " + std::to_string(*watchFrame) + "\n";
    long long at = 0;
    // Writes the gap since the last line as one step command, and nothing for lines in the same
    // step. Inputs at 3, 3 and 10 with the session now at 12 give "step 3", two inputs, "step 7",
    // one input, "step 2".
    auto stepTo = [&](long long frame) {
        if (frame > at)
            text += "step " + std::to_string(frame - at) + "\n";
        at = std::max(at, frame);
    };
    for (const Line& line : lines_) {
        stepTo(line.frame);
        text += line.text + "\n";
    }
    // The steps after the last input count too: without them the replay would stop at that input
    // instead of where the session stands.
    stepTo(frame());
    return text;
}

bool ScenarioRecorder::write(const std::string& path, std::optional<long long> watchFrame) const {
    return replaceFile(path, script(watchFrame));
}

} // namespace oxakit
