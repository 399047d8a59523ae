// The first screen of a launch: the logo on white, drawn before anything else is read; the
// large pictures decode side by side meanwhile, the rest of the data loads half-way through
// the hold, and a second after the start the title screen follows.
#pragma once

#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

class LayerLoading : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    // How long the logo stays before the hand-over to the title.
    static constexpr float kHandOverDelay = 1.0f;
    // When the preloads are finished (the pictures' decoding has long ended by then).
    static constexpr float kLoadDelay = 0.5f;

    // An opaque white layer and the loading layer; nullptr without "logo.png" (the launch
    // then loads the data at once and shows the title).
    static engine::Scene* scene();
    // Fails (nullptr) when "logo.png" cannot be loaded.
    static LayerLoading* create();
    bool init() override;

    // Starts decoding the pages of the four shared atlases, "halfdoor.jpg" and the title's
    // background side by side; returns at once.
    static void startDecoding();
    // In this order: the four shared atlases, "halfdoor.jpg", the level records (written
    // on a first launch) and the two music files. Synchronous (their pictures decoded side
    // by side).
    static void preloadGameData();
    void finishLoading(float dt);
    // Over to the title screen.
    void enterNextScene(float dt);

    std::string dumpName() const override { return "loading"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    LayerLoading() = default;
};
