// The bot's aim: every candidate shot is flown through the level manager's own collision
// test and side choice, with the chains moved on by their present speed for each frame of
// the flight, then scored by the run it would make.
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
constexpr float kFlightStep = 35;
constexpr int kMaxFlightFrames = 80;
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

bool inPlay(const engine::Vec2& p) {
    return p.x >= Ball::kPlayLeft && p.x <= Ball::kPlayRight && p.y >= Ball::kPlayBottom &&
           p.y <= Ball::kPlayTop;
}

bool joinsRun(const Ball* ball, int colour) {
    return ball->ballType == colour && ball->functionType != BallTypeMatchAll &&
           ball->functionType != BallTypeDye;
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
        if (std::abs(beyond->ball->curveIndex - node->ball->curveIndex) > kRunGap)
            break;
        node = beyond;
    }
    return count;
}

LevelManager* manager() {
    return LevelManager::sharedLevelManager();
}

} // namespace

AutoplayBot::AutoplayBot(engine::HeadlessBackend& backend, int minShotFrames)
    : backend_(backend), minShotFrames_(minShotFrames), probe_(Ball::create()), powerUps_(backend) {}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::trackVelocities() {
    std::unordered_map<const Ball*, int> index;
    std::unordered_map<const Ball*, int> speed;
    index.reserve(lastIndex_.size() + 16);
    speed.reserve(lastIndex_.size() + 16);
    for (auto& chain : manager()->chains) {
        if (chain->head == nullptr)
            continue;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            const Ball* ball = node->ball;
            index[ball] = ball->curveIndex;
            auto before = lastIndex_.find(ball);
            speed[ball] = before != lastIndex_.end() ? ball->curveIndex - before->second : 0;
        }
    }
    lastIndex_.swap(index);
    speed_.swap(speed);
}

void AutoplayBot::aimFrom(const engine::Vec2& touch, engine::Vec2& spot, engine::Vec2& direction) const {
    const Shooter* shooter = Shooter::current();
    spot = shooter->getPosition();
    if (shooter->slideX)
        spot = {std::clamp(touch.x, shooter->secondPosition.x, shooter->secondPosition.y),
                shooter->homePosition.y};
    direction = Shooter::firingDirection(Shooter::rotationToward(spot, touch));
}

AutoplayBot::Outcome AutoplayBot::simulate(const engine::Vec2& muzzle, const engine::Vec2& direction) {
    LevelManager* lm = manager();
    struct Moving {
        Ball* ball;
        int base;
        int speed;
        int last;
    };
    std::vector<Moving> moving;
    for (auto& chain : lm->chains) {
        if (chain->head == nullptr || chain->curvePoints == nullptr)
            continue;
        const int last = static_cast<int>(chain->curvePoints->size()) - 1;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            auto v = speed_.find(node->ball);
            if (v != speed_.end() && v->second != 0)
                moving.push_back({node->ball, node->ball->curveIndex, v->second, last});
        }
    }

    Outcome outcome;
    probe_->flyAngle = std::atan2(direction.y, direction.x) * 180 / kPi;
    engine::Vec2 position = muzzle;
    for (int frame = 1; frame <= kMaxFlightFrames && inPlay(position); ++frame) {
        position += direction * kFlightStep;
        for (const Moving& m : moving)
            m.ball->curveIndex = std::clamp(m.base + m.speed * frame, 0, m.last);
        probe_->setPosition(position);
        if (Ball* struck = lm->checkCollision(probe_)) {
            outcome.struck = struck;
            outcome.side = lm->insertSide(lm->settledPosition(probe_, struck), struck);
            outcome.frames = frame;
            break;
        }
    }
    for (const Moving& m : moving)
        m.ball->curveIndex = m.base;
    return outcome;
}

double AutoplayBot::evaluate(const Outcome& outcome, int colour) const {
    constexpr double kMiss = -50;
    if (outcome.struck == nullptr)
        return kMiss;
    const Ball* struck = outcome.struck;
    const DLinkList* chain = struck->chain;
    MyNode* node = chain->GetNode(struck);
    if (node == nullptr || chain->curvePoints->empty())
        return kMiss;
    const double length = static_cast<double>(chain->curvePoints->size());
    const double place = struck->curveIndex / length;
    const double danger = std::max(0.0, chain->leadingBall()->curveIndex / length - 0.7);

    MyNode* behind = outcome.side == 1 ? node : node->prev;
    MyNode* ahead = outcome.side == 1 ? node->next : node;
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
            outerBehind->ball->ballType == outerAhead->ball->ballType) {
            MyNode* ignored = nullptr;
            const int seam = countRun(chain, outerBehind, outerBehind->ball->ballType, false, ignored) +
                             countRun(chain, outerAhead, outerAhead->ball->ballType, true, ignored);
            score += seam >= 3 ? 500 : 150;
        }
        return score;
    }
    if (run == 2)
        return 300 + 100 * place - 400 * danger;
    // A lone ball lengthens the chain; worse near the cave and worse when it splits a pair.
    double score = -100 - 200 * place - 1000 * danger;
    if (behind != nullptr && behind != chain->head && ahead != nullptr &&
        behind->ball->ballType == ahead->ball->ballType &&
        ahead->ball->curveIndex - behind->ball->curveIndex <= 2 * LevelManager::kBallSpacing + 1) {
        score -= 300;
    }
    return score;
}

