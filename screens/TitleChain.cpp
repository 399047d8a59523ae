// The title's rolling chain: one float of progress places every ball, and each ball turns
// its rolling frames by the samples it moved, as a ball in a level's chain does.
#include "screens/TitleChain.h"

#include <cmath>

#include "chain/Ball.h"
#include "engine/Sprite.h"
#include "track/TitleTrack.h"

namespace {

constexpr int kBallZ = 0;
constexpr int kCaveMaskZ = 1;

// Colours in pairs along the chain: 1 1 4 4 7 7 3 3 6.
int ballTypeAt(int k) {
    return BallTypeColor1 + (k / 2 * 3) % Ball::kColorCount;
}

} // namespace

TitleChain* TitleChain::create() {
    auto* chain = new TitleChain();
    return engine::autoreleased(chain, chain->init());
}

bool TitleChain::init() {
    if (!Node::init())
        return false;
    track_ = titletrack::build();
    if (track_.empty())
        return false;
    for (int k = 0; k < kBallCount; ++k) {
        Ball* ball = Ball::createWithType(ballTypeAt(k));
        if (ball == nullptr)
            return false;
        addChild(ball, kBallZ);
        balls_.push_back(ball);
    }
    // The background paints the cave too; this copy of its mask hides the balls going in.
    const CurvePoint& end = track_.back();
    if (engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("cavemask.png")) {
        mask->setPosition(end.position);
        mask->setRotation(90 - end.angle);
        addChild(mask, kCaveMaskZ);
    }
    placeBalls();
    scheduleUpdate();
    return true;
}

void TitleChain::update(float dt) {
    head_ = std::fmod(head_ + dt * kSamplesPerSecond, static_cast<float>(loopLength()));
    placeBalls();
}

int TitleChain::loopLength() const {
    return static_cast<int>(track_.size()) + kBallCount * kBallSpacing;
}

std::vector<int> TitleChain::ballIndices() const {
    std::vector<int> indices;
    const int loop = loopLength();
    for (int k = 0; k < kBallCount; ++k) {
        const int index = ((static_cast<int>(head_) - k * kBallSpacing) % loop + loop) % loop;
        indices.push_back(index < static_cast<int>(track_.size()) ? index : -1);
    }
    return indices;
}

void TitleChain::placeBalls() {
    const std::vector<int> indices = ballIndices();
    for (size_t k = 0; k < balls_.size(); ++k) {
        Ball* ball = balls_[k];
        const int index = indices[k];
        ball->setVisible(index >= 0);
        if (index < 0)
            continue;
        if (index > ball->curveIndex())
            ball->nextFrame(index - ball->curveIndex());
        ball->setCurveIndex(index);
        const CurvePoint& point = track_[static_cast<size_t>(index)];
        ball->setPosition(point.position);
        ball->setRotation(-point.angle);
    }
}
