// The life of one level: setup, the path hint that runs a sparkle along each track before
// the chains roll in, whether a shot can still be fired, the win sweep with its bonus, the
// unlocks after a win, the loss, pause and resume, the replay that rebuilds the level in
// place, and the purge that tears it down.
#include <algorithm>
#include <array>
#include <vector>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "chain/LevelScoring.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBaseLayer.h"
#include "framework/OxaBridge.h"
#include "framework/OxaUtility.h"
#include "track/CurvePoint.h"
#include "track/LevelScreenLayout.h"
#include "track/LevelTable.h"

// One counter per chain index, -1 while that track is not being swept. The first sweep step sets
// it to 0 before counting, and reaching the end of the track puts it back to -1.
std::array<int, 2> LevelManager::sweepSteps{-1, -1};

namespace {

// Track points the sparkle skips per update. On a track of 100 points it visits 15, 30 and so on
// up to 90; the next step, 105, lies past the end and stops it.
constexpr int kPathHintStep = 15;
constexpr int kSweepStep = 10;
// Every this many sweep steps pay the bonus popup.
constexpr int kSweepBonusEvery = 6;

oxakit::OxaAudioManager* audio() {
    return oxakit::OxaAudioManager::sharedOxaAudioManager();
}

} // namespace

// ---- setup ---------------------------------------------------------------------------------

void LevelManager::initLevel() {
    // The order matters: startEmitter and initCave read the chains and their curve points, so
    // those have to be set up before the last two calls.
    seedRandom(oxakit::OxaUtility::randomSeed());
    oxakit::OxaBridge::hideBanner();
    audio()->playSound("sound/pathhint.mp3");
    initLevelData();
    initBall(gameLayer);
    initShooter();
    startEmitter();
    initCave();
}

void LevelManager::startEmitter() {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("1.png");
    // A stopped emitter is started again where it stands, which relies on whoever stopped it at
    // the end of a track having put its tag and position back to the start.
    auto start = [&](engine::RefPtr<engine::ParticleSystem>& emitter, const CurvePointArray& track) {
        if (emitter && !emitter->isActive()) {
            emitter->resetSystem();
            return;
        }
        emitter = engine::ParticleSystem::createRadialSparkle(texture);
        emitter->setPosition(curvePointAt(track, 0).position);
        // With free positioning the particles already emitted stay where they were born, so the
        // moving emitter leaves a trail along the track.
        emitter->setPositionType(engine::ParticlePositionType::Free);
        // The tag holds the index of the track point the sparkle has reached; update() reads and
        // advances it.
        emitter->setTag(0);
        emitter->setStartColorVar({0, 0, 0, 0});
        emitter->setEndColorVar({0, 0, 0, 0});
        if (gameLayer != nullptr)
            gameLayer->addChild(emitter, stage::kPopup);
    };
    start(firstEmitter, curvePoints);
    scheduleUpdate();
    if (chains.size() >= 2)
        start(secondEmitter, secondCurvePoints);
}

void LevelManager::initCave() {
    for (auto& chain : chains) {
        if (chain->curvePoints == nullptr || chain->curvePoints->empty())
            continue;
        const CurvePoint& end = chain->curvePoints->back();
        engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("cavebase.png");
        engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName("cavemask.png");
        for (engine::Sprite* sprite : {base, mask}) {
            sprite->setPosition(end.position);
            // Turns the track angle into a sprite rotation: an angle of 90 leaves the cave
            // unturned, an angle of 0 turns it by 90 degrees.
            sprite->setRotation(90 - end.angle);
        }
        gameLayer->addChild(base, stage::kCaveBase);
        gameLayer->addChild(mask, stage::kCaveMask);
        chain->caveSprite = base;
        chain->caveMaskSprite = mask;
    }
}

void LevelManager::initShooter() {
    // The factory is asked only while the placeholder is in use, so a replay keeps the shooter it
    // has. If the factory returns null the placeholder stays, and the call below still has an
    // object to work on.
    if (shooter == &noLauncher && makeShooter_) {
        if (LevelShooter* made = makeShooter_())
            shooter = made;
    }
    shooter->placeForLevel(shooterPosition_, shooterSecondPlace(currentLevel()));
}

// ---- path hint, roll-in and sweep ------------------------------------------------------------

