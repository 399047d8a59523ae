// Flight, collision and insertion: the 1/60 s collision service finds the chain ball a
// fired ball strikes, settles the shot against it, chooses the side and slides it into its
// slot while the balls ahead are pushed clear; a fired function ball (or a shot into a
// match-all or dye ball) triggers its effect instead.
#include <algorithm>
#include <cstdlib>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "chain/LevelSound.h"
#include "chain/SlideIntoSlot.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "track/CurvePoint.h"

namespace {

constexpr float kFunctionNeighbourRadius = 66;
// A neighbour closer than this many indices has to be pushed to make room.
constexpr int kRoomThreshold = 55;
constexpr float kSlideSeconds = 0.2f;

const engine::Vec2& trackPosition(const DLinkList* chain, int index) {
    return curvePointAt(*chain->curvePoints, index).position;
}

// The kinds a shot triggers rather than joins.
bool triggersOnHit(const Ball* struck) {
    return Ball::isFunctionBall(struck) &&
           (struck->functionType() == BallTypeMatchAll || struck->functionType() == BallTypeDye);
}

} // namespace

Ball* LevelManager::checkCollision(Ball* flying) {
    const engine::Vec2 p = flying->getPosition();
    for (auto& chainRef : chains) {
        DLinkList* chain = chainRef.get();
        if (chain->curvePoints == nullptr || chain->isEmpty())
            continue;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            // The rearmost ball in range wins; balls under a cover cannot be hit.
            if ((trackPosition(chain, node->ball->curveIndex()) - p).lengthSquared() >
                    kHitRadius * kHitRadius ||
                isUnderCrossSection(node->ball)) {
                continue;
            }
            return ballTakingHit(flying, node, chain, p);
        }
    }
    return nullptr;
}

Ball* LevelManager::ballTakingHit(const Ball* flying, const MyNode* node, const DLinkList* chain,
                                  const engine::Vec2& at) {
    Ball* struck = node->ball;
    if (Ball::isFunctionBall(struck) || Ball::isFunctionBall(flying))
        return struck;
    // A function ball right beside the struck one takes the hit when it is close.
    auto closeEnough = [&at](const Ball* ball) {
        return ball->getPosition().distance(at) <= kFunctionNeighbourRadius;
    };
    const MyNode* prev = node->prev;
    if (prev != nullptr && prev != chain->head && Ball::isFunctionBall(prev->ball))
        return closeEnough(prev->ball) ? prev->ball : struck;
    const MyNode* next = node->next;
    if (next == nullptr || !Ball::isFunctionBall(next->ball))
        return struck;
    return closeEnough(next->ball) ? next->ball : struck;
}

void LevelManager::checkFlyingBallUpdate(float) {
    for (int i = static_cast<int>(flyingBalls.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(flyingBalls.size()))
            continue;
        engine::RefPtr<Ball> flying = flyingBalls[i];
        if (!flying->alive()) {
            flyingBalls.erase(flyingBalls.begin() + i);
            continue;
        }
        settleSlidingShotsNear(flying, nullptr);
        engine::RefPtr<Ball> struck = checkCollision(flying);
        // A slot next to the struck ball may be taken by a shot still sliding into it.
        if (struck && settleSlidingShotsNear(flying, struck))
            struck = checkCollision(flying);
        if (!struck)
            continue;

        playLevelSound("sound/collision.mp3");
        flying->unscheduleUpdate();
        flying->removeStreak();

        if (Ball::isFunctionBall(flying.get()) || triggersOnHit(struck)) {
            flyingBalls.erase(flyingBalls.begin() + i);
            DLinkList* chain = struck->chain();
            flying->explode();
            startShotCascade();
            onFunctionBall(flying, struck);
            if (chain == nullptr || chain->isEmpty())
                continue;
            Ball* marker = chain->tailMarker();
            Ball* rear = chain->rearmostBall();
            if (marker != nullptr && rear->curveIndex() - marker->curveIndex() > kBallSpacing) {
                addToBallAttracted(rear);
            } else {
                doAttractBallCheck(chain);
            }
            continue;
        }

        // Settle the shot against the struck ball, then insert it on the nearer side.
        const engine::Vec2 settled = settledPosition(flying, struck);
        flying->setPosition(settled);
        insertShootingBall(flying, struck, insertSide(settled, struck));
        auto at = std::find(flyingBalls.begin(), flyingBalls.end(), flying);
        if (at != flyingBalls.end())
            flyingBalls.erase(at);
    }
}

