// Turning a level design into control points, and tuning its knobs until the covers hide
// exactly their stretches and stated sample counts come out exactly.
#pragma once

#include <string>
#include <vector>

#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Placement.h"
#include "tools/levelcheck/LevelRules.h"

namespace levelauthor {

// Builds a design's control points for given knob values, with the control-point layout
// frozen at the design's own knob values.
class LevelBuilder {
  public:
    explicit LevelBuilder(const LevelDesign& design);
    levelcheck::LevelGeometry build(const Knobs& knobs) const;

  private:
    std::vector<engine::Vec2> buildTrack(const TrackDesign& track, const Layout& layout,
                                         const Knobs& knobs) const;

    const LevelDesign& design_;
    Layout firstLayout_, secondLayout_;
};

struct FitResult {
    Knobs knobs;
    bool met = false;
    std::vector<std::string> notes; // what was tuned, or which goal could not be met
};

FitResult fitLevel(const LevelDesign& design, const LevelBuilder& builder);

} // namespace levelauthor
