// What a replay's viewer shows over the level it plays: "REPLAY - level N" at the top and
// the viewer's controls at the bottom, so a recorded run is never taken for a live one.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Types.h"

class ReplayBanner : public engine::Node {
  public:
    static constexpr int kBannerTag = 911940;
    // The controls of the window that plays a replay.
    static constexpr const char* kControls = "Space: faster (x2, x4, x8)    Escape: stop";

    // The banner for `level` over `visibleArea`.
    static ReplayBanner* create(int level, const engine::Rect& visibleArea);
    bool initWithLevel(int level, const engine::Rect& visibleArea);

    static std::string caption(int level);

  protected:
    ReplayBanner() = default;
};
