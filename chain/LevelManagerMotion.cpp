// Chain motion: feeding balls in at the entrance (fast at first, then one index per tick),
// pushes through touching balls, the tail marker, the danger warning at the cave, the lose
// trigger and the roll-out into the cave.
#include <algorithm>
#include <cmath>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "chain/LevelSound.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaBaseLayer.h"

namespace {

// Uniform draw in [0, 1) from the game's one random generator.
int trackCount(const DLinkList* chain) {
    // A chain without a track counts as zero points, so callers that subtract one get -1 as the
    // last index.
    return chain->curvePoints ? static_cast<int>(chain->curvePoints->size()) : 0;
}

void switchMusic(const char* file) {
    oxakit::OxaAudioManager* audio = oxakit::OxaAudioManager::sharedOxaAudioManager();
    audio->stopBGSound();
    audio->playBGSound(file, true);
}

// The danger animation, looping over the chain's cave.
engine::Sprite* createWarningSprite(oxakit::OxaBaseLayer* layer, const DLinkList* chain) {
    engine::Sprite* warning = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("bomb5.png"));
    warning->setScale(0.6f);
    if (chain->caveSprite != nullptr) {
        warning->setPosition(chain->caveSprite->getPosition());
        warning->setRotation(chain->caveSprite->getRotation());
    } else if (!chain->curvePoints->empty()) {
        const CurvePoint& cave = chain->curvePoints->back();
        warning->setPosition(cave.position);
        // Without a cave sprite the last track point gives the pose. The point's angle is turned
        // into a sprite rotation by subtracting it from 90, so 90 becomes 0 and 0 becomes 90.
        warning->setRotation(90 - cave.angle);
    }
    engine::Animation* animation = engine::Animation::create();
    for (const char* frame :
         {"bomb5.png", "bomb6.png", "bomb7.png", "bomb8.png", "bomb11.png", "bomb12.png"}) {
        animation->addSpriteFrameWithName(frame);
    }
    animation->setDelayPerUnit(0.1f);
    warning->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    layer->addChild(warning, LevelManager::kWarningZOrder);
    return warning;
}

// Fades the danger animation away while it turns, then removes it.
void takeDownWarning(engine::Sprite* warning) {
    // The frame loop repeats forever, so it has to be stopped before the closing sequence takes
    // over.
    warning->stopAllActions();
    // The three effects run side by side for one second: fade, shrink to a tenth, and two turns of
    // 90 degrees in half a second each. The sprite then removes itself, so the caller can drop its
    // pointer at once.
    warning->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(1.0f), engine::ScaleTo::create(1.0f, 0.1f),
                              engine::Repeat::create(engine::RotateBy::create(0.5f, 90), 2)),
        engine::RemoveSelf::create()));
}

} // namespace

void LevelManager::initBall(oxakit::OxaBaseLayer* layer) {
    gameLayer = layer;
    auto createChain = [this](const CurvePointArray& points) {
        auto* chain = new DLinkList(1);
        if (!chain->init()) {
            chain->release();
            return;
        }
        // The chain keeps only the address of the level's point array, so that array must outlive
        // the chain.
        chain->curvePoints = &points;
        chain->crossSections = &crossSections_;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            gameLayer->addChild(node->ball, kBallZOrder);
            node->ball->setCurrentPositionInCurve(0);
        }
        chains.emplace_back(chain);
        // The list of chains now holds its own reference, so the one from creation is given up
        // here.
        chain->release();
    };
    createChain(curvePoints);
    if (!secondCurvePoints.empty())
        createChain(secondCurvePoints);
}

void LevelManager::ballRollingIn() {
    // The clock is class-wide: a level left during its roll-in must not slow the next one.
    decelerationClock = 0;
    schedule(&LevelManager::moveBallFastUpdate, kTick);
    playLevelSound("sound/rollingin.mp3");
    schedule(&LevelManager::checkFlyingBallUpdate, kTick);
    // Shooting is open during the roll-in, which is why moveBallFastUpdate has to cope with a
    // chain that shots have emptied.
    shooter->setCanShoot(true);
}

