/*
 * Predicts where a fired ball will strike while the chains keep rolling. build copies the chain
 * balls with their speeds and files each into the grid cells its swept box touches; fly then steps
 * a probe along a line and tests only the balls of the cell it is in. The swept boxes come from
 * per-track block bounds that are kept from one build to the next. build must run before fly and
 * again once the chains have moved, since the copies hold plain pointers and the indices of that
 * moment.
 */
#include "tools/autoplay/FlightField.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "tools/autoplay/BallSpeeds.h"
#include "track/CrossSections.h"

namespace autoplay {

Ball* probeBall() {
    return Ball::createWithType(BallTypeColor1);
}

namespace {

constexpr float kPi = 3.1415926f;
// Samples per block of a track's bounds.
constexpr int kBlock = 16;
// The grid covers the play area and the step a flight takes beyond it; places outside
// fall into its border cells.
constexpr float kCell = 64;
constexpr float kGridLeft = Ball::kPlayLeft - 2 * kCell;
constexpr float kGridBottom = Ball::kPlayBottom - 2 * kCell;
// The right edge falls in column n = (kPlayRight - kGridLeft) / kCell, so n + 3 columns leave two
// beyond it, as on the left. A flight step of 35 past the edge stays well inside that border of 64
// units a cell.
constexpr int kColumns = static_cast<int>((Ball::kPlayRight - kGridLeft) / kCell) + 3;
constexpr int kRows = static_cast<int>((Ball::kPlayTop - kGridBottom) / kCell) + 3;
// A ball's box grows by the hit radius and a margin for rounding.
constexpr float kReach = LevelManager::kHitRadius + 1;

// Truncation instead of rounding down differs only left of (or below) the grid, which
// clamps to the border cell either way.
int column(float x) {
    return std::clamp(static_cast<int>((x - kGridLeft) * (1 / kCell)), 0, kColumns - 1);
}

int row(float y) {
    return std::clamp(static_cast<int>((y - kGridBottom) * (1 / kCell)), 0, kRows - 1);
}

} // namespace

bool FlightField::inPlay(const engine::Vec2& p) {
    return p.x >= Ball::kPlayLeft && p.x <= Ball::kPlayRight && p.y >= Ball::kPlayBottom &&
           p.y <= Ball::kPlayTop;
}

// A moving ball stops at the ends of its track: base 10 at speed -3 is at 0 after 5 frames, not at
// -5. A resting ball keeps its index unclamped, so one that waits at a negative index stays off
// the track and sweep can leave it out.
int FlightField::indexAt(const ChainBall& ball, int frame) {
    return ball.speed == 0 ? ball.base : std::clamp(ball.base + ball.speed * frame, 0, ball.last);
}

int FlightField::cellOf(const engine::Vec2& p) {
    return row(p.y) * kColumns + column(p.x);
}

// Bounds are kept by the track's address and made anew when the block count no longer fits (33
// samples need 3 blocks of 16). The returned reference holds only until another call adds or drops
// a track.
const std::vector<FlightField::Box>& FlightField::blocksOf(const CurvePointArray& track) {
    for (const TrackBlocks& known : trackBlocks_) {
        if (known.track == &track && known.blocks.size() == (track.size() + kBlock - 1) / kBlock)
            return known.blocks;
    }
    std::erase_if(trackBlocks_, [&track](const TrackBlocks& known) { return known.track == &track; });
    TrackBlocks made{&track, {}};
    for (std::size_t first = 0; first < track.size(); first += kBlock) {
        Box box{track[first].position.x, track[first].position.y, track[first].position.x,
                track[first].position.y};
        for (std::size_t i = first; i < std::min(track.size(), first + kBlock); ++i) {
            const engine::Vec2& p = track[i].position;
            box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
                   std::max(box.maxY, p.y)};
        }
        made.blocks.push_back(box);
    }
    trackBlocks_.push_back(std::move(made));
    return trackBlocks_.back().blocks;
}

bool FlightField::sweep(const ChainBall& ball, Box& box) {
    // The index moves one way only, so the first and the last flight frame bound all between. Base
    // 100 at speed 2 runs from 102 to 260, which are blocks 6 to 16 on a track that long. Whole
    // blocks are joined, so the box may be larger than the path but never smaller.
    const int from = std::min(indexAt(ball, 1), indexAt(ball, kMaxFlightFrames));
    const int to = std::max(indexAt(ball, 1), indexAt(ball, kMaxFlightFrames));
    if (to < 0 || from > ball.last)
        return false; // off the track: its place is no point of the screen
    const std::vector<Box>& blocks = blocksOf(*ball.chain->curvePoints);
    box = blocks[std::max(from, 0) / kBlock];
    for (int b = std::max(from, 0) / kBlock + 1; b <= std::min(to, ball.last) / kBlock; ++b) {
        box = {std::min(box.minX, blocks[b].minX), std::min(box.minY, blocks[b].minY),
               std::max(box.maxX, blocks[b].maxX), std::max(box.maxY, blocks[b].maxY)};
    }
    return true;
}

