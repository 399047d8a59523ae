/*
 * Remembers the track index of each chain ball for two frames and measures speed as the ball's
 * live index minus the earlier one. After the first observe there is no earlier frame, so speeds
 * read 0.
 */
#include "tools/autoplay/BallSpeeds.h"

#include <algorithm>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"

namespace autoplay {

namespace {

bool byBall(const auto& a, const auto& b) {
    return a.ball < b.ball;
}

} // namespace

void BallSpeeds::observe(const LevelManager& manager) {
    before_.swap(now_);
    beforeSorted_ = false;
    now_.clear();
    for (const auto& chain : manager.chains) {
        if (chain->head == nullptr)
            continue;
        for (const MyNode* node = chain->head->next; node != nullptr; node = node->next)
            now_.push_back({node->ball, node->ball->curveIndex()});
    }
}

int BallSpeeds::speedOf(const Ball* ball) {
    if (!beforeSorted_) {
        std::sort(before_.begin(), before_.end(), byBall<Place, Place>);
        beforeSorted_ = true;
    }
    const Place key{ball, 0};
    auto found = std::lower_bound(before_.begin(), before_.end(), key, byBall<Place, Place>);
    // A ball now at 412 that was at 409 gives 3; one rolling back gives a negative speed.
    return found != before_.end() && found->ball == ball ? ball->curveIndex() - found->index : 0;
}

} // namespace autoplay