void AutoplayBot::findButtons() {
    buttons_.clear();
    std::vector<const engine::Node*> open{static_cast<const engine::Node*>(manager()->gameLayer)};
    while (!open.empty()) {
        const engine::Node* node = open.back();
        open.pop_back();
        for (const engine::Node* child : node->getChildren()) {
            if (!child->isVisible())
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

AutoplayBot::Choice AutoplayBot::bestFor(int colour) {
    LevelManager* lm = manager();
    const engine::Vec2 shooterAt = Shooter::current()->getPosition();
    Choice best;
    auto consider = [&](const engine::Vec2& wanted) {
        if (Shooter::isInSwapSquare(wanted, shooterAt))
            return;
        engine::Vec2 spot, direction;
        aimFrom(wanted, spot, direction);
        const std::optional<engine::Vec2> touch = freeTouch(spot, direction, wanted);
        if (!touch)
            return;
        const double score =
            evaluate(simulate(spot + direction * Shooter::kMuzzleDistance, direction), colour);
        if (score > best.score)
            best = {*touch, score};
    };

    for (auto& chain : lm->chains) {
        if (chain->head == nullptr || chain->curvePoints == nullptr || chain->curvePoints->empty())
            continue;
        const CurvePointArray& track = *chain->curvePoints;
        const int last = static_cast<int>(track.size()) - 1;
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            const Ball* ball = node->ball;
            if (ball->ballType != colour || lm->isUnderCrossSection(ball))
                continue;
            if (!kScreen.containsPoint(curvePointAt(track, ball->curveIndex).position))
                continue;
            auto v = speed_.find(ball);
            const int speed = v != speed_.end() ? v->second : 0;
            for (int offset : kAimOffsets) {
                // Lead the target by its speed over the flight time.
                const engine::Vec2 now = curvePointAt(track, ball->curveIndex + offset).position;
                const int frames = static_cast<int>(now.distance(shooterAt) / kFlightStep) + 1;
                const int ahead = std::clamp(ball->curveIndex + offset + speed * frames, 0, last);
                consider(curvePointAt(track, ahead).position);
            }
        }
    }
    // On a slide level a touch also moves the shooter under (or over) it, so every x of
    // the range is a shot of its own.
    const Shooter* shooter = Shooter::current();
    if (shooter->slideX) {
        const float across = shooter->homePosition.y < kScreen.getMidY() ? kScreen.getMaxY() - 20 : 20;
        for (float x = shooter->secondPosition.x; x <= shooter->secondPosition.y; x += kSlideStep)
            consider({x, across});
    }
    for (int i = 0; i < kMissDirections; ++i) {
        const float angle = 2 * kPi * i / kMissDirections;
        consider(shooterAt + engine::Vec2(std::cos(angle), std::sin(angle)) * kMissTouchDistance);
    }
    return best;
}

void AutoplayBot::think() {
    LevelManager* lm = manager();
    if (lm->gameLayer == nullptr || Shooter::current() == nullptr)
        return;
    trackVelocities();
    ++framesSinceShot_;
    if (powerUps_.collectGiftBox())
        return;
    Shooter* shooter = Shooter::current();
    if (lm->levelState != 1 || !shooter->canShoot || framesSinceShot_ < minShotFrames_)
        return;
    if (!shooter->currentBall || !shooter->nextBall)
        return;
    if (powerUps_.loadFromPanel())
        return;
    findButtons();
    if (const std::optional<engine::Vec2> wanted = powerUps_.aimFunctionBall()) {
        engine::Vec2 spot, direction;
        aimFrom(*wanted, spot, direction);
        backend_.tap(freeTouch(spot, direction, *wanted).value_or(*wanted));
        ++shots_;
        framesSinceShot_ = 0;
        return;
    }

    Choice choice = bestFor(shooter->currentBall->ballType);
    if (shooter->nextBall->ballType != shooter->currentBall->ballType) {
        const Choice other = bestFor(shooter->nextBall->ballType);
        if (other.score > choice.score + kSwapMargin) {
            backend_.tap(shooter->getPosition()); // a tap on the shooter swaps
            choice = other;
        }
    }
    backend_.tap(choice.touch);
    ++shots_;
    framesSinceShot_ = 0;
}

} // namespace autoplay