void LevelManager::update(float) {
    // The same per-frame update serves two phases: the path hint before the balls roll in and,
    // once levelCleared is set, the win sweep.
    if (levelCleared) {
        levelFinishedAnimation();
        return;
    }
    auto advance = [](engine::ParticleSystem* emitter, const CurvePointArray& track) {
        if (emitter == nullptr)
            return;
        const int next = emitter->getTag() + kPathHintStep;
        if (next < static_cast<int>(track.size())) {
            emitter->setPosition(track[next].position);
            emitter->setTag(next);
        } else {
            emitter->stopSystem();
            emitter->setTag(0);
            emitter->setPosition(curvePointAt(track, 0).position);
        }
    };
    advance(secondEmitter, secondCurvePoints);
    advance(firstEmitter, curvePoints);
    // Both sparkles must have stopped, so the longer track decides when the balls come. An emitter
    // stopped by pauseGame counts as finished too, so a pause during the hint ends it.
    if ((firstEmitter && firstEmitter->isActive()) || (secondEmitter && secondEmitter->isActive()))
        return;
    // Unscheduled first, so that the roll-in is started once and not again on the next frame.
    unscheduleUpdate();
    ballRollingIn();
}

// Each call moves the tail marker of each chain one step towards the end of its track, with the
// sparkle following it, until no emitter is active. The markers' own curve indices hold the
// progress.
void LevelManager::levelFinishedAnimation() {
    struct Track {
        std::size_t chain;
        engine::ParticleSystem* emitter;
        const CurvePointArray* points;
    };
    std::vector<Track> tracks;
    if (chains.size() >= 2)
        tracks.push_back({1, secondEmitter.get(), &secondCurvePoints});
    if (!chains.empty())
        tracks.push_back({0, firstEmitter.get(), &curvePoints});

    for (const Track& track : tracks) {
        Ball* marker = chains[track.chain]->tailMarker();
        // A chain without a marker or emitter is passed over; it does not hold up the end of the
        // sweep unless its emitter is still running.
        if (marker == nullptr || track.emitter == nullptr)
            continue;
        int& steps = sweepSteps[track.chain];
        // While the other track is still being swept, a finished one is restarted here and stopped
        // again below in the same call, so it reads as inactive in the check at the end.
        if (!track.emitter->isActive())
            track.emitter->resetSystem();
        // With 1000 points a marker at 985 moves to 995; the next step would give 1005, so the
        // marker stays and the sparkle stops.
        if (marker->curveIndex() + kSweepStep < static_cast<int>(track.points->size())) {
            if (steps < 0)
                steps = 0;
            ++steps;
            // Read before the marker moves, so sparkle and popup appear one step behind its new
            // place. The first popup comes on step 6, 50 points past the start, and the following
            // ones 60 points apart.
            const engine::Vec2 at = curvePointAt(*track.points, marker->curveIndex()).position;
            if (steps % kSweepBonusEvery == 0)
                showClearBallScore(scoring::kSweepBonusBalls, at);
            track.emitter->setPosition(at);
            marker->setCurrentPositionInCurve(marker->curveIndex() + kSweepStep);
        } else {
            track.emitter->stopSystem();
            track.emitter->setTag(0);
            track.emitter->setPosition(curvePointAt(*track.points, 0).position);
            steps = -1;
        }
    }
    const bool firstDone = !firstEmitter || !firstEmitter->isActive();
    const bool secondDone = !secondEmitter || !secondEmitter->isActive();
    if (firstDone && secondDone) {
        unscheduleUpdate();
        levelFinished();
    }
}

// ---- outcome -------------------------------------------------------------------------------

void LevelManager::levelFinished() {
    // The state is set and the unfired stock balls are handed back before the outcome is
    // announced, so a listener already finds the level closed.
    levelState = LevelState::Won;
    giveBackUnfiredStockBalls(false);
    events->ended(LevelOutcome::Won);
}

void LevelManager::gameOver(float) {
    levelState = LevelState::Lost;
    giveBackUnfiredStockBalls(false);
    events->ended(LevelOutcome::Lost);
}

// ---- pause, resume, replay -----------------------------------------------------------------

void LevelManager::pauseGame() {
    // A second pause would save Paused as the state to return to, and resumeGame could then never
    // leave it.
    if (levelState == LevelState::Paused)
        return;
    savedState = levelState;
    levelState = LevelState::Paused;
    shooter->setCanShoot(false);
    shooter->holdCountdowns(true);
    // This halts the manager's own scheduled callbacks; the balls and gift boxes run their own
    // actions and are held separately by the next call.
    engine::Director::getInstance()->getScheduler()->pauseTarget(this);
    holdLevelNodes();
    audio()->pauseBGSound();
    for (engine::ParticleSystem* emitter : {firstEmitter.get(), secondEmitter.get()}) {
        if (emitter != nullptr)
            emitter->stopSystem();
    }
}

