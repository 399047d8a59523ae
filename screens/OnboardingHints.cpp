/*
 * Each frame, update() compares the shooter, the chains and the score with what it saw before,
 * sets a bit in done_ for each step the player has performed, and shows the next open step in one
 * reused bubble. A touch on the bubble takes the same route through dismissAt(), which marks the
 * shown step done without its being performed. Both paths end by writing chainsHeld on the level
 * manager, so the hold follows the step on screen. done_ is read from the settings at creation and
 * written back in onExit(), which also releases the chains.
 */
#include "screens/OnboardingHints.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/LevelManager.h"
#include "engine/Actions.h"
#include "framework/OxaUserDefaultManager.h"
#include "screens/HintBubble.h"
#include "shooter/Shooter.h"

namespace {

// Turning the shooter this far counts as aiming.
constexpr float kAimDegrees = 4;
// The bubble's centre above the bottom of the visible area.
constexpr float kBubbleHeight = 70;

oxakit::OxaUserDefaultManager* settings() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
}

bool isInAChain(const LevelManager* manager, Ball* ball) {
    for (const auto& chain : manager->chains) {
        if (chain->indexOfObject(ball) != -1)
            return true;
    }
    return false;
}

// Aim is bit 0, so Fire gives 1 << 1 = 2 and PowerUp 1 << 4 = 16. The bits are stored in the
// settings: reordering Step would give saved values another meaning.
int bitOf(OnboardingHints::Step step) {
    return 1 << static_cast<int>(step);
}

// The order in which nextStep() offers the hints. Done is left out because it stands for no hint,
// not for something to perform.
constexpr OnboardingHints::Step kSteps[] = {OnboardingHints::Step::Aim, OnboardingHints::Step::Fire,
                                            OnboardingHints::Step::Match, OnboardingHints::Step::Swap,
                                            OnboardingHints::Step::PowerUp};

// The walk starts behind the head node, whose own ball is not looked at. The chains are searched
// in order, and nullptr means no function ball has rolled in yet.
Ball* firstFunctionBall(const LevelManager* manager) {
    for (const auto& chain : manager->chains) {
        for (MyNode* node = chain->head->next; node != nullptr; node = node->next) {
            if (Ball::isFunctionBall(node->ball))
                return node->ball;
        }
    }
    return nullptr;
}

} // namespace

bool OnboardingHints::isWanted(int level) {
    return level == 1 && !settings()->getBoolForKey(kShownKey);
}

OnboardingHints* OnboardingHints::create(ScoreReader levelScore, const engine::Rect& visibleArea) {
    auto* hints = new OnboardingHints();
    return engine::autoreleased(hints, hints->initWithLevel(std::move(levelScore), visibleArea));
}

// An empty levelScore is refused here because watchPlayer() calls it each frame without a check,
// and calling an empty std::function throws.
bool OnboardingHints::initWithLevel(ScoreReader levelScore, const engine::Rect& visibleArea) {
    if (!Node::init() || !levelScore)
        return false;
    levelScore_ = std::move(levelScore);
    visibleArea_ = visibleArea;
    done_ = settings()->getIntegerForKey(kDoneKey, 0);
    setTag(kHintTag);
    scheduleUpdate();
    return true;
}

// The bubble object outlives the last hint, fading out and then hidden, so the step decides here
// and not the pointer alone.
const HintBubble* OnboardingHints::bubble() const {
    return shown_ == Step::Done ? nullptr : bubble_;
}

std::string OnboardingHints::hintText(Step step, engine::InputKind input) {
    using engine::InputKind;
    const bool pointer = input == InputKind::Mouse || input == InputKind::Touch;
    const char* press = input == InputKind::Touch ? "Tap" : "Click";
    switch (step) {
    case Step::Aim:
        if (pointer)
            return std::string(press) + " near the chain: the shooter turns and fires";
        return input == InputKind::Keyboard ? "Left and Right arrows turn the shooter"
                                            : "The left stick turns the shooter";
    case Step::Fire:
        if (pointer)
            return std::string(press) + " to fire the ball at the muzzle";
        return input == InputKind::Keyboard ? "Space fires the ball" : "Press A to fire the ball";
    case Step::Match:
        return "Fire into two of the same colour: three or more burst";
    case Step::Swap:
        if (pointer)
            return std::string(press) + " the shooter to swap in the next ball";
        return input == InputKind::Keyboard ? "Tab swaps in the next ball"
                                            : "Press X to swap in the next ball";
    case Step::PowerUp:
        return "A power-up ball! Hit it or burst it to set it off";
    case Step::Done:
        break;
    }
    return "";
}