// Decides the colour from the current rearmost ball, so it must run before the new ball is
// inserted. The planned run length is one value shared by all chains.
void LevelManager::chooseFedBallColor(DLinkList* chain, Ball* ball, bool longRuns) {
    if (sameColorRunLength == 0) {
        float r = random.uniform();
        // The second draw is made only when long runs are wanted. Adding, dropping or reordering
        // draws changes how a given seed plays out.
        if (longRuns && random.uniform() > 0.4f) {
            float half = (sameColorRunMax + sameColorRunMin) / 2.0f;
            // Long runs come from the upper half of the scale: with limits 2 and 6, half is 4, and
            // a draw of 0.5 gives 6.
            sameColorRunLength = static_cast<int>(std::floor(r * half + half));
        } else {
            // With limits 2 and 6 a draw of 0.5 gives 4. The upper limit is reached only if the
            // draw rounds up to 1.
            sameColorRunLength =
                static_cast<int>(std::floor(r * (sameColorRunMax - sameColorRunMin) + sameColorRunMin));
        }
    }
    Ball* rear = chain->rearmostBall();
    if (rear == nullptr)
        return; // an empty chain takes the ball's own random colour
    // For a planned length of 3, rear runs of 1 and 2 are continued. At 3 the colour changes and
    // the plan is cleared for a new draw. A longer count matches neither case, and the ball keeps
    // the colour it came with.
    int run = getSameColorBall(chain);
    if (run < sameColorRunLength) {
        ball->setBallType(rear->ballType());
    } else if (run == sameColorRunLength) {
        sameColorRunLength = 0;
        // Repeats until the colour differs from the rear, so at least two colours must be
        // available to draw.
        do {
            ball->setBallType(Ball::getRandomBallType());
        } while (ball->ballType() == rear->ballType());
    }
}

void LevelManager::updateProgress() {
    // With 100 balls in total and 25 still to feed this gives 0.75. Balls pushed back out of the
    // entrance raise the remaining count, so the value can also fall. A level without balls
    // reports 1.
    float fraction = totalBalls_ > 0 ? 1.0f - static_cast<float>(remainingBalls) / totalBalls_ : 1.0f;
    events->progress(fraction);
}

// Each tick pushes every chain from its rear and feeds at most one ball behind it, until the fast
// count is used up. Then it unschedules itself and moveBallNormalUpdate takes over.
void LevelManager::moveBallFastUpdate(float dt) {
    const int toFeed = remainingBalls;
    for (const auto& chainRef : chains) {
        DLinkList* chain = chainRef.get();
        if (fastBallCount <= 0) {
            unschedule(&LevelManager::moveBallFastUpdate);
            schedule(&LevelManager::moveBallNormalUpdate, kTick);
            decelerationClock = 0;
            continue;
        }
        int speed = kFastSpeed;
        if (fastBallCount <= chainmotion::kDecelerateFrom) {
            decelerationClock += dt;
            // Speed falls steadily with the clock but never below one index per tick, so the chain
            // keeps moving until the switch.
            speed = std::max(
                1, static_cast<int>(std::floor(kFastSpeed - chainmotion::kDeceleration * decelerationClock)));
        }
        if (chain->isEmpty()) {
            // Shots cleared the whole chain during the roll-in: start it again from the entrance.
            if (remainingBalls < 1)
                continue;
            Ball* fresh = getBallFromCachedBallArray(0);
            chooseFedBallColor(chain, fresh, false);
            chain->InsertNode(fresh);
            --remainingBalls;
            --fastBallCount;
        }
        Ball* rear = chain->rearmostBall();
        pushBallFrom(chain, rear, speed);
        rear = chain->rearmostBall();
        // A ball is fed only once the rear has left a full spacing free, which also keeps the new
        // ball's index from going negative.
        if (rear != nullptr && rear->curveIndex() >= kBallSpacing && remainingBalls >= 1) {
            --remainingBalls;
            --fastBallCount;
            Ball* ball = Ball::create();
            chooseFedBallColor(chain, ball, false);
            // Placed exactly one spacing behind the rear, whatever the speed: a rear 5 indices
            // past the spacing gives the new ball index 5. That contact lets the next push from
            // the rear move them as one group.
            ball->setCurveIndex(rear->curveIndex() - kBallSpacing);
            chain->InsertNode(ball);
            ball->setCurrentPositionInCurve(ball->curveIndex()); // drawn where it is fed
            gameLayer->addChild(ball, kBallZOrder);
        }
    }
    checkColorAfterLastFeed(toFeed);
    updateProgress();
}