void LevelManager::resumeGame() {
    oxakit::OxaBridge::hideBanner();
    if (levelState == LevelState::Playing)
        return;
    // The state is restored before isInPlay() is asked at the end, since the shooter's lock
    // depends on it.
    levelState = savedState;
    engine::Director::getInstance()->getScheduler()->resumeTarget(this);
    releaseLevelNodes();
    shooter->holdCountdowns(false);
    audio()->resumeBGSound();
    // After the lose trigger, in the roll-out and the win sweep the shooter stays locked.
    shooter->setCanShoot(isInPlay());
}

void LevelManager::holdLevelNodes() {
    // Gathered separately from the layer's children, so shots, lightning balls and the dye ball
    // are held even when there is no game layer.
    const std::vector<Ball*> flying = ballsInFlight();
    std::vector<engine::Node*> nodes(flying.begin(), flying.end());
    if (gameLayer != nullptr) {
        const std::array<Ball*, 3> queue = shooter->queuedBalls();
        for (engine::Node* child : gameLayer->getChildren()) {
            auto* ball = dynamic_cast<Ball*>(child);
            const bool giftBox = child->getTag() == kGiftBoxTag || child->getTag() == kGiftGlowTag;
            // The shooter's queue is the shooter's to hold.
            const bool queued = ball != nullptr && std::find(queue.begin(), queue.end(), ball) != queue.end();
            if ((ball != nullptr && !queued) || giftBox)
                nodes.push_back(child);
        }
    }
    for (engine::Node* node : nodes) {
        // A ball in flight can also be a child of the layer and so be listed twice; this keeps it
        // from being held twice. The reference in heldNodes keeps a held node alive until it is
        // released, even if it leaves the layer.
        if (std::find(heldNodes.begin(), heldNodes.end(), engine::RefPtr<engine::Node>(node)) !=
            heldNodes.end())
            continue;
        node->pauseSchedulerAndActions();
        heldNodes.emplace_back(node);
    }
}

void LevelManager::releaseLevelNodes() {
    for (const engine::RefPtr<engine::Node>& node : heldNodes)
        node->resumeSchedulerAndActions();
    heldNodes.clear();
}

void LevelManager::replayLevel() {
    oxakit::OxaBridge::hideBanner();
    // A replay from the pause dialog: the balls it reuses and the boxes it leaves run again.
    releaseLevelNodes();
    shooter->holdCountdowns(false);
    unscheduleAllSelectors();
    // The new level builds its own chains, caves, danger animations and path-hint sparkles.
    removeChainsAndEmitters();
    // Pulls and pushes of the old chains must not run on into the new level, nor a shot
    // fired at them.
    attractedBalls.clear();
    pushPairs.clear();
    // Emptied along with the push pairs, because both refer to shots that were being inserted into
    // chains that are gone now.
    slidingShots.clear();
    dropBallsInFlight();
    remainingBalls = 0;
    giveBackUnfiredStockBalls(true);
    resetData();
    // A replay is a new attempt: its score starts at 0 (the gold earned stays).
    events->attemptStarted();
    initLevel();
    audio()->playBGSound("sound/bg_gameplay.mp3", true);
}

bool LevelManager::isInPlay() const {
    // Looks through a pause to the state beneath it. Paused during the win sweep, the saved state
    // may still be Playing, but levelCleared makes the answer false.
    const LevelState state = levelState == LevelState::Paused ? savedState : levelState;
    return state == LevelState::Playing && !levelCleared && !isScheduled(&LevelManager::ballRollingOut);
}

void LevelManager::purgeLevelManager() {
    LevelManager* manager = instance_;
    if (manager == nullptr)
        return;
    // The callbacks stop first, so none of them can run on chains and balls that are being taken
    // down below.
    manager->unscheduleAllSelectors();
    manager->releaseLevelNodes();
    manager->giveBackUnfiredStockBalls(false);
    manager->shooter->removeFromStage();
    manager->removeChainsAndEmitters();
    // Clearing the list drops just the manager's references; a ball still attached to a parent
    // would stay on the stage, so it is detached first.
    for (auto& ball : manager->cachedBalls)
        ball->removeFromParent();
    manager->cachedBalls.clear();
    manager->curvePoints.clear();
    manager->secondCurvePoints.clear();
    manager->pushPairs.clear();
    manager->slidingShots.clear();
    manager->crossSections_.clear();
    // The class-wide clocks and sweep counters start afresh with the next level too.
    sweepSteps = {-1, -1};
    decelerationClock = 0;
    slowDownClock = 0;
    // The hooks belong to the Ball class and would otherwise outlive this manager.
    Ball::levelHooks = {};
    // Cleared before the release, which may destroy the manager, so the class pointer never refers
    // to a dead object.
    instance_ = nullptr;
    manager->release();
}
