// The level manager as an object: the singleton, its reset, the level data copied from the
// track tables, the cross-section test and the ball cache.
#include "chain/LevelManager.h"

#include <algorithm>
#include <span>

#include "chain/Ball.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "framework/OxaBaseLayer.h"
#include "track/LevelTracks.h"

// Holds the state of the level in play in one instance, built on first use. Construction resets
// the per-attempt values and init() points the ball hooks at the manager; initLevelData() then
// fills in the track, the ball counts and the run lengths, so a resetData() after it would wipe
// the counts again. Balls leaving play arrive through the hooks in a cache, from which
// getBallFromCachedBallArray() hands them out again.
LevelManager* LevelManager::instance_ = nullptr;
float LevelManager::decelerationClock = 0;
float LevelManager::slowDownClock = 0;

LevelManager::~LevelManager() = default;

LevelManager* LevelManager::sharedLevelManager() {
    if (instance_ == nullptr) {
        instance_ = new LevelManager();
        instance_->init();
    }
    return instance_;
}

// Every instance starts a level afresh; the per-attempt values are set in one place.
LevelManager::LevelManager() {
    // resetData() already calls into `shooter`, so that member has to be set by its initialiser
    // before this body runs.
    resetData();
}

bool LevelManager::init() {
    Ball::levelHooks.leftPlay = [this](Ball* ball) {
        // Holds the ball while the flying list gives up its reference; otherwise it could be freed
        // before it reaches the cache.
        engine::RefPtr<Ball> keep(ball);
        flyingBalls.erase(std::remove(flyingBalls.begin(), flyingBalls.end(), keep), flyingBalls.end());
        addToCachedBallArray(ball);
    };
    Ball::levelHooks.burst = [this](Ball* ball) { addToCachedBallArray(ball); };
    Ball::levelHooks.uniformDraw = [this] { return random.uniform(); };
    return true;
}

void LevelManager::resetData() {
    colorRule.reset();
    // Arrow shots and aim time belong to the attempt that earned them.
    shooter->forgetPowerUps();
    sweepSteps = {-1, -1};
    sameColorRunMax = 4;
    sameColorRunMin = 1;
    fastBallCount = 0;
    comboCount = 0;
    maxCombo = 0;
    closingSeams.clear();
    remainingBalls = 0;
    sameColorRunLength = 0;
    levelState = LevelState::Playing;
    // This only lets go of the emitters. removeChainsAndEmitters() finds them through these
    // pointers, so it has to run before the reset if they are to leave their parent.
    firstEmitter = nullptr;
    secondEmitter = nullptr;
    pauseTime = 0;
    chainsHeld = false;
    forceAttract_ = false;
    backwardDistance = 0;
    functionBallTimer = 14;
    backwardPending = false;
    levelCleared = false;
}

void LevelManager::removeChainsAndEmitters() {
    for (engine::ParticleSystem* emitter : {firstEmitter.get(), secondEmitter.get()}) {
        if (emitter != nullptr)
            emitter->removeFromParent();
    }
    // Takes the pointer by reference so that the chain's own field is cleared and does not outlive
    // the sprite.
    auto drop = [](engine::Sprite*& sprite) {
        if (sprite != nullptr)
            sprite->removeFromParent();
        sprite = nullptr;
    };
    for (auto& chain : chains) {
        drop(chain->warningSprite);
        drop(chain->caveSprite);
        drop(chain->caveMaskSprite);
        // Starts at the head itself, not at the first ball, because the head may carry the tail
        // marker.
        for (MyNode* node = chain->head; node != nullptr; node = node->next) {
            if (node->ball != nullptr)
                node->ball->removeFromParent();
        }
        // Comes after the walk, which needs the nodes. Emptying the chain here leaves no pointers
        // to removed balls, even if something else still holds the chain.
        chain->DestroyDLinkList();
    }
    chains.clear();
    rollingOutChains.clear();
}

// ---- timers ----------------------------------------------------------------------------

void LevelManager::schedule(void (LevelManager::*fn)(float), float interval) {
    engine::Director::getInstance()->getScheduler()->schedule(fn, this, interval);
}

void LevelManager::unschedule(void (LevelManager::*fn)(float)) {
    engine::Director::getInstance()->getScheduler()->unschedule(fn, this);
}

