// What a function ball does when it is fired into a chain, struck by a colour ball or cleared
// in a run: the dispatch through the kinds table with its common tail, every effect, the
// invisible dye and lightning balls that sweep the chains, and the slow-down of the normal
// motion.
#include <algorithm>
#include <vector>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/FunctionBallKinds.h"
#include "chain/LevelManager.h"
#include "chain/LevelSound.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "framework/OxaBaseLayer.h"

namespace {

constexpr float kPauseSeconds = 7;
constexpr float kBombRadius = 280;
constexpr int kMatchAllCount = 6;
constexpr float kDyeReach = 168;
constexpr float kLightningReach = 56;
constexpr float kLightningFan = 30;
constexpr engine::Color3B kBoltColour{176, 226, 255};
constexpr float kBoltSeconds = 0.7f;
constexpr float kSlowTick = 1.0f / 30.0f;
constexpr float kSlowDownSeconds = 7;
constexpr float kAimSeconds = 14;
constexpr int kArrowShots = 5;
constexpr float kCloudTravel = 1024;
constexpr float kCloudSeconds = 0.3f;
constexpr float kCloudScale = 10;

// An invisible projectile is still sweeping while it flies. Once it has left the play area
// it sits in the ball cache, and the feeder may take it out again (alive once more, but now
// linked into a chain), so membership of a chain ends its sweep as well.
bool sweeping(const Ball* ball) {
    return ball != nullptr && ball->alive() && ball->chain() == nullptr;
}

// Every chain ball (never the tail marker) that `pick` chooses, collected before any is
// unlinked.
template <class Pick>
std::vector<engine::RefPtr<Ball>> chainBalls(const std::vector<engine::RefPtr<DLinkList>>& chains,
                                             Pick pick) {
    std::vector<engine::RefPtr<Ball>> picked;
    for (const auto& chain : chains) {
        if (chain->isEmpty())
            continue;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            if (pick(node->ball))
                picked.emplace_back(node->ball);
        }
    }
    return picked;
}

// Unlinks each ball from its chain and lets it burst; no score, no effect of its own.
void unlinkAndExplode(const std::vector<engine::RefPtr<Ball>>& balls) {
    for (const auto& ball : balls) {
        if (ball->chain() != nullptr)
            ball->chain()->DeleteNode(ball.get());
        ball->explode();
    }
}

void unlinkAndExplode(Ball* ball) {
    unlinkAndExplode(std::vector<engine::RefPtr<Ball>>{engine::RefPtr<Ball>(ball)});
}

} // namespace

// ---- the dispatch ---------------------------------------------------------------------------

void LevelManager::onFunctionBall(Ball* flying, Ball* struck) {
    if (struck == nullptr)
        return;
    engine::RefPtr<Ball> keepStruck(struck);
    engine::RefPtr<Ball> keepFlying(flying);
    DLinkList* chain = struck->chain();
    engine::RefPtr<DLinkList> keepChain(chain);

    const bool fired = Ball::isFunctionBall(flying);
    if (!fired && !Ball::isFunctionBall(struck))
        return;
    const int kind = fired ? flying->functionType() : struck->functionType();
    const engine::Vec2 at = fired ? flying->getPosition() : struck->getPosition();
    functionBallKind(kind).effect(*this, {flying, struck, chain, fired, at});

    // The struck function ball goes with its effect; the bomb has taken it already and the
    // dye ball stays as a plain ball.
    if (Ball::isFunctionBall(struck) && kind != BallTypeBomb && kind != BallTypeDye)
        unlinkAndExplode(struck);
    doAttractBallCheck(chain);
    checkColor();
}

// ---- the effect of each kind ----------------------------------------------------------------

