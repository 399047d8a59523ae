// Places the level's track covers on the game screen: a begin cover over the entrance of
// every track (above the balls) and the hand-placed cross-section covers that balls under a
// crossing pass beneath. The layer itself stays empty.
#pragma once

#include <string>

#include "engine/Types.h"
#include "framework/OxaBaseLayer.h"

class EffectLayer : public oxakit::OxaBaseLayer {
  public:
    static constexpr int kBeginCoverZ = 320;
    static constexpr int kCrossSectionCoverZ = 280;

    // Builds the layer and places the current level's covers on the level manager's game layer.
    static EffectLayer* create();
    bool init() override;

    // picture "" = the theme's "t%dbegin.png"; a given name is formatted with the theme number.
    void putBeginCover(engine::Vec2 point, int rotation, const std::string& picture = "");
    // picture "" = "cover/map%dt1.png" with the level number.
    void putCrossSectionCover(engine::Vec2 point, int rotation, const std::string& picture = "");

  protected:
    EffectLayer() = default;
};