// Counts the balls of the rear's colour from the rear forward, ignoring gaps. An empty chain gives
// 0.
int LevelManager::getSameColorBall(DLinkList* chain) {
    Ball* rear = chain->rearmostBall();
    if (rear == nullptr)
        return 0;
    // A rear ball without a plain colour returns a count far above ordinary run lengths, so
    // chooseFedBallColor neither copies its type nor ends the planned run.
    if (!Ball::isColorBallType(rear->ballType()))
        return 10000;
    int run = 1;
    for (MyNode* node = chain->head->next->next;
         node != nullptr && node->ball->ballType() == rear->ballType(); node = node->next) {
        ++run;
    }
    return run;
}

void LevelManager::checkColor() {
    // Until the last ball is fed, every colour may still come.
    if (remainingBalls != 0)
        return;
    colorRule.update(chains);
    shooter->reloadDisallowedBalls();
}

void LevelManager::checkColorAfterLastFeed(int toFeedBefore) {
    // Acts only on the tick that takes the count from above zero to zero. If balls are pushed out
    // and fed again, that change happens again and so does the check.
    if (toFeedBefore > 0 && remainingBalls == 0)
        checkColor();
}

void LevelManager::moveBallNormalUpdate(float dt) {
    // The win comes first: a pause effect holds the chains, never the sweep after the last
    // ball has left.
    bool allEmpty = std::all_of(chains.begin(), chains.end(),
                                [](const engine::RefPtr<DLinkList>& c) { return c->isEmpty(); });
    if (allEmpty && remainingBalls == 0) {
        // This branch is reached on every tick after the win; the flag makes the handover to the
        // per-frame update happen once.
        if (!levelCleared) {
            shooter->setCanShoot(false);
            levelCleared = true;
            scheduleUpdate();
        }
        updateProgress();
        return;
    }
    // Held chains return before the timers, so neither the pause nor the function ball timer runs
    // down meanwhile.
    if (chainsHeld)
        return;
    if (pauseTime > 0) {
        pauseTime -= dt;
        return;
    }
    if (functionBallTimer > 0)
        functionBallTimer -= dt;

    bool longRuns = currentLevel() <= 3;
    const int toFeed = remainingBalls;
    for (const auto& chainRef : chains) {
        DLinkList* chain = chainRef.get();
        // The distance is shared by the chains: each one that rolls back uses up a step of it, and
        // the other branch sets it to 0.
        if (backwardDistance > 0 && chain->GetLength() >= 3) {
            // Taken off before the push, because pushBallFrom reads this distance to decide
            // whether the tail marker goes along.
            backwardDistance -= kBackwardStep;
            pushBallFrom(chain, chain->rearmostBall(), -kBackwardStep);
        } else {
            backwardDistance = 0;
            if (!chain->isEmpty())
                pushBallFrom(chain, chain->rearmostBall(), 1);
            // Every outcome of the roll sets the shared timer again, so chains do not roll on each
            // tick.
            if (functionBallTimer <= 0)
                rollFunctionBall(chain);
        }
        Ball* rear = chain->rearmostBall();
        // An empty chain is fed at once; otherwise the rear must first leave a full spacing free.
        if (remainingBalls >= 1 && (rear == nullptr || rear->curveIndex() >= kBallSpacing)) {
            --remainingBalls;
            Ball* ball = getBallFromCachedBallArray(0);
            chooseFedBallColor(chain, ball, longRuns);
            chain->InsertNode(ball);
            ball->setCurrentPositionInCurve(0); // drawn at the entrance, not at the park place
        } else if (remainingBalls == 0 && chain->tailMarker() == nullptr) {
            attachTailMarker(chain);
        }
    }
    checkColorAfterLastFeed(toFeed);
    updateProgress();
}

