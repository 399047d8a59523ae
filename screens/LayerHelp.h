// The help screen: two pages, the full-screen picture of how to play and the table of the
// controls, a button that turns to the other page, and a back button. The title screen
// pushes it over itself; leaving pops it, so the title comes back as it was left. The pause
// dialog lays it over itself instead (kOverDialog): leaving removes it, the level stays paused.
#pragma once

#include "engine/ScrollView.h"
#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

class LayerHelp : public oxakit::OxaBaseLayer,
                  public engine::ScrollViewDelegate,
                  public oxakit::StateDumpSource {
  public:
    static constexpr int kFromTitle = 0;
    static constexpr int kOverDialog = 1;
    // Over a dialog: above its touches and menus.
    static constexpr int kOverDialogPriority = -131;
    static constexpr int kOverDialogMenuPriority = -132;

    // `mode` says where the screen was opened from: the title (a pushed scene) or a dialog.
    static engine::Scene* scene(int mode);
    static LayerHelp* create(int mode);
    bool init() override;

    // Takes every touch and does nothing with it.
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    // Back to the screen that pushed this one (only the first press pops), or to the dialog
    // below.
    void menuBackMain(engine::Ref* sender);
    // Turns to the other page.
    void menuPageCallback(engine::Ref* sender);
    static constexpr int kPicturePage = 0;
    static constexpr int kControlsPage = 1;
    int getPage() const { return page_; }

    std::string dumpName() const override { return "help"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    LayerHelp() = default;

  private:
    void showPage(int page);

    engine::Node* picturePage_ = nullptr;  // child: the help picture and its bar fill
    engine::Node* controlsPage_ = nullptr; // child
    engine::MenuItem* pageButton_ = nullptr;
    int page_ = kPicturePage;
    int mode_ = 0;
    bool leaving_ = false;
};
