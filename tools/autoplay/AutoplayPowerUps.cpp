// The bot's power-up tactics: gift boxes are always collected; the panel is used for
// defence (backward, pause, slow-down) once a chain has come most of the way, and for the
// blasts (bomb, same colour, lightning, match-all) when it is close to its cave; a function
// ball at the muzzle is fired at the front of the most advanced chain.
#include "tools/autoplay/AutoplayPowerUps.h"

#include <algorithm>
#include <vector>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/backend/HeadlessBackend.h"
#include "screens/GameLayer.h"
#include "screens/LayerFunctionBallPanel.h"
#include "shooter/Shooter.h"
#include "tools/autoplay/FlightField.h"
#include "track/CurvePoint.h"

namespace autoplay {

namespace {

// Fractions of the track the leading ball has covered.
constexpr double kDefendAt = 0.5;
constexpr double kBlastAt = 0.75;
constexpr int kDefence[] = {BallTypeBackward, BallTypePause, BallTypeSlowDown};
constexpr int kBlasts[] = {BallTypeBomb, BallTypeSameColor, BallTypeLightning, BallTypeMatchAll};
// Candidate targets: this many balls from the front of a chain.
constexpr int kTargets = 30;
// A shot is aimed by a touch this far from the shooter, clear of the swap square and, away
// from the screen's edges, of the buttons.
constexpr float kNearTouch = 100;
// A box is tapped once it is this far inside the screen.
constexpr float kBoxInset = 40;

const engine::Rect kScreen{0, 0, 1280, 720};

LevelManager* manager() {
    return LevelManager::sharedLevelManager();
}

double progress(const DLinkList* chain) {
    const Ball* lead = chain->leadingBall();
    if (lead == nullptr || chain->curvePoints == nullptr || chain->curvePoints->empty())
        return 0;
    return static_cast<double>(lead->curveIndex()) / static_cast<double>(chain->curvePoints->size());
}

// The chains hold still or roll back already.
bool chainsHeld(const LevelManager* lm) {
    return lm->pauseTime > 0 || lm->backwardDistance > 0 || lm->backwardPending;
}

} // namespace

PowerUpTactics::PowerUpTactics(engine::HeadlessBackend& backend, bool byKeys)
    : backend_(backend), byKeys_(byKeys), probe_(probeBall()) {}

PowerUpTactics::~PowerUpTactics() = default;

double PowerUpTactics::danger() {
    double most = 0;
    for (auto& chain : manager()->chains)
        most = std::max(most, progress(chain.get()));
    return most;
}

bool PowerUpTactics::collectGiftBox() {
    LevelManager* lm = manager();
    if (lm->gameLayer == nullptr || lm->levelState != LevelState::Playing)
        return false;
    engine::Node* box = lm->gameLayer->getChildByTag(LevelManager::kGiftBoxTag);
    if (box == nullptr)
        return false;
    const engine::Vec2 at = lm->gameLayer->convertToWorldSpace(box->getPosition());
    const engine::Rect inside{kBoxInset, kBoxInset, kScreen.size.width - 2 * kBoxInset,
                              kScreen.size.height - 2 * kBoxInset};
    if (!inside.containsPoint(at))
        return false; // still falling in from above
    backend_.tap(at);
    return true;
}

bool PowerUpTactics::loadFromPanel() {
    LevelManager* lm = manager();
    Shooter* shooter = Shooter::current();
    auto* panel = lm->gameLayer != nullptr
                      ? dynamic_cast<LayerFunctionBallPanel*>(
                            static_cast<GameLayer*>(lm->gameLayer)->getFunctionBallPanel())
                      : nullptr;
    if (panel == nullptr || shooter == nullptr || !shooter->currentBall() ||
        Ball::isFunctionBall(shooter->currentBall()))
        return false;
    const double at = danger();
    if (at < kDefendAt || chainsHeld(lm))
        return false;
    std::vector<int> wanted;
    for (int kind : kDefence) {
        if (kind != BallTypeSlowDown || !lm->isScheduled(&LevelManager::restoreRollingSpeed))
            wanted.push_back(kind);
    }
    if (at >= kBlastAt)
        wanted.insert(wanted.end(), std::begin(kBlasts), std::end(kBlasts));
    for (int kind : wanted) {
        if (panel->hasButton(kind)) {
            if (byKeys_)
                pressNumberKey(kind);
            else
                backend_.tap(panel->getFunctionBallPosition(kind));
            return true;
        }
    }
    return false;
}

void PowerUpTactics::pressNumberKey(int kind) {
    const auto& buttons = LayerFunctionBallPanel::kButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].ballType != kind)
            continue;
        const auto key =
            static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Digit1) + static_cast<int>(i));
        backend_.input(engine::InputEvent::keyDown(key));
        backend_.input(engine::InputEvent::keyUp(key));
    }
}