namespace functionball {

void pause(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbpause.mp3");
    level.pauseTime += kPauseSeconds;
    level.events->explosionWave(hit.at);
}

void bomb(LevelManager& level, const FunctionBallHit& hit) {
    level.events->explosion(hit.struck->getPosition());
    level.explodeBallInRange(hit.struck->getPosition(), kBombRadius);
}

void backward(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbback.mp3");
    if (!hit.fired && hit.chain != nullptr)
        hit.chain->DeleteNode(hit.struck);
    level.pauseTime = 0;
    level.backwardPending = true;
    level.doAttractBallAnyway(hit.chain);
    // An emptied chain has no gap to wait for either.
    if (level.backwardPending && (hit.chain == nullptr || hit.chain->isEmpty())) {
        level.backwardPending = false;
        level.backwardDistance = LevelManager::kBackwardRoll;
    }
    level.events->explosionWave(hit.at);
}

void matchAll(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbmatchall.mp3");
    level.explodeBallIgnoreType(hit.struck, kMatchAllCount);
}

void dye(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbdye.mp3");
    const float angle = hit.flying != nullptr ? hit.flying->flyAngle() : level.shooter->aimAngle();
    int colour = hit.struck->ballType();
    if (!hit.fired) {
        if (hit.flying != nullptr)
            colour = hit.flying->ballType();
        // The dye ball takes the colour itself and stays in the chain.
        hit.struck->setFunctionType(0);
        hit.struck->resetBallType(colour);
    }
    level.dyeBallWithType(angle, colour);
}

void lightning(LevelManager& level, const FunctionBallHit& hit) {
    if (hit.fired)
        level.lightningStrikeBall(hit.flying->flyAngle());
    else
        level.turnShooterBallInto(BallTypeLightning);
}

void sameColor(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbmatchall.mp3");
    level.exploadeBallWithType(hit.struck->ballType());
}

void slowDown(LevelManager& level, const FunctionBallHit& hit) {
    playLevelSound("sound/fbslowdown.mp3");
    level.halfSpeedRolling();
    level.events->explosionWave(hit.at);
}

void aim(LevelManager& level, const FunctionBallHit& /*hit*/) {
    level.shooter->enableAim(kAimSeconds);
}

void arrow(LevelManager& level, const FunctionBallHit& hit) {
    if (hit.fired) {
        // The arrow pierces exactly the ball it hits, whatever its kind.
        hit.flying->explode();
        unlinkAndExplode(hit.struck);
    } else {
        level.shooter->addArrowTimes(kArrowShots);
        level.turnShooterBallInto(BallTypeArrow);
    }
}

} // namespace functionball

// ---- the shooter's ball ---------------------------------------------------------------------

void LevelManager::turnShooterBallInto(int kind, bool fromStock) {
    if (shooter->loadedBall() == nullptr)
        return;
    Ball* ball = settleShooterBall();
    giveBackStockBall(ball);
    ball->setBallType(BallTypeNone);
    ball->resetBallType(kind);
    ball->setCanRevert(false);
    ball->setFromStock(fromStock);
    events->halo(ball->getPosition());
}

void LevelManager::giveBackStockBall(Ball* ball) {
    if (ball == nullptr || !ball->fromStock())
        return;
    ball->setFromStock(false);
    events->stockBallReturned(ball->functionType());
}

void LevelManager::giveBackUnfiredStockBalls(bool asColours) {
    for (Ball* ball : shooter->queuedBalls()) {
        if (ball == nullptr || !ball->fromStock())
            continue;
        giveBackStockBall(ball);
        if (!asColours)
            continue;
        // Only the picture changes: a move into the muzzle or the preview spot runs on.
        ball->removeAllChildren();
        ball->unscheduleAllSelectors();
        ball->setFunctionType(0);
        ball->setCanRevert(true);
        ball->initBallWithType(Ball::getRandomBallType());
    }
}

Ball* LevelManager::settleShooterBall() {
    Ball* ball = shooter->loadedBall();
    // Re-dressing a ball stops its actions; one still on its way to the muzzle would never
    // arrive and the shooter would stay frozen, so the loading move is finished first.
    if (ball->movingToMuzzle() && !ball->atMuzzle()) {
        ball->stopAllActions();
        shooter->finishLoading(ball);
    }
    return shooter->loadedBall();
}

// ---- destroying chain balls -----------------------------------------------------------------

void LevelManager::explodeBallInRange(engine::Vec2 point, float radius) {
    unlinkAndExplode(
        chainBalls(chains, [&](const Ball* ball) { return ball->getPosition().distance(point) <= radius; }));
}

void LevelManager::explodeBallIgnoreType(Ball* centre, int count) {
    if (centre == nullptr)
        return;
    engine::RefPtr<Ball> keep(centre);
    DLinkList* chain = centre->chain();
    MyNode* node = chain != nullptr ? chain->GetNode(centre) : nullptr;
    const int side = count / 2;
    const float reach = static_cast<float>(side * kBallSpacing * 2 + 5);
    std::vector<engine::RefPtr<Ball>> doomed;
    if (node != nullptr) {
        // A neighbour beyond a wide gap is out of reach, survives, and still counts.
        auto walk = [&](MyNode* from, MyNode* MyNode::*step) {
            MyNode* at = from->*step;
            for (int i = 0; i < side && at != nullptr && at != chain->head; ++i, at = at->*step) {
                if (at->ball->getPosition().distance(centre->getPosition()) <= reach)
                    doomed.emplace_back(at->ball);
            }
        };
        walk(node, &MyNode::prev);
        walk(node, &MyNode::next);
    }
    doomed.push_back(keep);
    unlinkAndExplode(doomed);
}

void LevelManager::exploadeBallWithType(int colour) {
    unlinkAndExplode(chainBalls(chains, [colour](const Ball* ball) { return ball->ballType() == colour; }));
}

// ---- lightning ------------------------------------------------------------------------------

