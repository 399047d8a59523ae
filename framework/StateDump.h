// JSON snapshots of the game's state for scenario scripts and tests. Any node of the
// running scene that is a StateDumpSource writes its part; objects outside the scene
// graph (singletons) register themselves. New state shows up in every dump without a
// change to the code that writes it.
#pragma once

#include "framework/JsonWriter.h"

#include <string>

namespace engine {
class Node;
}

namespace oxakit {

class StateDumpSource {
  public:
    virtual ~StateDumpSource() = default;
    // The member of the dump this source fills ("game", "shooter", ...). A name that is
    // already taken gets "_2", "_3", ... appended.
    virtual std::string dumpName() const = 0;
    // Writes exactly one JSON value, usually an object.
    virtual void dumpState(JsonWriter& writer) const = 0;
};

// Sources outside the scene graph; not owned. Remove a source before it is destroyed.
void addStateDumpSource(const StateDumpSource* source);
void removeStateDumpSource(const StateDumpSource* source);

// {"frame": n, "scene": class of the running scene, "inTransition": bool,
//  "layers": [classes of its children], "state": {name: value, ...}}: the sources of the
// scene graph in drawing order, depth first, then the registered ones in order.
std::string writeStateDump(const engine::Node* runningScene, unsigned long long frame, bool inTransition);

// The class of an object as written in the code ("LevelSelectLayer", "engine::Scene").
std::string className(const engine::Node& node);

} // namespace oxakit