// One draw picks the outcome for a chain of ten balls or more: up to 0.5 a function ball in the
// chain, the next 0.05 a dropped one, and the rest nothing. Shorter chains get only the wait.
void LevelManager::rollFunctionBall(DLinkList* chain) {
    float r = random.uniform();
    bool longChain = chain->GetLength() >= 10;
    if (r <= 0.5f && longChain) {
        functionBallTimer = 10;
        generateFunctionBall(Ball::getRandomFunctionBallType());
    } else if (r <= 0.55f && longChain) {
        functionBallTimer = 14;
        float sign = random.uniform() > 0.5f ? 1.0f : -1.0f;
        // The same shift is used for x and y, so the drop lies on a diagonal through the centre. A
        // negative sign and a draw of 0.5 give -100 on both axes.
        float shift = sign * random.uniform() * 200.0f;
        engine::Vec2 centre = gameLayer != nullptr ? gameLayer->getVisibleCenter() : engine::Vec2(640, 360);
        dropFunctionBall(randomGiftBoxKind(), centre + engine::Vec2(shift, shift));
    } else {
        functionBallTimer = 10;
    }
}

void LevelManager::attachTailMarker(DLinkList* chain) {
    // The head node carries no chain ball; its ball slot holds the marker. A filled slot means
    // there is one already, so repeated calls do nothing.
    if (chain->head == nullptr || chain->head->ball != nullptr)
        return;
    Ball* marker = Ball::createWithType(BallTypeTail);
    if (marker == nullptr)
        return;
    marker->setPosition(kParkPosition);
    gameLayer->addChild(marker, kBallZOrder);
    marker->setScale(0.6f);
    marker->setChain(chain);
    // An index of -1 means the marker is not on the track yet. It stays at the park position until
    // the rear ball has room behind it.
    marker->setCurveIndex(-1);
    chain->head->ball = marker;
}

namespace {

// Moves a ball along its track; a negative index takes it out of the chain and back into
// the feed count. Then the chain is no longer fully fed: its tail marker comes down (a new
// one follows the last ball fed again) and every colour may come until then.
void placeOrDrop(LevelManager* manager, DLinkList* chain, MyNode* node, int index) {
    if (index < 0) {
        // The node may hold the last reference to the ball, so this one keeps it alive until it
        // has left its parent.
        engine::RefPtr<Ball> keep(node->ball);
        chain->DeleteNode(node);
        keep->removeFromParent();
        ++manager->remainingBalls;
        // Held for the same reason: the head's slot is emptied before the marker is taken off its
        // parent.
        if (engine::RefPtr<Ball> marker{chain->tailMarker()}) {
            chain->head->ball = nullptr;
            marker->removeFromParent();
        }
        manager->colorRule.reset();
        return;
    }
    node->ball->setCurrentPositionInCurve(index);
}

} // namespace

