// The chains as a fired ball would meet them: every chain ball moved on by its speed for
// each frame of a flight, found through a grid of the places each ball sweeps during the
// longest flight, so a flight looks only at the balls near it. A flight strikes exactly
// the ball the level manager's own collision test would strike with the chains moved on.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "track/CurvePoint.h"

class Ball;
class DLinkList;
class LevelManager;
struct MyNode;

namespace autoplay {

class BallSpeeds;

// A ball the bot flies or places in its head. Of a fixed colour: a drawn one would take a
// number from the level's own generator and so change the game the bot is playing (and a
// recording of it would no longer replay).
Ball* probeBall();

// Where a ball fired from the shooter's spot toward a direction would go.
struct Strike {
    Ball* struck = nullptr; // nullptr: it leaves the screen
    int side = 0;           // as the level manager would insert it
    int frames = 0;         // flight frames until the strike
    // The struck ball's link and the chain it rolls in.
    MyNode* node = nullptr;
    const DLinkList* chain = nullptr;
};

class FlightField {
  public:
    static constexpr float kFlightStep = 35;
    static constexpr int kMaxFlightFrames = 80;
    // Whether a flying ball at `p` is still in play.
    static bool inPlay(const engine::Vec2& p);

    // Takes in the chains as they are now, with the speeds their balls roll at.
    void build(const LevelManager& manager, BallSpeeds& speeds);

    // A chain ball with the speed it is expected to keep, in the collision test's order
    // (chain by chain, rearmost first).
    struct ChainBall {
        Ball* ball;
        MyNode* node;
        const DLinkList* chain;
        int base;  // its track index now
        int speed; // track indices per frame
        int last;  // the last index of its track
    };
    const std::vector<ChainBall>& balls() const { return balls_; }

    // Flies `probe` from `muzzle` toward `direction` (a unit vector) at the flight speed.
    Strike fly(Ball& probe, const engine::Vec2& muzzle, const engine::Vec2& direction) const;

  private:
    // Bounding boxes of a track's samples in blocks, to bound a ball's sweep quickly.
    struct Box {
        float minX, minY, maxX, maxY;
    };
    struct TrackBlocks {
        const CurvePointArray* track;
        std::vector<Box> blocks;
    };
    const std::vector<Box>& blocksOf(const CurvePointArray& track);
    // The box holding every place `ball` takes during the longest flight; false when it
    // stays off its track (and so can never be struck).
    bool sweep(const ChainBall& ball, Box& box);
    // The ball's track index after `frame` frames of flight.
    static int indexAt(const ChainBall& ball, int frame);
    static int cellOf(const engine::Vec2& p);

    const LevelManager* manager_ = nullptr;
    std::vector<ChainBall> balls_;
    std::vector<TrackBlocks> trackBlocks_;
    // The grid: the balls of cell c are cellBalls_[cellStart_[c] .. cellStart_[c + 1]), in
    // the order of balls_.
    std::vector<int> cellStart_;
    std::vector<int> cellBalls_;
    std::vector<int> cellCount_;
    // Each ball's cells, from build's first pass to its second.
    struct CellSpan {
        int left, right, bottom, top;
    };
    std::vector<CellSpan> spans_;
};

} // namespace autoplay
