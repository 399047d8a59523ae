// A short chain of real balls rolling slowly along the track painted into the title
// background: out from behind the play button, round the spiral and into the cave, then
// again. Decoration only: it takes no input and its timer stops with the title.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "track/CurvePoint.h"

class Ball;

class TitleChain : public engine::Node {
  public:
    static constexpr int kBallCount = 9;
    static constexpr int kBallSpacing = 28;           // track samples between ball centres
    static constexpr float kSamplesPerSecond = 22.0f; // about 44 px a second
    static constexpr float kStartHead = 520.0f;       // the first look shows the whole chain

    static TitleChain* create();
    bool init() override;
    void update(float dt) override;

    // The track sample under each ball, head first; −1 for a ball off the track (waiting to
    // come out again).
    std::vector<int> ballIndices() const;

  private:
    // Samples from the head's first appearance to its next: the track and a chain's length,
    // so the next pass comes out just as the last ball of this one has gone in.
    int loopLength() const;
    void placeBalls();

    CurvePointArray track_;
    std::vector<Ball*> balls_; // children
    float head_ = kStartHead;  // the head ball's track sample, in [0, loopLength())
};
