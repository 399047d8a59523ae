// The bot's aim: every candidate shot is flown through the chains moved on by their present
// speed for each frame of the flight (FlightField), then scored by the run it would make.
#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/backend/HeadlessBackend.h"
#include "screens/GameLayer.h"
#include "shooter/Shooter.h"
#include "track/CurvePoint.h"

namespace autoplay {

namespace {

constexpr float kPi = 3.1415926f;
constexpr int kRunGap = 29;
constexpr int kMissDirections = 24;
constexpr float kMissTouchDistance = 150;
constexpr float kSlideStep = 12;
// Steps along a shot's ray when a touch has to move off a button.
constexpr float kTouchStep = 10;
// Aim at the ball, a little behind it and a little ahead of it (track indices).
constexpr int kAimOffsets[] = {-10, 0, 10};
// A swap must win by this much to be worth it.
constexpr double kSwapMargin = 200;

const engine::Rect kScreen{0, 0, 1280, 720};

bool joinsRun(const Ball* ball, int colour) {
    return ball->ballType() == colour && ball->functionType() != BallTypeMatchAll &&
           ball->functionType() != BallTypeDye;
}

// Balls of `colour` from `node` on, walking backward (or forward), as a run would count them.
// `last` is left at the last ball counted (or stays as given when none is).
int countRun(const DLinkList* chain, MyNode* node, int colour, bool forward, MyNode*& last) {
    int count = 0;
    while (node != nullptr && node != chain->head && joinsRun(node->ball, colour)) {
        ++count;
        last = node;
        MyNode* beyond = forward ? node->next : node->prev;
        if (beyond == nullptr || beyond == chain->head)
            break;
        if (std::abs(beyond->ball->curveIndex() - node->ball->curveIndex()) > kRunGap)
            break;
        node = beyond;
    }
    return count;
}

LevelManager* manager() {
    return LevelManager::sharedLevelManager();
}

} // namespace

AutoplayBot::AutoplayBot(engine::HeadlessBackend& backend, int minShotFrames, bool keysOnly)
    : backend_(backend), minShotFrames_(minShotFrames), probe_(probeBall()), powerUps_(backend, keysOnly) {
    if (keysOnly)
        keys_.emplace(backend);
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::aimFrom(const engine::Vec2& touch, engine::Vec2& spot, engine::Vec2& direction) const {
    const Shooter* shooter = Shooter::current();
    spot = shooter->getPosition();
    if (shooter->slideX() && !keys_) // keys turn the shooter; only a touch slides it
        spot = {std::clamp(touch.x, shooter->secondPosition().x, shooter->secondPosition().y),
                shooter->homePosition().y};
    direction = Shooter::firingDirection(Shooter::rotationToward(spot, touch));
}

AutoplayBot::Shot AutoplayBot::shotToward(const engine::Vec2& wanted) {
    engine::Vec2 spot, direction;
    aimFrom(wanted, spot, direction);
    Shot shot{freeTouch(spot, direction, wanted), {}};
    if (shot.touch)
        shot.strike = field_.fly(*probe_, spot + direction * Shooter::kMuzzleDistance, direction);
    return shot;
}

double AutoplayBot::evaluate(const Strike& strike, int colour) const {
    constexpr double kMiss = -50;
    if (strike.struck == nullptr)
        return kMiss;
    const Ball* struck = strike.struck;
    const DLinkList* chain = struck->chain();
    // The flight found the ball's link; a ball whose chain field names another chain has
    // no link there.
    MyNode* node = strike.chain == chain ? strike.node : nullptr;
    if (node == nullptr || chain->curvePoints->empty())
        return kMiss;
    const double length = static_cast<double>(chain->curvePoints->size());
    const double place = struck->curveIndex() / length;
    const double danger = std::max(0.0, chain->leadingBall()->curveIndex() / length - 0.7);

    MyNode* behind = strike.side == 1 ? node : node->prev;
    MyNode* ahead = strike.side == 1 ? node->next : node;
    MyNode* lastBehind = nullptr;
    MyNode* lastAhead = nullptr;
    const int run = 1 + countRun(chain, behind, colour, false, lastBehind) +
                    countRun(chain, ahead, colour, true, lastAhead);

    if (run >= 3) {
        double score = 1000 + 40 * run + (400 + 1500 * danger) * place;
        // The balls either side of the cleared run close up: a combo when they match.
        MyNode* outerBehind = lastBehind != nullptr ? lastBehind->prev : behind;
        MyNode* outerAhead = lastAhead != nullptr ? lastAhead->next : ahead;
        if (outerBehind != nullptr && outerBehind != chain->head && outerAhead != nullptr &&
            outerBehind->ball->ballType() == outerAhead->ball->ballType()) {
            MyNode* ignored = nullptr;
            const int seam = countRun(chain, outerBehind, outerBehind->ball->ballType(), false, ignored) +
                             countRun(chain, outerAhead, outerAhead->ball->ballType(), true, ignored);
            score += seam >= 3 ? 500 : 150;
        }
        return score;
    }
    if (run == 2)
        return 300 + 100 * place - 400 * danger;
    // A lone ball lengthens the chain; worse near the cave and worse when it splits a pair.
    double score = -100 - 200 * place - 1000 * danger;
    if (behind != nullptr && behind != chain->head && ahead != nullptr &&
        behind->ball->ballType() == ahead->ball->ballType() &&
        ahead->ball->curveIndex() - behind->ball->curveIndex() <= 2 * LevelManager::kBallSpacing + 1) {
        score -= 300;
    }
    return score;
}

void AutoplayBot::findButtons() {
    buttons_.clear();
    std::vector<const engine::Node*>& open = openNodes_;
    open.assign(1, manager()->gameLayer);
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        for (const engine::Node* child : node->getChildren()) {
            // A node without children holds no button (most are balls).
            if (!child->isVisible() || child->getChildrenCount() == 0)
                continue;
            auto* menu = dynamic_cast<const engine::Menu*>(child);
            if (menu == nullptr) {
                if (dynamic_cast<const Ball*>(child) == nullptr)
                    open.push_back(child);
                continue;
            }
            for (const engine::Node* node : menu->getChildren()) {
                auto* item = dynamic_cast<const engine::MenuItem*>(node);
                if (item == nullptr || !item->isVisible() || !item->isEnabled())
                    continue;
                const engine::Rect box = item->boundingBox();
                const engine::Vec2 a = menu->convertToWorldSpace(box.origin);
                const engine::Vec2 b = menu->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
                buttons_.push_back(
                    {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
            }
        }
    }
}

std::optional<engine::Vec2> AutoplayBot::freeTouch(const engine::Vec2& spot, const engine::Vec2& direction,
                                                   const engine::Vec2& wanted) const {
    const engine::Vec2 shooterAt = Shooter::current()->getPosition();
    for (float d = wanted.distance(spot); d > 0; d -= kTouchStep) {
        const engine::Vec2 touch = spot + direction * d;
        if (!kScreen.containsPoint(touch) || Shooter::isInSwapSquare(touch, shooterAt))
            continue;
        if (std::none_of(buttons_.begin(), buttons_.end(),
                         [&touch](const engine::Rect& button) { return button.containsPoint(touch); }))
            return touch;
    }
    return std::nullopt;
}

void AutoplayBot::listSharedShots() {
    const Shooter* shooter = Shooter::current();
    const engine::Vec2 shooterAt = shooter->getPosition();
    sharedWanted_.clear();
    // On a slide level a touch also moves the shooter under (or over) it, so every x of
    // the range is a shot of its own.
    if (shooter->slideX()) {
        const float across = shooter->homePosition().y < kScreen.getMidY() ? kScreen.getMaxY() - 20 : 20;
        for (float x = shooter->secondPosition().x; x <= shooter->secondPosition().y; x += kSlideStep)
            sharedWanted_.push_back({x, across});
    }
    for (int i = 0; i < kMissDirections; ++i) {
        const float angle = 2 * kPi * i / kMissDirections;
        sharedWanted_.push_back(shooterAt +
                                engine::Vec2(std::cos(angle), std::sin(angle)) * kMissTouchDistance);
    }
    sharedShots_.assign(sharedWanted_.size(), std::nullopt);
}

AutoplayBot::Choice AutoplayBot::bestFor(int colour) {
    LevelManager* lm = manager();
    const engine::Vec2 shooterAt = Shooter::current()->getPosition();
    Choice best;
    auto consider = [&](const engine::Vec2& wanted, std::optional<Shot>* shared) {
        if (Shooter::isInSwapSquare(wanted, shooterAt))
            return;
        std::optional<Shot> own;
        std::optional<Shot>& shot = shared != nullptr ? *shared : own;
        if (!shot)
            shot = shotToward(wanted);
        if (!shot->touch)
            return;
        const double score = evaluate(shot->strike, colour);
        if (score > best.score)
            best = {*shot->touch, score};
    };

    for (const FlightField::ChainBall& target : field_.balls()) {
        const Ball* ball = target.ball;
        if (ball->ballType() != colour || lm->isUnderCrossSection(ball))
            continue;
        const CurvePointArray& track = *target.chain->curvePoints;
        if (!kScreen.containsPoint(curvePointAt(track, ball->curveIndex()).position))
            continue;
        for (int offset : kAimOffsets) {
            // Lead the target by its speed over the flight time.
            const engine::Vec2 now = curvePointAt(track, ball->curveIndex() + offset).position;
            const int frames = static_cast<int>(now.distance(shooterAt) / FlightField::kFlightStep) + 1;
            const int ahead = std::clamp(ball->curveIndex() + offset + target.speed * frames, 0, target.last);
            consider(curvePointAt(track, ahead).position, nullptr);
        }
    }
    for (std::size_t i = 0; i < sharedWanted_.size(); ++i)
        consider(sharedWanted_[i], &sharedShots_[i]);
    return best;
}

void AutoplayBot::think() {
    LevelManager* lm = manager();
    if (lm->gameLayer == nullptr || Shooter::current() == nullptr)
        return;
    speeds_.observe(*lm);
    ++framesSinceShot_;
    if (!keys_ && powerUps_.collectGiftBox())
        return;
    Shooter* shooter = Shooter::current();
    if (aim_ && (lm->levelState != LevelState::Playing || !shooter->canShoot() || !shooter->currentBall())) {
        keys_->letGo();
        aim_.reset();
    }
    if (aim_) {
        carryOnAiming();
        return;
    }
    if (lm->levelState != LevelState::Playing || !shooter->canShoot() || framesSinceShot_ < minShotFrames_)
        return;
    if (!shooter->currentBall() || !shooter->nextBall())
        return;
    if (powerUps_.loadFromPanel())
        return;
    findButtons();
    if (const std::optional<engine::Vec2> wanted = powerUps_.aimFunctionBall()) {
        engine::Vec2 spot, direction;
        aimFrom(*wanted, spot, direction);
        shootToward(spot, freeTouch(spot, direction, *wanted).value_or(*wanted));
        return;
    }

    field_.build(*lm, speeds_);
    listSharedShots();
    Choice choice = bestFor(shooter->currentBall()->ballType());
    if (shooter->nextBall()->ballType() != shooter->currentBall()->ballType()) {
        const Choice other = bestFor(shooter->nextBall()->ballType());
        if (other.score > choice.score + kSwapMargin) {
            if (keys_)
                keys_->tap(engine::KeyCode::Tab);
            else
                backend_.tap(shooter->getPosition()); // a tap on the shooter swaps
            choice = other;
        }
    }
    engine::Vec2 spot, direction;
    aimFrom(choice.touch, spot, direction);
    shootToward(spot, choice.touch);
}

void AutoplayBot::shootToward(const engine::Vec2& spot, const engine::Vec2& touch) {
    if (!keys_) {
        backend_.tap(touch);
        ++shots_;
        framesSinceShot_ = 0;
        return;
    }
    aim_ = Shooter::rotationToward(spot, touch);
    aimFrames_ = 0;
    carryOnAiming();
}

void AutoplayBot::carryOnAiming() {
    // A turn that takes long aims at where the chains were: plan the shot afresh.
    constexpr int kReplanFrames = 30;
    if (keys_->turnToward(*aim_)) {
        keys_->tap(engine::KeyCode::Space);
        aim_.reset();
        ++shots_;
        framesSinceShot_ = 0;
    } else if (++aimFrames_ > kReplanFrames) {
        keys_->letGo();
        aim_.reset();
    }
}

} // namespace autoplay