bool LevelManager::isScheduled(void (LevelManager::*fn)(float)) const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(engine::TimerKey::of(fn), this);
}

void LevelManager::scheduleUpdate() {
    // `this` is passed as the target as well, which is how unscheduleUpdate() finds the entry.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this,
                                                                    0);
}

void LevelManager::unscheduleUpdate() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void LevelManager::unscheduleAllSelectors() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// ---- level data ------------------------------------------------------------------------

void LevelManager::initLevelData() {
    // Chains point at the manager's track and cross-section data instead of copying it, so a
    // refill changes the ground under any chain still alive.
    curvePoints.clear();
    secondCurvePoints.clear();
    crossSections_.clear();
    LevelTracks tracks;
    buildLevelTracks(currentLevel(), tracks);
    fastBallCount = tracks.fastBallCount;
    shooterPosition_ = tracks.shooterPosition;
    remainingBalls = tracks.remainingBalls;
    totalBalls_ = tracks.totalBalls;
    curvePoints = std::move(tracks.curvePoints);
    secondCurvePoints = std::move(tracks.secondCurvePoints);
    sameColorRunMax = tracks.sameColorRunMax;
    sameColorRunMin = tracks.sameColorRunMin;
    initCrossSectionDict();
}

void LevelManager::initCrossSectionDict() {
    std::span<const CrossSectionRange> ranges = crossSectionRanges(currentLevel());
    crossSections_.assign(ranges.begin(), ranges.end());
}

bool LevelManager::isUnderCrossSection(const Ball* ball) const {
    // The leading :: picks the free function; inside the class the member of the same name would
    // hide it.
    return ball != nullptr &&
           ::isUnderCrossSection(std::span<const CrossSectionRange>(crossSections_), ball->curveIndex());
}

// ---- ball cache ------------------------------------------------------------------------

void LevelManager::addToCachedBallArray(Ball* ball) {
    if (ball == nullptr)
        return;
    engine::RefPtr<Ball> keep(ball);
    const bool cached = std::find(cachedBalls.begin(), cachedBalls.end(), keep) != cachedBalls.end();
    // A ball already cached takes this branch even when the cache is full; otherwise it would be
    // taken off its parent while still listed.
    if (!Ball::isFunctionBall(ball) && (cached || static_cast<int>(cachedBalls.size()) < cacheCapacity)) {
        ball->setAlive(false);
        ball->setPosition(kParkPosition);
        // Caching the same ball twice must not add a second entry, or it could be handed out for
        // two places at once.
        if (!cached) {
            ball->resetData();
            cachedBalls.push_back(keep);
        }
        return;
    }
    if (!Ball::isFunctionBall(ball))
        ball->setAlive(false);
    // Function balls and balls beyond the capacity are not kept; `keep` holds the ball until this
    // method returns.
    ball->removeFromParent();
}

// Type 0 asks for a random colour. Reuses the most recently cached ball, or creates one when none
// can be taken.
Ball* LevelManager::getBallFromCachedBallArray(int type) {
    Ball* ball = nullptr;
    // A cached ball is normally still on the game layer; one that is not, with no layer to
    // put it on, stays in the cache.
    if (!cachedBalls.empty() && (cachedBalls.back()->getParent() != nullptr || gameLayer != nullptr)) {
        ball = cachedBalls.back().get();
        if (ball->getParent() == nullptr)
            gameLayer->addChild(ball, kBallZOrder);
        // Only now may the cache drop its reference: the ball has a parent to hold it.
        cachedBalls.pop_back();
        // Stores the number only; the sprite's picture is not changed by this call.
        ball->setBallType(type != 0 ? type : Ball::getRandomBallType());
        ball->setCurveIndex(0);
    } else {
        ball = type != 0 ? Ball::createWithType(type) : Ball::create();
        ball->setCurveIndex(0);
        // A new ball starts where cached ones already wait, until the caller places it.
        ball->setPosition(kParkPosition);
        if (gameLayer != nullptr)
            gameLayer->addChild(ball, kBallZOrder);
    }
    // Undoes the false set when the ball went into the cache.
    ball->setAlive(true);
    return ball;
}
