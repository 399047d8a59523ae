// The state dump: walking the scene graph for sources and writing the snapshot.
#include "framework/StateDump.h"

#include "engine/Node.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

namespace oxakit {
namespace {

// Builds the snapshot from two kinds of source: nodes found by walking the scene, and objects held
// in this shared list. The list stores bare pointers and writeStateDump calls through them, so an
// entry must outlive its registration. Scene sources are gathered afresh for each dump.
std::vector<const StateDumpSource*>& registeredSources() {
    static std::vector<const StateDumpSource*> sources;
    return sources;
}

void collectSources(const engine::Node& node, std::vector<const StateDumpSource*>& out) {
    // The cast finds nodes that also derive from StateDumpSource; a parent is added before its
    // children.
    if (auto* source = dynamic_cast<const StateDumpSource*>(&node))
        out.push_back(source);
    for (const engine::Node* child : node.getChildren())
        collectSources(*child, out);
}

} // namespace

void addStateDumpSource(const StateDumpSource* source) {
    std::vector<const StateDumpSource*>& sources = registeredSources();
    // Null and repeated registrations are ignored, so one removal is enough.
    if (source && std::find(sources.begin(), sources.end(), source) == sources.end())
        sources.push_back(source);
}

void removeStateDumpSource(const StateDumpSource* source) {
    std::vector<const StateDumpSource*>& sources = registeredSources();
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string writeStateDump(const engine::Node* runningScene, unsigned long long frame, bool inTransition) {
    std::vector<const StateDumpSource*> sources;
    if (runningScene)
        collectSources(*runningScene, sources);
    // Registered sources come last, so on a name clash the scene's source keeps the plain name. A
    // registered node that is also in the scene is written twice.
    for (const StateDumpSource* source : registeredSources())
        sources.push_back(source);

    JsonWriter w;
    w.beginObject();
    w.field("frame", static_cast<int64_t>(frame));
    w.key("scene");
    if (runningScene)
        w.value(className(*runningScene));
    else
        w.null();
    w.field("inTransition", inTransition);
    w.key("layers").beginArray();
    if (runningScene) {
        for (const engine::Node* child : runningScene->getChildren())
            w.value(className(*child));
    }
    w.endArray();
    w.key("state").beginObject();
    std::map<std::string, int> taken;
    for (const StateDumpSource* source : sources) {
        std::string name = source->dumpName();
        // Counting uses the name before its suffix: two sources called "game" become "game" and
        // "game_2".
        int uses = ++taken[name];
        if (uses > 1)
            name += "_" + std::to_string(uses);
        w.key(name);
        source->dumpState(w);
    }
    w.endObject();
    w.endObject();
    return w.str() + "\n";
}

} // namespace oxakit
