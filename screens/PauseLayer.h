// The pause dialog over the game screen: a board drops in from above with resume, replay
// and menu buttons, the shop and skip buttons beside them (each with its keys) and a row of
// sound, music and more buttons. It darkens the game and
// swallows every touch, so nothing under it reacts. The game screen makes it once per
// level and adds it each time the level pauses; removing it moves the board back up, so
// each showing drops it in again.
#pragma once

#include <functional>

#include "engine/LayerColor.h"
#include "framework/StateDump.h"

namespace engine {
class MenuItemToggle;
class Sprite;
} // namespace engine

class PauseLayer : public engine::LayerColor, public oxakit::StateDumpSource {
  public:
    static constexpr int kBoardTag = 911911;
    // Above every menu of the game screen (−128) and the game screen itself (−1); its own
    // menus take touches before it.
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -130;
    static constexpr float kFirstDropHeight = 570;
    // The board is moved up by this when the dialog leaves.
    static constexpr float kLiftOnExit = 1120;
    static constexpr float kDropTime = 1.0f;
    static constexpr float kDropElasticPeriod = 0.2f;

    static PauseLayer* create();
    bool init() override;

    // Shows the banner and drops the board to the visible centre.
    void onEnter() override;
    // Lifts the board above the screen for the next showing.
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    // Back to the game through the close callback (the game screen removes this dialog and
    // resumes).
    void menuResumeCallback(engine::Ref* sender);
    // The level restarts from the beginning; the dialog removes itself.
    void menuReplayCallback(engine::Ref* sender);
    // To the theme selection.
    void menuMenuCallback(engine::Ref* sender);
    // The "?": the help picture over the dialog.
    void menuHelpCallback(engine::Ref* sender);
    void menuSoundCallBack(engine::Ref* sender);
    void menuBGSoundCallBack(engine::Ref* sender);

    engine::Sprite* getBoard() const { return board_; }

    std::string dumpName() const override { return "pause"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    // Run when the dialog is closed (it removes itself afterwards); set by whoever opens it.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Run by the shop and skip buttons beside the main column; the game screen opens that
    // dialog in this one's place.
    void setOnShop(std::function<void()> onShop) { onShop_ = std::move(onShop); }
    void setOnSkip(std::function<void()> onSkip) { onSkip_ = std::move(onSkip); }

  protected:
    PauseLayer() = default;

  private:
    // The shop or skip button at `place` on the board, with the key and pad button that
    // open it from the level written under it.
    void addSideButton(const char* picture, const char* pressed, const char* keys, engine::Vec2 place,
                       void (PauseLayer::*handler)(engine::Ref*));
    void menuShopCallback(engine::Ref* sender);
    void menuSkipCallback(engine::Ref* sender);

    std::function<void()> onClose_;
    std::function<void()> onShop_;
    std::function<void()> onSkip_;
    engine::Sprite* board_ = nullptr; // child, tag kBoardTag
    engine::MenuItemToggle* soundSwitch_ = nullptr;
    engine::MenuItemToggle* musicSwitch_ = nullptr;
};