// Moves a ball and everything touching it ahead by n indices, backward if n is negative. Then it
// settles overlaps further on, the tail marker, the danger warning and the loss, in that order,
// since each step reads the positions left by the one before.
void LevelManager::pushBallFrom(DLinkList* chain, Ball* ball, int n) {
    MyNode* start = chain->GetNode(ball);
    if (start == nullptr)
        return;
    const int last = trackCount(chain) - 1;
    // The ball may drop out of the chain during the move, yet its pointer is still looked up and
    // compared afterwards.
    engine::RefPtr<Ball> keep(ball);

    // The group touching the pushed ball; overlaps inside it are spread to contact first.
    MyNode* groupEnd = start;
    // Spreading happens before the next ball is tested, so it can enlarge the group. With spacing
    // S and balls at 0, S-4 and 2S, the second moves to S and the third then counts as touching.
    while (groupEnd->next != nullptr &&
           groupEnd->next->ball->curveIndex() - groupEnd->ball->curveIndex() <= kBallSpacing) {
        Ball* next = groupEnd->next->ball;
        if (next->curveIndex() - groupEnd->ball->curveIndex() < kBallSpacing) {
            next->setCurrentPositionInCurve(std::min(groupEnd->ball->curveIndex() + kBallSpacing, last));
        }
        groupEnd = groupEnd->next;
    }
    // The group moves as one.
    for (MyNode* node = start; node != nullptr;) {
        // The next node and the end test are taken first, because placing a ball at a negative
        // index deletes its node.
        MyNode* next = node->next;
        bool isGroupEnd = node == groupEnd;
        // The far end is clamped to the last track point, but the near end is not: index 2 moved
        // by -4 gives -2, and the ball goes back to the feed.
        placeOrDrop(this, chain, node, std::min(node->ball->curveIndex() + n, last));
        if (isGroupEnd)
            break;
        node = next;
    }
    // Beyond the group only overlaps are resolved, the group's own move closing a gap
    // included, so no ball passes the one ahead of it; gaps stay.
    MyNode* moved = chain->GetNode(ball);
    for (MyNode* node = moved != nullptr ? moved : chain->head->next;
         node != nullptr && node->next != nullptr; node = node->next) {
        Ball* next = node->next->ball;
        // A gap of S+2 closed by a move of 5 leaves S-3, so the next ball is pushed on by 3. Each
        // correction is seen by the following pair and can ripple to the front.
        if (next->curveIndex() - node->ball->curveIndex() < kBallSpacing) {
            next->setCurrentPositionInCurve(std::min(node->ball->curveIndex() + kBallSpacing, last));
        }
    }

    Ball* marker = chain->tailMarker();
    Ball* rear = chain->rearmostBall();
    if (marker != nullptr && rear != nullptr) {
        int target = marker->curveIndex();
        // A marker still off the track enters one spacing behind the rear, as soon as the rear has
        // that much room.
        if (marker->curveIndex() < 0) {
            if (rear->curveIndex() >= kBallSpacing)
                target = rear->curveIndex() - kBallSpacing;
        } else if (ball == rear) {
            // A marker on the track reacts only when the rear ball was the one pushed. If they
            // overlap it is set back to one spacing behind, or moved by n when there is no room
            // for that.
            if (rear->curveIndex() - marker->curveIndex() < kBallSpacing) {
                target = rear->curveIndex() >= kBallSpacing ? rear->curveIndex() - kBallSpacing
                                                            : marker->curveIndex() + n;
            } else if (!(n < 0 && backwardDistance == 0)) {
                // Otherwise it keeps pace with the rear. The exception is a backward push with no
                // roll-back distance left, as in attraction: there the marker stays put so that
                // the rear ball can close up to it.
                target = marker->curveIndex() + n;
            }
        }
        if (target != marker->curveIndex()) {
            if (target < 0) {
                marker->setCurveIndex(-1);
            } else {
                marker->setCurrentPositionInCurve(std::min(target, last));
            }
        }
    }

    updateDangerWarning(chain);

    Ball* lead = chain->leadingBall();
    // Index last + 1 is the track's point count, so the loss starts once the lead ball is within
    // the lose margin of the end. Any push can trigger it, not just the regular motion.
    if (lead != nullptr && lead->curveIndex() >= last + 1 - kLoseMargin)
        startRollingOut();
}

