// The title screen: background with a rolling chain, play, shop, help and more-games
// buttons and the sound and music switches; the first one of a game offers the help. The back key ends the
// game.
#pragma once

#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class Menu;
class MenuItemToggle;
} // namespace engine

class TitleChain;

class WelcomeLayer : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    // The first title screen of a game offers the help screen, once.
    static constexpr const char* kHelpOfferedKey = "helpOffered";
    static constexpr int kHelpOfferTag = 911931;
    static constexpr const char* kBackground = "welcomebg.jpg";

    static engine::Scene* scene();
    static WelcomeLayer* create();
    bool init() override;

    // Starts the title music unless music is muted.
    void onEnter() override;
    // Drops the background picture from the texture cache.
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void menuPlayCallback(engine::Ref* sender);
    void menuShopCallback(engine::Ref* sender);
    void menuHelpCallback(engine::Ref* sender);
    void menuMoreCallback(engine::Ref* sender);
    void menuSoundCallBack(engine::Ref* sender);
    void menuBGSoundCallBack(engine::Ref* sender);

    std::string dumpName() const override { return "welcome"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    WelcomeLayer() = default;

  private:
    // A pulse on the help button and a bubble above it, on the first title screen only.
    void offerHelpOnce(engine::Menu* buttons);
    static void breathe(engine::Node* item);

    engine::MenuItemToggle* soundSwitch_ = nullptr; // children of the switch menu
    engine::MenuItemToggle* musicSwitch_ = nullptr;
    TitleChain* chain_ = nullptr; // a child
};