void FlightField::build(const LevelManager& manager, BallSpeeds& speeds) {
    manager_ = &manager;
    balls_.clear();
    for (const auto& chain : manager.chains) {
        if (chain->curvePoints == nullptr || chain->curvePoints->empty() || chain->isEmpty())
            continue;
        const int last = static_cast<int>(chain->curvePoints->size()) - 1;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next)
            balls_.push_back(
                {node->ball, node, chain.get(), node->ball->curveIndex(), speeds.speedOf(node->ball), last});
    }

    // Each ball goes into every cell its swept box (grown by the hit radius) touches, in
    // the order of balls_, so the first ball struck in a cell is the collision test's.
    spans_.assign(balls_.size(), CellSpan{0, -1, 0, -1});
    cellCount_.assign(kColumns * kRows, 0);
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        Box box;
        // A ball left out here keeps its empty span, 0 to -1, and so the filling pass below skips
        // it too.
        if (!sweep(balls_[i], box))
            continue;
        spans_[i] = {column(box.minX - kReach), column(box.maxX + kReach), row(box.minY - kReach),
                     row(box.maxY + kReach)};
        for (int r = spans_[i].bottom; r <= spans_[i].top; ++r)
            for (int c = spans_[i].left; c <= spans_[i].right; ++c)
                ++cellCount_[r * kColumns + c];
    }
    // Running sums turn counts into starts: cells with 2, 0 and 3 balls start at 0, 2 and 2, and
    // the last entry, 5, is the total.
    cellStart_.assign(kColumns * kRows + 1, 0);
    for (int c = 0; c < kColumns * kRows; ++c)
        cellStart_[c + 1] = cellStart_[c] + cellCount_[c];
    cellBalls_.resize(cellStart_.back());
    // From here the counts serve as each cell's fill position, so they must start again at 0.
    std::fill(cellCount_.begin(), cellCount_.end(), 0);
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        for (int r = spans_[i].bottom; r <= spans_[i].top; ++r) {
            for (int c = spans_[i].left; c <= spans_[i].right; ++c) {
                const int cell = r * kColumns + c;
                cellBalls_[cellStart_[cell] + cellCount_[cell]++] = static_cast<int>(i);
            }
        }
    }
}

Strike FlightField::fly(Ball& probe, const engine::Vec2& muzzle, const engine::Vec2& direction) const {
    const std::span<const CrossSectionRange> covers(manager_->crossSections());
    probe.setFlyAngle(std::atan2(direction.y, direction.x) * 180 / kPi);
    engine::Vec2 position = muzzle;
    // The check comes before the move, so the last step may end outside the play area; cellOf then
    // gives a border cell.
    for (int frame = 1; frame <= kMaxFlightFrames && inPlay(position); ++frame) {
        position += direction * kFlightStep;
        const int cell = cellOf(position);
        for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const int i = cellBalls_[k];
            const ChainBall& near = balls_[i];
            const int index = indexAt(near, frame);
            if ((curvePointAt(*near.chain->curvePoints, index).position - position).lengthSquared() >
                    LevelManager::kHitRadius * LevelManager::kHitRadius ||
                isUnderCrossSection(covers, index)) {
                continue;
            }
            probe.setPosition(position);
            Ball* taker = LevelManager::ballTakingHit(&probe, near.node, near.chain, position);
            // The side is chosen against the taker where it will be then.
            const bool ahead = near.node->next != nullptr && taker == near.node->next->ball;
            // A chain's balls lie next to each other in balls_, so the neighbour ahead is entry i
            // + 1 and the one behind i - 1.
            const int at = taker == near.ball ? i : ahead ? i + 1 : i - 1;
            // The taker is a live ball of the game. It is put at its index at the strike only
            // while the side is worked out, then set back to base; without that, aiming would
            // shift the chain being played.
            taker->setCurveIndex(indexAt(balls_[at], frame));
            const Strike strike{taker, manager_->insertSide(manager_->settledPosition(&probe, taker), taker),
                                frame, balls_[at].node, near.chain};
            taker->setCurveIndex(balls_[at].base);
            return strike;
        }
    }
    return {};
}

} // namespace autoplay
