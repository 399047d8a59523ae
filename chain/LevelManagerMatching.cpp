// Matching, clearing, attraction and combos: a run of three or more touching balls of one
// colour clears and scores; when both sides of the gap share a colour the front part is
// pulled back until it touches, and the clear that follows is a combo paying gold.
#include <algorithm>
#include <array>
#include <string>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "chain/LevelScoring.h"
#include "chain/LevelSound.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/OxaBaseLayer.h"

namespace {

constexpr int kMinimumRun = 3;
// A run goes on across a gap of at most this many indices while gaps are checked.
constexpr int kRunGap = 29;
// A gap wider than this is worth closing.
constexpr int kAttractGap = 28;
constexpr int kAttractStep = 4;
// An attracted ball closer than this to the ball behind it has made contact.
constexpr int kContact = 29;
constexpr float kAttractDelay = 0.2f;

// Combo sounds by comboCount: 2 → combo.mp3 … 6 and more → combo4.mp3.
constexpr std::array<const char*, 5> kComboSounds{"sound/combo.mp3", "sound/combo1.mp3", "sound/combo2.mp3",
                                                  "sound/combo3.mp3", "sound/combo4.mp3"};

// A run is carried on by balls of its colour, never by a match-all or dye ball.
bool continuesRun(const Ball* ball, int colour) {
    return ball->ballType() == colour && ball->functionType() != BallTypeMatchAll &&
           ball->functionType() != BallTypeDye;
}

} // namespace

// ---- runs and clears -----------------------------------------------------------------------

int LevelManager::clearCheck(MyNode* start, bool clear) {
    if (start == nullptr || start->ball == nullptr)
        return 0;
    DLinkList* chain = start->ball->chain();
    const int colour = start->ball->ballType();
    std::vector<engine::RefPtr<Ball>> run{start->ball};

    for (MyNode* node = start; node->next != nullptr; node = node->next) {
        Ball* ahead = node->next->ball;
        if (!continuesRun(ahead, colour))
            break;
        if (clear && ahead->curveIndex() - node->ball->curveIndex() > kRunGap)
            break;
        run.emplace_back(ahead);
    }
    MyNode* rearmost = start;
    for (MyNode* node = start; node->prev != nullptr && node->prev != chain->head; node = node->prev) {
        Ball* behind = node->prev->ball;
        if (!continuesRun(behind, colour))
            break;
        if (clear && node->ball->curveIndex() - behind->curveIndex() > kRunGap)
            break;
        run.emplace_back(behind);
        rearmost = node->prev;
    }

    const int length = static_cast<int>(run.size());
    if (clear && length >= kMinimumRun)
        clearBall(rearmost, run);
    return length;
}

void LevelManager::clearBall(MyNode* first, const std::vector<engine::RefPtr<Ball>>& balls) {
    engine::RefPtr<DLinkList> chain(first->ball->chain());
    // The ball behind the run, kept by the ball: the effects below may unlink its node.
    engine::RefPtr<Ball> behind(first->prev != chain->head ? first->prev->ball : nullptr);
    const int n = static_cast<int>(balls.size());

    ++comboCount;
    maxCombo = std::max(maxCombo, comboCount);
    if (comboCount == 1) {
        playLevelSound("sound/clear.mp3");
    } else {
        playLevelSound(kComboSounds[std::min(comboCount - 2, static_cast<int>(kComboSounds.size()) - 1)]);
        events->goldEarned(comboCount);
        events->combo(comboCount, scoring::kComboBonus);
    }

    MyNode* node = first;
    for (int i = 0; i < n && node != nullptr; ++i) {
        MyNode* next = node->next;
        chain->DeleteNode(node);
        node = next;
    }
    showClearBallScore(n, balls[n / 2]->getPosition());
    for (const engine::RefPtr<Ball>& ball : balls) {
        ball->explode();
        if (Ball::isFunctionBall(ball.get())) {
            ball->setChain(chain);
            onFunctionBall(nullptr, ball);
        }
    }
    checkColor();

    MyNode* seam = behind ? chain->GetNode(behind) : nullptr;
    if (seam != nullptr && seam->next != nullptr && seam->ball->ballType() == seam->next->ball->ballType()) {
        // The cascade goes on only where its seam closes into a run that will clear: the ball
        // pulled to the seam carries its count there.
        if (clearCheck(seam, false) >= kMinimumRun) {
            closingSeams.push_back({seam->next->ball, comboCount});
        } else {
            comboCount = 0;
        }
        backwardPending = false;
        doAttractBallAnyway(chain);
        return;
    }
    Ball* marker = chain->tailMarker();
    Ball* rear = chain->rearmostBall();
    if (marker != nullptr && rear != nullptr && rear->curveIndex() - marker->curveIndex() > kAttractGap)
        addToBallAttracted(rear);
    comboCount = 0;
}

void LevelManager::showClearBallScore(int n, engine::Vec2 at) {
    if (gameLayer == nullptr)
        return;
    events->scored(scoring::kPointsPerBall * n, at);
}

