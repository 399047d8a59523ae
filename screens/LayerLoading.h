// The first screen of a launch: the logo on white while the shared atlases, the level
// records and the music are loaded, then, a second later, the title screen.
#pragma once

#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

class LayerLoading : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    // How long the logo stays before the hand-over, and the fade to the title.
    static constexpr float kHandOverDelay = 1.0f;
    static constexpr float kFadeToTitle = 1.0f;

    // An opaque white layer and the loading layer. Without "logo.png" the loading layer
    // cannot be made; the data is then loaded at once and the title scene is returned.
    static engine::Scene* scene();
    // Fails (nullptr) when "logo.png" cannot be loaded.
    static LayerLoading* create();
    bool init() override;

    // In this order: the four shared atlases, "halfdoor.jpg", the level records (written
    // on a first launch) and the two music files. Synchronous.
    static void preloadGameData();
    // Over to the title screen through a fade.
    void enterNextScene(float dt);

    std::string dumpName() const override { return "loading"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    LayerLoading() = default;
};