std::vector<Ball*> LevelManager::ballsInFlight() const {
    std::vector<Ball*> balls;
    for (const auto& ball : flyingBalls)
        balls.push_back(ball.get());
    for (const auto& ball : lightningBalls) {
        if (ball)
            balls.push_back(ball.get());
    }
    if (dyeBall)
        balls.push_back(dyeBall.get());
    return balls;
}

void LevelManager::dropBallsInFlight() {
    for (Ball* ball : ballsInFlight()) {
        engine::RefPtr<Ball> keep(ball);
        // Dropped while paused (a replay), it must not stay a paused target.
        engine::Director::getInstance()->getScheduler()->resumeTarget(ball);
        ball->unscheduleUpdate();
        ball->removeStreak();
        ball->removeFromParent();
        ball->setAlive(false);
    }
    flyingBalls.clear();
    lightningBalls = {};
    dyeBall = nullptr;
}

engine::Vec2 LevelManager::settledPosition(const Ball* flying, const Ball* struck) const {
    const engine::Vec2 centre = trackPosition(struck->chain(), struck->curveIndex());
    return flying->getPosition() -
           Ball::heading(flying->flyAngle()) * (kHitRadius - flying->getPosition().distance(centre));
}

int LevelManager::insertSide(const engine::Vec2& settled, const Ball* struck) const {
    const DLinkList* chain = struck->chain();
    const int last = static_cast<int>(chain->curvePoints->size()) - 1;
    const engine::Vec2& behind = trackPosition(chain, std::max(struck->curveIndex() - kBallSpacing, 0));
    const engine::Vec2& ahead = trackPosition(chain, std::min(struck->curveIndex() + kBallSpacing, last));
    return settled.distance(behind) > settled.distance(ahead) ? 1 : 0;
}

void LevelManager::insertShootingBall(Ball* flying, Ball* struck, int side) {
    DLinkList* chain = struck->chain();
    MyNode* node = chain->GetNode(struck);
    if (node == nullptr) {
        // The struck ball has gone meanwhile: the shot would hang in the air.
        addToCachedBallArray(flying);
        return;
    }
    bool pushed = false;
    auto keepClear = [&](Ball* chainBall) {
        pushPairs.push_back({flying, chainBall});
        pushed = true;
    };

    // The slot: one spacing in front of or behind the ball it is reckoned from.
    Ball* anchor = struck;
    int offset = kBallSpacing;
    if (side == 1) {
        if (node->next != nullptr && node->next->ball->curveIndex() - struck->curveIndex() <= kRoomThreshold)
            keepClear(node->next->ball);
    } else if (node->prev == chain->head) {
        offset = -kBallSpacing;
    } else {
        Ball* rear = node->prev->ball;
        if (struck->curveIndex() - rear->curveIndex() > kRoomThreshold) {
            offset = -kBallSpacing;
        } else {
            anchor = rear;
            keepClear(struck);
        }
    }
    if (pushed)
        schedule(&LevelManager::checkPushCollisionUpdate, kTick);

    const int last = static_cast<int>(chain->curvePoints->size()) - 1;
    const int target = std::clamp(anchor->curveIndex() + offset, 0, last);
    flying->setRotation(90 - curvePointAt(*chain->curvePoints, target).angle);
    flying->setCurveIndex(target);
    // The chain rides along as the ball's user object until it is linked in.
    flying->setUserObject(chain);
    slidingShots.emplace_back(flying);
    flying->runAction(engine::Sequence::create(
        SlideIntoSlot::create(kSlideSeconds, chain, anchor, offset),
        engine::CallFuncN::create([this](engine::Node* ball) { flyingBallInsertFinishedCallback(ball); })));
}

