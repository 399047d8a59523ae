// A tick-by-tick replay of the chain feed with no shot fired. With nothing inserted or
// cleared every chain stays one touching group, so it is its rear index and its ball count.
#include "track/IdleRoll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "track/ChainMotion.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

using namespace chainmotion;

namespace {

struct IdleChain {
    int size = 0; // samples of its track
    int rear = 0; // index of its rearmost ball
    int balls = 1;

    // Pushes the whole chain n indices on; true once its leading ball is at the cave.
    bool push(int n) {
        const int last = size - 1;
        rear = std::min(rear + n, last);
        const int lead = std::min(rear + kBallSpacing * (balls - 1), last);
        return lead >= last + 1 - kLoseMargin;
    }
};

// Ten idle minutes: a level that outlasts them has no pace to speak of.
constexpr long kMaxTicks = 60L * 600;

} // namespace

float idleSecondsToCave(int fastBallCount, int ballsToFeed, std::span<const int> trackSizes) {
    std::vector<IdleChain> chains;
    for (int size : trackSizes) {
        if (size > 0)
            chains.push_back({size});
    }
    if (chains.empty())
        return 0;
    int fast = fastBallCount;
    int remaining = ballsToFeed;
    float decelerationClock = 0;
    bool rollingIn = true;
    for (long tick = 1; tick <= kMaxTicks; ++tick) {
        const float seconds = static_cast<float>(tick) * kTick;
        if (rollingIn) {
            for (IdleChain& chain : chains) {
                if (fast <= 0) {
                    rollingIn = false; // the steady roll starts on the next tick
                    continue;
                }
                int speed = kFastSpeed;
                if (fast <= kDecelerateFrom) {
                    decelerationClock += kTick;
                    speed = std::max(
                        1, static_cast<int>(std::floor(kFastSpeed - kDeceleration * decelerationClock)));
                }
                if (chain.push(speed))
                    return seconds;
                if (chain.rear >= kBallSpacing && remaining >= 1) {
                    --remaining;
                    --fast;
                    ++chain.balls;
                    chain.rear -= kBallSpacing;
                }
            }
            continue;
        }
        for (IdleChain& chain : chains) {
            if (chain.push(1))
                return seconds;
            if (remaining >= 1 && chain.rear >= kBallSpacing) {
                --remaining;
                ++chain.balls;
                chain.rear = 0;
            }
        }
    }
    return static_cast<float>(kMaxTicks) * kTick;
}

float idleSecondsToCave(int level) {
    LevelTracks tracks;
    if (!buildLevelTracks(level, tracks))
        return 0;
    const int sizes[] = {static_cast<int>(tracks.curvePoints.size()),
                         static_cast<int>(tracks.secondCurvePoints.size())};
    return idleSecondsToCave(tracks.fastBallCount, tracks.totalBalls, sizes);
}
