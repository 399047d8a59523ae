// The question the back key asks on the bare title screen: end the game? Ok ends it through
// the host, cancel (or the back key again) closes the question and the title stays.
#pragma once

#include "engine/LayerColor.h"

namespace engine {
class Menu;
}

class QuitLayer : public engine::LayerColor {
  public:
    static constexpr int kDialogZ = 600; // over the title's menus
    static constexpr int kMenuZ = 3;
    static constexpr int kDialogPriority = -129;
    static constexpr int kMenuPriority = -130;

    static QuitLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;
    // Claims every touch, so nothing below the question reacts.
    bool onTouchBegan(engine::Touch* touch) override;

    // Ok: the game ends.
    void menuQuitCallback(engine::Ref* sender);
    // Cancel: the question goes, the title stays.
    void menuCancelCallback(engine::Ref* sender);

    engine::Menu* getMenu() const { return menu_; }

  protected:
    QuitLayer() = default;

  private:
    engine::Menu* menu_ = nullptr; // child
};
