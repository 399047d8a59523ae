// Tells the player, once per run, that progress no longer reaches the save file (a full
// disk, a read-only folder, another copy of the game holding it): a small line at the
// foot of the screen for a few seconds, over whichever screens run meanwhile. Standard error has the details
// already.
#pragma once

#include "engine/LabelBMFont.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <string>

namespace oxakit {

class UnsavedProgressNotice : public engine::Ref {
  public:
    // Starts watching the shared settings store; launch calls it once. The notice shows on
    // the first step after saving stopped, over whatever screen is running then.
    static void watch();
    // The line shown for a store's unsaved reason.
    static std::string text(const std::string& reason);
    // The tag of the notice's label in the running scene.
    static constexpr int kTag = 911917;

  private:
    void check(float dt);
    engine::RefPtr<engine::LabelBMFont> label_;
    float shownSeconds_ = 0;
};

} // namespace oxakit