void LevelManager::startRollingOut() {
    shooter->setCanShoot(false);
    unschedule(&LevelManager::moveBallFastUpdate);
    unschedule(&LevelManager::moveBallNormalUpdate);
    // Later pushes can call this again during the roll-out. Returning here keeps the recorded
    // chains as they were at the start.
    if (isScheduled(&LevelManager::ballRollingOut))
        return;
    rollingOutChains.clear();
    for (const auto& chain : chains) {
        // Only chains that still have balls are recorded, because ballRollingOut treats an empty
        // recorded chain as the end of the level.
        if (!chain->isEmpty())
            rollingOutChains.push_back(chain);
    }
    schedule(&LevelManager::ballRollingOut, kTick);
}

void LevelManager::endRollingOut() {
    unschedule(&LevelManager::ballRollingOut);
    unschedule(&LevelManager::checkFlyingBallUpdate);
    rollingOutChains.clear();
    gameOver(0);
}

void LevelManager::updateDangerWarning(DLinkList* chain) {
    Ball* lead = chain->leadingBall();
    if (lead == nullptr)
        return;
    const int count = trackCount(chain);
    // The music follows the level: urgent from the first chain in danger to the last one out.
    auto anyInDanger = [this] {
        return std::any_of(chains.begin(), chains.end(),
                           [](const engine::RefPtr<DLinkList>& c) { return c->warningSprite != nullptr; });
    };
    if (chain->warningSprite == nullptr && lead->curveIndex() >= count - kWarningOnMargin) {
        // Read before the sprite is stored, since this chain's own warning would otherwise count
        // as danger and the music would not change.
        const bool calm = !anyInDanger();
        chain->warningSprite = createWarningSprite(gameLayer, chain);
        if (calm)
            switchMusic("sound/bgurgent.mp3");
    } else if (chain->warningSprite != nullptr && lead->curveIndex() <= count - kWarningOffMargin) {
        takeDownWarning(chain->warningSprite);
        // Cleared before the check below, so that this chain no longer counts and the calm music
        // can return.
        chain->warningSprite = nullptr;
        if (!anyInDanger())
            switchMusic("sound/bg_gameplay.mp3");
    }
}

// While a shot ball is being inserted, pushes the paired chain ball forward until it stands clear
// of it. It unschedules itself once no pairs are left.
void LevelManager::checkPushCollisionUpdate(float) {
    if (pushPairs.empty()) {
        unschedule(&LevelManager::checkPushCollisionUpdate);
        return;
    }
    for (std::size_t i = 0; i < pushPairs.size(); ++i) {
        engine::RefPtr<Ball> inserting = pushPairs[i].inserting;
        engine::RefPtr<Ball> chainBall = pushPairs[i].chainBall;
        DLinkList* chain = chainBall->chain();
        if (chain == nullptr || chain->curvePoints == nullptr)
            continue;
        const CurvePointArray& points = *chain->curvePoints;
        const int last = static_cast<int>(points.size()) - 1;
        const engine::Vec2 p = inserting->getPosition();
        const int at = chainBall->curveIndex();
        // The range test comes first because the index is then used to read the track. A ball that
        // already has clearance needs no push.
        if (at < 0 || at > last || points[at].position.distance(p) >= kPushClearance)
            continue;
        int k = 1;
        // Finds the first track point far enough away: if the points 1 and 2 ahead are too close
        // and the third is clear, k is 3.
        while (at + k < last && points[at + k].position.distance(p) < kPushClearance)
            ++k;
        // Keeps the push on the track. For a ball on the last point this gives 0, and nothing is
        // pushed.
        k = std::min(k, last - at);
        if (k > 0 && chain->indexOfObject(chainBall) != -1)
            pushBallFrom(chain, chainBall, k);
    }
}

