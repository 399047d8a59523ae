// What the host's renderer-initialisation entry does: the first drawing surface creates
// and launches the one GameApplication; every later one (the drawing context was lost and
// re-created) only restores the graphics.
#pragma once

#include "app/GameApplication.h"

#include <memory>

class RendererEntry {
  public:
    enum class Result { Launched, GraphicsRestored };

    // The entry of this process, used by the native entries.
    static RendererEntry& shared();

    Result initRenderer(int width, int height, GameApplication::Options options = {});
    GameApplication* application() const { return application_.get(); }

    // Reloads every texture from its file and posts "event_come_to_foreground"; scenes,
    // nodes and the game's singletons are left as they are.
    static void restoreGraphics();

  private:
    std::unique_ptr<GameApplication> application_; // never destroyed by the game
};