bool LevelManager::settleSlidingShotsNear(const Ball* flying, const Ball* struck) {
    bool settled = false;
    const std::vector<engine::RefPtr<Ball>> sliding = slidingShots;
    for (const engine::RefPtr<Ball>& shot : sliding) {
        const auto* chain = dynamic_cast<const DLinkList*>(shot->getUserObject());
        if (chain == nullptr || chain->curvePoints == nullptr)
            continue;
        const bool near =
            struck != nullptr
                ? struck->chain() == chain &&
                      std::abs(shot->curveIndex() - struck->curveIndex()) <= 2 * kBallSpacing
                : trackPosition(chain, shot->curveIndex()).distance(flying->getPosition()) <= kHitRadius;
        if (!near)
            continue;
        // The slide ends now: the shot takes its slot and the balls ahead make room at once.
        shot->stopAllActions();
        shot->setPosition(trackPosition(chain, shot->curveIndex()));
        flyingBallInsertFinishedCallback(shot);
        settled = true;
    }
    return settled;
}

void LevelManager::flyingBallInsertFinishedCallback(engine::Node* node) {
    engine::RefPtr<Ball> ball(dynamic_cast<Ball*>(node));
    if (!ball)
        return;
    slidingShots.erase(std::remove(slidingShots.begin(), slidingShots.end(), ball), slidingShots.end());
    engine::RefPtr<DLinkList> chain(dynamic_cast<DLinkList*>(ball->getUserObject()));
    ball->setUserObject(nullptr);
    pushPairs.erase(std::remove_if(pushPairs.begin(), pushPairs.end(),
                                   [&ball](const PushPair& pair) { return pair.inserting == ball; }),
                    pushPairs.end());
    // A replay during the slide has dropped the chain: the ball has nowhere to go.
    if (!chain || std::find(chains.begin(), chains.end(), chain) == chains.end()) {
        addToCachedBallArray(ball);
        return;
    }
    // The level was won while the ball slid in: it bursts rather than start a chain that
    // would roll to the cave under the sweep.
    if (levelCleared) {
        ball->explode();
        return;
    }

    MyNode* ahead = chain->head->next;
    while (ahead != nullptr && ahead->ball->curveIndex() <= ball->curveIndex())
        ahead = ahead->next;
    if (ahead != nullptr) {
        chain->InsertNode(ball, ahead);
    } else {
        chain->AppendNode(ball);
    }
    MyNode* inserted = chain->GetNode(ball);
    // The balls ahead make room at once (a slide cut short, or one whose slot was closed up
    // to by the ball behind while the chain moved, leaves them less than a spacing away).
    pushBallFrom(chain, inserted->prev != chain->head ? inserted->prev->ball : ball.get(), 0);

    if (backwardDistance < 1) {
        // A same-coloured neighbour across a gap is pulled back to the new ball.
        constexpr int kAttractGap = kBallSpacing + 1;
        MyNode* prev = inserted->prev;
        if (prev != chain->head && prev->ball->ballType() == ball->ballType() &&
            ball->curveIndex() - prev->ball->curveIndex() > kAttractGap) {
            addToBallAttracted(ball);
        }
        MyNode* next = inserted->next;
        if (next != nullptr && next->ball->ballType() == ball->ballType() &&
            next->ball->curveIndex() - ball->curveIndex() > kAttractGap) {
            addToBallAttracted(next->ball);
        }
    } else {
        doAttractBallAnyway(chain);
    }
    startShotCascade();
    clearCheck(inserted, true);
}