void LevelManager::ballRollingOut(float) {
    shooter->setCanShoot(false);
    // A chain that was rolling in may have been emptied by an effect or a clear instead of
    // by the cave; with nothing left to roll in, that is the loss all the same.
    if (std::any_of(rollingOutChains.begin(), rollingOutChains.end(),
                    [](const engine::RefPtr<DLinkList>& chain) { return chain->isEmpty(); })) {
        endRollingOut();
        return;
    }
    // Here a marker is needed even if balls are still to be fed, because its advance is what
    // drives the rear ball toward the cave.
    for (auto& chainRef : chains)
        attachTailMarker(chainRef.get());

    for (const auto& chainRef : chains) {
        DLinkList* chain = chainRef.get();
        const int last = trackCount(chain) - 1;
        MyNode* node = chain->tail;
        while (node != nullptr && node != chain->head) {
            // Taken before the node can be deleted below.
            MyNode* behind = node->prev;
            Ball* ball = node->ball;
            if (ball->curveIndex() >= last + 1 - kLoseMargin) {
                ball->shrink();
                chain->DeleteNode(node);
                // The first chain to run empty ends the level at once, whatever the others still
                // hold.
                if (chain->isEmpty()) {
                    endRollingOut();
                    return;
                }
            } else {
                Ball* back = behind->ball; // the tail marker (or none) behind the rearmost ball
                if (behind != chain->head && ball->curveIndex() - back->curveIndex() < kBallSpacing) {
                    // An overlap is normally solved by moving the front ball on. Close to the end
                    // there is no room, so the front ball takes the last point and the one behind
                    // is moved back.
                    if (back->curveIndex() + kBallSpacing <= last) {
                        ball->setCurrentPositionInCurve(back->curveIndex() + kBallSpacing);
                    } else {
                        ball->setCurrentPositionInCurve(last);
                        back->setCurrentPositionInCurve(last - kBallSpacing);
                    }
                }
                // A ball rolls only when something touches it from behind, so balls across a gap
                // wait to be reached. The limit stops steps near the end: with a last index of
                // 1000, a ball at 994 still moves and one at 995 does not.
                if (back != nullptr && ball->curveIndex() - back->curveIndex() <= kBallSpacing &&
                    ball->curveIndex() + 5 < last) {
                    ball->setCurrentPositionInCurve(ball->curveIndex() + kRollOutStep);
                }
            }
            node = behind;
        }
        // The balls move from the front back, so one that moved up to a ball already past
        // (a ball pulled back toward it, say) is spread out behind it now.
        for (MyNode* at = chain->isEmpty() ? nullptr : chain->head->next->next; at != nullptr;
             at = at->next) {
            // Runs from rear to front, so each corrected position is the base for the next ball.
            const int behind = at->prev->ball->curveIndex();
            if (at->ball->curveIndex() - behind < kBallSpacing)
                at->ball->setCurrentPositionInCurve(std::min(behind + kBallSpacing, last));
        }

        Ball* marker = chain->tailMarker();
        if (marker == nullptr)
            continue;
        Ball* rear = chain->rearmostBall();
        // With a last index of 1000 the marker goes into the cave from index 993 on.
        if (marker->curveIndex() + 7 >= last) {
            // Into the cave; the head lets go of it so nothing points at a removed ball.
            chain->head->ball = nullptr;
            marker->shrink();
        } else if (marker->curveIndex() < 0) {
            if (rear != nullptr && rear->curveIndex() >= kBallSpacing) {
                marker->setCurrentPositionInCurve(rear->curveIndex() - kBallSpacing);
            }
        } else {
            // Unlike the balls, the marker advances on every tick without needing contact, so it
            // catches up with the rear and sets it rolling.
            marker->setCurrentPositionInCurve(marker->curveIndex() + kRollOutStep);
        }
    }
}
