// The shop dialog: gold buys function balls one at a time at a fixed price per kind. It
// shows the price buttons, the player's gold, the stock (a read-only function-ball panel)
// and a close button, over the game screen or over the title screen.
#pragma once

#include <functional>

#include "chain/GameStage.h"

#include <array>

#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class Menu;
class Sprite;
} // namespace engine
namespace oxakit {
class OxaNumber;
}
class LayerFunctionBallPanel;

class ShopLayer : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    // One price button: its tag, pictures, price in gold and the BallType it buys.
    struct Price {
        int tag;
        const char* picture;
        const char* pressedPicture;
        int gold;
        int ballType;
    };
    // Left column top to bottom, then the right column.
    static constexpr int kFirstPriceTag = 101;
    static const std::array<Price, 8> kPriceList;
    // The price row of a button tag; nullptr for a tag that is not listed.
    static const Price* priceForTag(int tag);

    static constexpr int kShadeZ = -1;
    static constexpr int kBoardZ = 1;
    static constexpr int kGoldZ = 301;
    static constexpr int kTopZ = 600;
    // Over the game screen (the caller adds the dialog at this z).
    static constexpr int kDialogZ = stage::kPopup; // on the game screen
    static constexpr int kDialogPriority = -129;
    static constexpr int kMenuPriority = -130;

    static ShopLayer* create();
    bool init() override;

    // Observes the stock-or-gold notification while on the stage.
    void onEnter() override;
    void onExit() override;
    // Every touch stops here, so nothing below the dialog reacts while it is shown; only the
    // buttons of its own panel are let through, to that panel's menu.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // A price button: buys one ball when the gold suffices, then shows the gold and tells
    // every observer, bought or not.
    void menuBuyFB(engine::Ref* sender);
    // Over the game screen resumes the paused level; then removes the dialog.
    void menuClose(engine::Ref* sender);
    // The gold number shows the stored gold at once.
    void onCoinChanged(engine::Ref* sender);

    oxakit::OxaNumber* getGoldNumber() const { return goldNumber_; }
    engine::Menu* getLeftPriceMenu() const { return leftMenu_; }
    engine::Menu* getRightPriceMenu() const { return rightMenu_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }
    LayerFunctionBallPanel* getFunctionBallPanel() const { return panel_; }

    // The dump's "shop": the gold shown and the price buttons (tag, price, kind).
    std::string dumpName() const override { return "shop"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    // Run when the dialog is closed (it removes itself afterwards); set by whoever opens it.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

  protected:
    ShopLayer() = default;

  private:
    std::function<void()> onClose_;
    engine::Menu* priceMenu(std::size_t first, std::size_t count);
    // Price buttons the gold cannot pay for show dimmed.
    void showAffordablePrices();
    // A short "not enough gold" rising from `button`.
    void sayNotEnoughGold(const engine::Node* button);

    engine::Sprite* board_ = nullptr; // children
    oxakit::OxaNumber* goldNumber_ = nullptr;
    engine::Menu* leftMenu_ = nullptr;
    engine::Menu* rightMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    LayerFunctionBallPanel* panel_ = nullptr;
};
