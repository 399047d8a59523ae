// Records a session as a scenario script that replays it alone: the game's version, the
// seed (and the level a --level launch starts in), the saved values the session started
// from, then every input and focus change at the step it came in, up to the last step.
#pragma once

#include "engine/InputDispatcher.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace oxakit {

class ScenarioRecorder : public engine::InputObserver {
  public:
    // Takes the store's values now, so install it before the launch writes anything.
    ScenarioRecorder(const std::string& version, long long seed, std::optional<int> level,
                     const engine::KeyValueStore& store);

    void observeInput(const engine::InputEvent& event) override;
    void observeFocus(bool gained) override;

    // The script up to the step the director is at now; `watchFrame` (when given) marks the
    // step a viewer may skip to.
    std::string script(std::optional<long long> watchFrame = std::nullopt) const;
    // Writes script() to `path` (through a temporary file, so a crash leaves the old one);
    // false when it cannot be written.
    bool write(const std::string& path, std::optional<long long> watchFrame = std::nullopt) const;

    // Steps since the recording began.
    long long frame() const;

  private:
    void add(std::string line);

    std::string header_;
    unsigned long long startFrame_;
    struct Line {
        long long frame;
        std::string text;
    };
    std::vector<Line> lines_;
};

} // namespace oxakit