// ---- attraction ----------------------------------------------------------------------------

namespace {

// Appends once: a ball already being pulled is not pulled twice as fast.
void appendAttracted(std::vector<engine::RefPtr<Ball>>& attracted, Ball* ball) {
    if (std::find(attracted.begin(), attracted.end(), engine::RefPtr<Ball>(ball)) == attracted.end())
        attracted.emplace_back(ball);
}

} // namespace

void LevelManager::addToBallAttracted(Ball* ball) {
    appendAttracted(attractedBalls, ball);
    if (!isScheduled(&LevelManager::doAttractBall))
        engine::Director::getInstance()->getScheduler()->schedule(&LevelManager::doAttractBall, this, 0, 0,
                                                                  kAttractDelay);
}

void LevelManager::doAttractBall(float) {
    schedule(&LevelManager::attractBallUpdate, kTick);
}

void LevelManager::startShotCascade() {
    comboCount = 0;
}

void LevelManager::attractBallUpdate(float) {
    if (attractedBalls.empty()) {
        closingSeams.clear();
        unschedule(&LevelManager::attractBallUpdate);
        return;
    }
    for (int i = static_cast<int>(attractedBalls.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(attractedBalls.size()))
            continue;
        engine::RefPtr<Ball> ball = attractedBalls[i];
        DLinkList* chain = ball->chain();
        MyNode* node = chain != nullptr ? chain->GetNode(ball) : nullptr;
        if (node == nullptr || (node->prev != chain->head &&
                                node->prev->ball->ballType() != ball->ballType() && !forceAttract_)) {
            attractedBalls.erase(attractedBalls.begin() + i);
            continue;
        }
        // The pull stops at contact: the ball behind may be closing in too (a roll-in or a
        // push from the rear), and a full step would then carry the ball into it.
        const Ball* behind = node->prev->ball;
        const int room =
            behind != nullptr ? ball->curveIndex() - behind->curveIndex() - kBallSpacing : kAttractStep;
        pushBallFrom(chain, ball, -std::clamp(room, 0, kAttractStep));

        node = chain->GetNode(ball);
        if (node == nullptr || node->prev == nullptr || node->prev->ball == nullptr ||
            ball->curveIndex() - node->prev->ball->curveIndex() >= kContact) {
            continue;
        }
        playLevelSound("sound/collision.mp3");
        attractedBalls.erase(std::find(attractedBalls.begin(), attractedBalls.end(), ball));
        const auto seamOf = std::find_if(closingSeams.begin(), closingSeams.end(),
                                         [&ball](const ClosingSeam& seam) { return seam.pulled == ball; });
        const int cascade = seamOf != closingSeams.end() ? seamOf->count : 0;
        if (seamOf != closingSeams.end())
            closingSeams.erase(seamOf);
        if (attractedBalls.empty()) {
            forceAttract_ = false;
            if (backwardPending) {
                backwardPending = false;
                backwardDistance = kBackwardRoll;
            }
            unschedule(&LevelManager::attractBallUpdate);
        }
        if (node->prev != chain->head && node->prev->ball->ballType() == ball->ballType()) {
            // A clear at this contact counts on from the cascade whose seam this is; one at any
            // other contact is no cascade's. A contact that clears nothing changes no count.
            const int before = comboCount;
            comboCount = cascade;
            if (clearCheck(node->prev, true) < kMinimumRun)
                comboCount = before;
        }
    }
}

void LevelManager::doAttractBallCheck(DLinkList* chain) {
    if (chain == nullptr || chain->isEmpty())
        return;
    Ball* marker = chain->tailMarker();
    if (marker != nullptr && chain->rearmostBall()->curveIndex() - marker->curveIndex() > kAttractGap)
        addToBallAttracted(chain->rearmostBall());
    for (MyNode* node = chain->head->next->next; node != nullptr; node = node->next) {
        Ball* behind = node->prev->ball;
        if (node->ball->curveIndex() - behind->curveIndex() > kAttractGap &&
            node->ball->ballType() == behind->ballType())
            appendAttracted(attractedBalls, node->ball);
    }
    if (!attractedBalls.empty()) {
        forceAttract_ = true;
        schedule(&LevelManager::attractBallUpdate, kTick);
    }
}

void LevelManager::doAttractBallAnyway(DLinkList* chain) {
    if (chain == nullptr || chain->isEmpty())
        return;
    for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
        // The tail marker (if any) is what the rearmost ball closes up to.
        Ball* behind = node->prev->ball;
        if (behind != nullptr && node->ball->curveIndex() - behind->curveIndex() > kAttractGap)
            appendAttracted(attractedBalls, node->ball);
    }
    if (attractedBalls.empty()) {
        if (backwardPending) {
            backwardPending = false;
            backwardDistance = kBackwardRoll;
        }
        return;
    }
    forceAttract_ = true;
    schedule(&LevelManager::attractBallUpdate, kTick);
}
