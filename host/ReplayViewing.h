// How a viewer plays a recorded run: undrawn up to the step it may skip to, and on past it
// while a scene change is still under way, so the first frame drawn is the level itself (a
// run kept after a retry does not flash the board of the loss before it). In a window, a run that ends
// on a win plays on, without input, to that win's result board, which stays until the
// viewer is closed; any other run ends with its script.
#pragma once

#include <ostream>

namespace oxakit {

class ScenarioPlayer;

class ReplayViewing {
  public:
    // `holdsTheWinBoard`: a run ending on a win plays on to its board (a window's viewer).
    ReplayViewing(ScenarioPlayer& player, bool holdsTheWinBoard)
        : player_(player), holdsTheWinBoard_(holdsTheWinBoard) {}

    // Whether the step ahead is run undrawn.
    bool skipping();
    // Before each step: false once the viewer is done (or a command failed).
    bool beforeStep(std::ostream& err);

  private:
    ScenarioPlayer& player_;
    bool holdsTheWinBoard_;
    bool watched_ = false; // the first step to draw has been reached
    bool ended_ = false;   // the script is over, the game plays on to its result board
};

// Whether the game has won a level: its sweep runs, or the win's board shows or is coming.
bool showsAWin();

} // namespace oxakit