void OnboardingHints::update(float dt) {
    LevelManager* manager = LevelManager::existingLevelManager();
    Shooter* shooter = Shooter::current();
    if (manager == nullptr || shooter == nullptr)
        return;
    if (!started_) {
        // The hints begin with the roll-in, when a shot can first be fired.
        if (!shooter->canShoot())
            return;
        started_ = true;
        // The turn is measured from this rotation, taken once when the hints begin.
        startRotation_ = shooter->getRotation();
    }
    watchPlayer();
    // The time counts from the frame in which watchPlayer() first found the ball. The hint ends
    // when that ball leaves its chain, by whatever means, or when the time is up.
    if (powerUp_ && !isDone(Step::PowerUp)) {
        powerUpSeconds_ += dt;
        if (!isInAChain(manager, powerUp_.get()) || powerUpSeconds_ >= kPowerUpSeconds)
            markDone(Step::PowerUp);
    }
    const Step next = nextStep();
    // A change of input shows the same step again with new words. Done has no words, so there a
    // change of input is ignored.
    if (next != shown_ || (next != Step::Done && engine::lastInputKind() != shownInput_))
        show(next);
    holdChains(holdsChains(shown_));
}

bool OnboardingHints::holdsChains(Step step) {
    // Not the swap: chains that stood until a swap would feed no more balls, and a player
    // who never swaps could never end the level.
    return step == Step::Aim || step == Step::Fire;
}

void OnboardingHints::holdChains(bool hold) {
    if (LevelManager* manager = LevelManager::existingLevelManager())
        manager->chainsHeld = hold;
}

void OnboardingHints::markDone(Step step) {
    done_ |= bitOf(step);
}

bool OnboardingHints::isDone(Step step) const {
    return (done_ & bitOf(step)) != 0;
}

// The bubble's box is in this node's coordinates, hence the conversion. Once the step is Done a
// touch passes through, even while the bubble is still fading.
bool OnboardingHints::dismissAt(const engine::Vec2& worldPoint) {
    if (shown_ == Step::Done || bubble_ == nullptr ||
        !bubble_->boundingBox().containsPoint(convertToNodeSpace(worldPoint)))
        return false;
    markDone(shown_);
    show(nextStep());
    holdChains(holdsChains(shown_));
    return true;
}

void OnboardingHints::watchPlayer() {
    LevelManager* manager = LevelManager::existingLevelManager();
    Shooter* shooter = Shooter::current();
    if (std::abs(shooter->getRotation() - startRotation_) >= kAimDegrees)
        markDone(Step::Aim);
    // A ball in flight proves both steps, so a player who fires without turning first is not asked
    // to aim afterwards.
    if (!manager->flyingBalls.empty()) {
        markDone(Step::Aim);
        markDone(Step::Fire);
    }
    if (levelScore_() > 0)
        markDone(Step::Match);
    // A swap shows as two balls trading places between frames: (red, blue) becomes (blue, red). A
    // ball that merely moves up from next to current meets just the first half of the test.
    // lastCurrent_ is empty on the first frame, when there is nothing to compare.
    if (lastCurrent_ && shooter->currentBall() == lastNext_ && shooter->nextBall() == lastCurrent_)
        markDone(Step::Swap);
    lastCurrent_ = shooter->currentBall();
    lastNext_ = shooter->nextBall();
    // Taken once and never cleared, so later function balls bring no hint of their own.
    if (!powerUp_) {
        if (Ball* ball = firstFunctionBall(manager))
            powerUp_ = ball;
    }
}

// A power-up in sight jumps the queue, since its ball may soon be gone. Until one is seen the loop
// passes over that step, so Done can be returned with PowerUp still open, and a hint can follow
// later.
OnboardingHints::Step OnboardingHints::nextStep() const {
    if (powerUp_ && !isDone(Step::PowerUp))
        return Step::PowerUp;
    for (Step step : kSteps) {
        if (step != Step::PowerUp && !isDone(step))
            return step;
    }
    return Step::Done;
}

void OnboardingHints::show(Step step) {
    const bool newStep = step != shown_;
    shown_ = step;
    shownInput_ = engine::lastInputKind();
    if (step == Step::Done) {
        if (bubble_ != nullptr)
            bubble_->runAction(
                engine::Sequence::create(engine::FadeOut::create(0.2f), engine::Hide::create()));
        return;
    }
    if (bubble_ == nullptr) {
        bubble_ = HintBubble::create(hintText(step, shownInput_));
        if (bubble_ == nullptr)
            return;
        addChild(bubble_);
    } else {
        bubble_->setText(hintText(step, shownInput_));
    }
    bubble_->setVisible(true);
    bubble_->setPosition(visibleArea_.origin + engine::Vec2(visibleArea_.size.width / 2, kBubbleHeight));
    // New words for the same step do not replay the entrance.
    if (newStep)
        bubble_->appear();
}

void OnboardingHints::onExit() {
    if (started_) {
        settings()->setIntegerForKey(kDoneKey, done_);
        // All five bits give 31. A play that ends before any power-up was seen may store 15, and
        // then the next play of level 1 has just that hint left.
        const bool allDone =
            std::all_of(std::begin(kSteps), std::end(kSteps), [this](Step s) { return isDone(s); });
        if (allDone)
            settings()->setBoolForKey(kShownKey, true);
    }
    // The flag lives on the level manager, not on this node: left set, it would outlast the hint
    // that was to release it.
    holdChains(false);
    Node::onExit();
}
