// How fast each chain ball rolls: its track index now against the frame before, from one
// look at the chains per frame (no table is rebuilt per frame).
#pragma once

#include <vector>

class Ball;
class LevelManager;

namespace autoplay {

class BallSpeeds {
  public:
    // Once per frame: remembers where every chain ball is.
    void observe(const LevelManager& manager);
    // Track indices per frame since the frame before; 0 for a ball that was in no chain then.
    int speedOf(const Ball* ball);

  private:
    struct Place {
        const Ball* ball;
        int index;
    };
    std::vector<Place> before_; // the frame before; sorted by ball on first use
    std::vector<Place> now_;
    bool beforeSorted_ = false;
};

} // namespace autoplay