Ball* PowerUpTactics::strikes(const engine::Vec2& touch) {
    LevelManager* lm = manager();
    const Shooter* shooter = Shooter::current();
    engine::Vec2 spot = shooter->getPosition();
    if (shooter->slideX())
        spot = {std::clamp(touch.x, shooter->secondPosition().x, shooter->secondPosition().y),
                shooter->homePosition().y};
    if (Shooter::isInSwapSquare(touch, spot))
        return nullptr;
    const engine::Vec2 direction = Shooter::firingDirection(Shooter::rotationToward(spot, touch));
    engine::Vec2 position = spot + direction * Shooter::kMuzzleDistance;
    for (int frame = 0; frame < FlightField::kMaxFlightFrames && FlightField::inPlay(position); ++frame) {
        position += direction * FlightField::kFlightStep;
        probe_->setPosition(position);
        if (Ball* struck = lm->checkCollision(probe_))
            return struck;
    }
    return nullptr;
}

engine::Vec2 PowerUpTactics::nearTouch(const engine::Vec2& target) {
    // On a slide level the touch also places the shooter, so it must stay the target.
    const Shooter* shooter = Shooter::current();
    if (shooter->slideX())
        return target;
    const engine::Vec2 spot = shooter->getPosition();
    return spot + Shooter::firingDirection(Shooter::rotationToward(spot, target)) * kNearTouch;
}

std::optional<engine::Vec2> PowerUpTactics::aimFunctionBall() {
    LevelManager* lm = manager();
    const Shooter* shooter = Shooter::current();
    if (shooter == nullptr || !Ball::isFunctionBall(shooter->currentBall()))
        return std::nullopt;
    // The most advanced chain first, each from its front backward.
    std::vector<DLinkList*> order;
    for (auto& chain : lm->chains)
        order.push_back(chain.get());
    std::sort(order.begin(), order.end(),
              [](const DLinkList* a, const DLinkList* b) { return progress(a) > progress(b); });
    const int lead = chainsHeld(lm) ? 0 : 1; // track indices per frame of flight
    for (DLinkList* chain : order) {
        if (chain->isEmpty() || chain->curvePoints == nullptr)
            continue;
        const CurvePointArray& track = *chain->curvePoints;
        const int last = static_cast<int>(track.size()) - 1;
        int tried = 0;
        for (MyNode* node = chain->tail; node != chain->head && tried < kTargets; node = node->prev) {
            const Ball* ball = node->ball;
            const engine::Vec2 now = curvePointAt(track, ball->curveIndex()).position;
            if (lm->isUnderCrossSection(ball) || !kScreen.containsPoint(now))
                continue;
            ++tried;
            const int frames =
                static_cast<int>(now.distance(shooter->getPosition()) / FlightField::kFlightStep) + 1;
            const engine::Vec2 touch =
                curvePointAt(track, std::min(ball->curveIndex() + lead * frames, last)).position;
            if (strikes(touch) != nullptr)
                return nearTouch(touch);
        }
    }
    return std::nullopt;
}

} // namespace autoplay