void LevelManager::lightningStrikeBall(float angle) {
    const float fan[3] = {angle, angle + kLightningFan, angle - kLightningFan};
    const engine::Vec2 from = shooter->position();
    for (std::size_t i = 0; i < lightningBalls.size(); ++i) {
        Ball* ball = Ball::createWithType(BallTypeLightning);
        if (ball == nullptr)
            continue;
        ball->unscheduleAllSelectors();
        ball->removeAllChildren();
        ball->setPosition(from);
        ball->setOpacity(0);
        ball->setFlyAngle(fan[i]);
        if (gameLayer != nullptr)
            gameLayer->addChild(ball, stage::kBall);
        ball->scheduleUpdate();
        lightningBalls[i] = ball;
        // Each bolt lies along its ball's path (the engine turns clockwise).
        shooter->createLightning(kBoltColour, kBoltSeconds, -fan[i]);
    }
    schedule(&LevelManager::lightningBallUpdate, 0);
}

void LevelManager::lightningBallUpdate(float) {
    for (engine::RefPtr<Ball>& slot : lightningBalls) {
        if (!slot)
            continue;
        if (sweeping(slot)) {
            explodeBallInRange(slot->getPosition(), kLightningReach);
        } else {
            slot->setOpacity(255);
            slot = nullptr;
        }
    }
    if (std::none_of(lightningBalls.begin(), lightningBalls.end(),
                     [](const auto& ball) { return bool(ball); })) {
        unschedule(&LevelManager::lightningBallUpdate);
        // The chains may be in pieces now: each closes its gaps of one colour.
        const std::vector<engine::RefPtr<DLinkList>> struck = chains;
        for (const auto& chain : struck)
            doAttractBallCheck(chain);
        checkColor();
    }
}

// ---- dye ------------------------------------------------------------------------------------

void LevelManager::dyeBallWithType(float angle, int colour) {
    if (!Ball::isColorBallType(colour))
        colour = Ball::getRandomBallType();
    const engine::Vec2 from = shooter->position();
    Ball* ball = Ball::createWithType(colour);
    if (ball == nullptr)
        return;
    ball->setPosition(from);
    ball->setOpacity(0);
    ball->setFlyAngle(angle);
    if (gameLayer != nullptr)
        gameLayer->addChild(ball, stage::kBall);
    ball->scheduleUpdate();
    dyeBall = ball;
    schedule(&LevelManager::dyeBallUpdate, kTick);

    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("sandcloud.png");
    cloud->setColor(Ball::getColor(colour));
    cloud->setAnchorPoint({0.5f, 0.5f});
    cloud->setPosition(from);
    cloud->setRotation(angle);
    cloud->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kCloudSeconds, Ball::heading(angle) * kCloudTravel),
                              engine::ScaleTo::create(kCloudSeconds, kCloudScale),
                              engine::FadeOut::create(0.1f), engine::FadeOut::create(0.2f)),
        engine::RemoveSelf::create()));
    if (gameLayer != nullptr)
        gameLayer->addChild(cloud, stage::kPopup);
}

void LevelManager::dyeBallUpdate(float) {
    if (!dyeBall) {
        unschedule(&LevelManager::dyeBallUpdate);
        return;
    }
    const int colour = dyeBall->ballType();
    if (sweeping(dyeBall)) {
        const engine::Vec2 at = dyeBall->getPosition();
        for (const auto& ball : chainBalls(chains, [&](const Ball* b) {
                 return !Ball::isFunctionBall(b) && b->ballType() != colour &&
                        b->getPosition().distance(at) <= kDyeReach;
             })) {
            ball->resetBallType(colour);
        }
        return;
    }
    unschedule(&LevelManager::dyeBallUpdate);
    checkColor();
    if (shooter->loadedBall() != nullptr)
        settleShooterBall()->resetBallType(colour);
    dyeBall->setOpacity(255);
    dyeBall = nullptr;
}

// ---- slow-down ------------------------------------------------------------------------------

void LevelManager::halfSpeedRolling() {
    // The clock is class-wide: a slow-down cut short by leaving the level must not shorten
    // the next one.
    if (!isScheduled(&LevelManager::restoreRollingSpeed))
        slowDownClock = 0;
    // Only a running normal motion slows down; the roll-in and the roll-out keep their pace.
    if (isScheduled(&LevelManager::moveBallNormalUpdate))
        schedule(&LevelManager::moveBallNormalUpdate, kSlowTick);
    schedule(&LevelManager::restoreRollingSpeed, 0);
}

float LevelManager::slowDownSecondsLeft() const {
    if (!isScheduled(&LevelManager::restoreRollingSpeed))
        return 0;
    return std::max(0.0f, kSlowDownSeconds - slowDownClock);
}

void LevelManager::restoreRollingSpeed(float dt) {
    slowDownClock += dt;
    if (slowDownClock <= kSlowDownSeconds)
        return;
    unschedule(&LevelManager::restoreRollingSpeed);
    if (isScheduled(&LevelManager::moveBallNormalUpdate))
        schedule(&LevelManager::moveBallNormalUpdate, kTick);
    slowDownClock = 0;
}
