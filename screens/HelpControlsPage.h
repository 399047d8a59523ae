// The help screen's second page: what every input does, in a table of the mouse and touch,
// the keyboard and a game pad, drawn from the game's font on a dark board over the
// menus' background.
#pragma once

#include "engine/Node.h"

class HelpControlsPage : public engine::Node {
  public:
    static HelpControlsPage* create(const engine::Vec2& visibleCentre);

  protected:
    HelpControlsPage() = default;
    bool initAt(const engine::Vec2& visibleCentre);
};
