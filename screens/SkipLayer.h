// The skip dialog over the game screen: for 100 gold in hand the level ends at once through
// its normal winning sequence (free of charge on a level below the newest one); without
// the gold it says how gold is earned (the shop sells none).
#pragma once

#include <functional>

#include "chain/GameStage.h"

#include "engine/LayerColor.h"
#include "framework/StateDump.h"

namespace engine {
class Menu;
}

class SkipLayer : public engine::LayerColor, public oxakit::StateDumpSource {
  public:
    static constexpr int kSkipPrice = 100;
    // Gold needed in hand, even when the skip is free.
    static constexpr int kGoldNeeded = 100;
    static constexpr int kBoardZ = 1;
    static constexpr int kMenuZ = 3;
    static constexpr int kTextZ = 301;
    static constexpr int kDialogZ = stage::kPopup; // on the game screen
    static constexpr int kDialogPriority = -129;
    static constexpr int kMenuPriority = -130;

    static SkipLayer* create();
    bool init() override;

    // Shows the advertising banner.
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    // Claims every touch, so nothing below the dialog reacts.
    bool onTouchBegan(engine::Touch* touch) override;

    // Ok: skips the level. Short of gold ok is disabled (greyed) and the line saying how
    // gold is earned shows.
    void menuBuyCallback(engine::Ref* sender);
    // Cancel: resumes the paused level and removes the dialog.
    void menuCancelCallback(engine::Ref* sender);

    // Runs the level manager's per-frame update while the winning sequence lasts (see .cpp).
    void update(float dt) override;

    bool showsBuyCoinText() const { return buyCoinText_ != nullptr; }
    bool isSkipping() const { return skipping_; }
    // What the confirmed skip costs: the game screen takes it with the level's result, in
    // the same commit as the unlock and the record, so a kill never charges without a win.
    int charge() const { return charge_; }
    engine::Menu* getMenu() const { return menu_; }

    // The dump's "skip": whether the buy-coin text shows and whether the skip has started.
    std::string dumpName() const override { return "skip"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    // Run when the dialog is closed (it removes itself afterwards); set by whoever opens it.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  protected:
    SkipLayer() = default;

  private:
    std::function<void()> onClose_;
    void startWinningSequence();

    engine::Menu* menu_ = nullptr; // children
    engine::Node* buyCoinText_ = nullptr;
    bool skipping_ = false;
    int charge_ = 0;
};
