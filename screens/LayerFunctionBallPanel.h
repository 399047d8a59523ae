// The column of function-ball buttons on the game screen: one button per kind in stock with
// its count; a press loads that ball into the shooter. The shop shows the same panel as a
// read-only display of the stock.
#pragma once

#include <array>
#include <functional>

#include "chain/FunctionBallKinds.h"
#include "engine/Types.h"
#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"
#include "powerups/PowerUpsDump.h"

class Ball;
namespace engine {
class Menu;
}

class LayerFunctionBallPanel : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    // Layouts: a column at the right edge or at the left edge of the visible area.
    static constexpr int kRightColumn = 2;
    static constexpr int kLeftColumn = 4;
    static constexpr int kMenuZ = 3;
    static constexpr int kNumberZ = 300;

    // The buttons in menu order: picture and BallType (also the button's tag).
    using Button = FunctionBallButton;
    static constexpr const std::array<Button, 8>& kButtons = kPanelButtons;

    // A panel of `layout` (2 or 4; anything else is taken as 2), built at once.
    static LayerFunctionBallPanel* create(int layout);
    bool init() override;

    // Reloads on "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED" while on the stage.
    void onEnter() override;
    void onExit() override;

    // Rebuilds the buttons and counts from the stock.
    void reloadFunctionBallNumber(engine::Ref* sender);
    // A button: onChosen with its kind when the stock holds one, else onOutOfStock. A panel
    // without onChosen (the shop's) only shows the stock.
    void onFunctionBallClicked(engine::Ref* sender);
    // Set by the game screen before the panel goes on the stage.
    std::function<void(int kind)> onChosen;
    std::function<void()> onOutOfStock;
    // The same press for a kind, from a key or a pad button.
    void pressKind(int ballType);
    // The next kind in stock after `ballType` in button order (`step` +1 or −1, wrapping;
    // from the ends when `ballType` has no button), or 0 when no kind is in stock.
    static int kindInStockAfter(int ballType, int step);
    // A function ball given back to its stock; a plain ball is ignored.
    static void onChangeShooterBallType(const Ball* ball);
    // World position of the button of `ballType`; (0, 0) when it has none.
    engine::Vec2 getFunctionBallPosition(int ballType) const;
    bool hasButton(int ballType) const;

    // Moves the column to `layout`; `compact` packs its buttons closer (for a level whose
    // tracks leave a shorter free strip at the edge).
    void arrange(int layout, bool compact);
    // The world boxes of the buttons shown, each with its count below it.
    std::vector<engine::Rect> buttonBoxes() const;

    int getLayout() const { return layout_; }
    bool isCompact() const { return compact_; }
    engine::Menu* getMenu() const { return menu_; }

    // The dump's "functionBallPanel": the layout and the buttons shown with their counts.
    std::string dumpName() const override { return "functionBallPanel"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    explicit LayerFunctionBallPanel(int layout) : layout_(layout) {}

  private:
    engine::Vec2 menuPosition() const;

    int layout_;
    bool compact_ = false;
    engine::Menu* menu_ = nullptr; // child, rebuilt by each reload
    // The level's power-up state joins the dump while the panel is on the game screen.
    PowerUpsDump levelDump_;
};
