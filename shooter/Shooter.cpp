// The launcher: queue placement, the touch, firing with its trail and rate limit, loading,
// swapping, the last-phase colour rule, the aim line, arrow shots, lightning bolts and the
// move between the two shooter spots.
#include "shooter/Shooter.h"

#include <algorithm>
#include <cmath>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "framework/OxaAudioManager.h"

namespace {

// Runs the launcher with a queue of three balls: the current one at the muzzle, the next one
// behind the shooter and a reserve parked far off the stage. A touch enters at handleTouch, which
// either swaps the two front balls or aims and fires. A shot moves the queue up one slot and hands
// the fired ball to the level manager's flyingBalls. While the next ball loads, the per-frame
// update is off, because it would overwrite the positions the loading moves set;
// shootFinishedCallback turns it on again and enableShooterCallback gives back the right to fire.
// The colour rule and the level state are read from the level manager, which the shooter shares
// with the chain.
constexpr float kPi = 3.1415926f;
constexpr engine::Vec2 kBarrelJerk{0, -20};
constexpr float kJerkSeconds = 0.1f;
constexpr int kJerkTag = 1;
constexpr int kSwapMoveTag = 2;
constexpr engine::Vec2 kReservePark{-500, -500};
constexpr engine::Vec2 kNewBallPark{-100, -100};
constexpr float kTrailFade = 0.1f;
constexpr float kTrailMinSegment = 10;
constexpr float kTrailWidth = 50;
constexpr float kAimLineScaleY = 4;
constexpr float kLightningFrameDelay = 0.015f;
constexpr float kLightningLoopSeconds = 0.06f;
constexpr float kLightningScaleX = 2;
constexpr float kSpotMoveSeconds = 0.5f;
constexpr float kSpotMovePeriod = 0.3f;

void playSound(const char* file) {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound(file);
}

} // namespace

Shooter* Shooter::create(engine::Node* stage, LevelManager* level) {
    auto* shooter = new Shooter(stage, level);
    return engine::autoreleased(shooter, shooter->init());
}

// Gives null when no level manager exists or its shooter is not a Shooter, and does not create a
// manager just to ask.
Shooter* Shooter::current() {
    LevelManager* manager = LevelManager::existingLevelManager();
    return manager != nullptr ? dynamic_cast<Shooter*>(manager->shooter) : nullptr;
}

bool Shooter::init() {
    if (!Sprite::init())
        return false;
    barrelSprite_ = engine::Sprite::createWithSpriteFrameName("shooter1.png");
    barrelSprite_->setScale(kBarrelScale);
    addChild(barrelSprite_, kBarrelZ);
    setAnchorPoint({0.5f, 0.5f});

    reserveBall_ = Ball::create();
    nextBall_ = Ball::create();
    currentBall_ = Ball::create();
    reserveBall_->setScale(kReserveScale);
    nextBall_->setScale(kNextScale);
    // The balls become children of the stage, not of the shooter, so they do not turn with it and
    // their positions are in the stage's coordinates. The three slots hold references of their
    // own.
    for (Ball* ball : {reserveBall_.get(), nextBall_.get(), currentBall_.get()}) {
        ball->setPosition(LevelManager::kParkPosition);
        if (layer() != nullptr)
            layer()->addChild(ball, kQueueZ);
    }
    scheduleUpdate();
    return true;
}

engine::Node* Shooter::layer() const {
    return stage_;
}

// The queued balls are the stage's children, so removing the shooter alone would leave them
// standing there.
void Shooter::removeFromStage() {
    for (Ball* ball : queuedBalls()) {
        if (ball != nullptr)
            ball->removeFromParent();
    }
    removeFromParent();
}

// ---- placing for a level ---------------------------------------------------------------------

void Shooter::placeForLevel(engine::Vec2 home, const ShooterSecondPlace& place) {
    setPosition(home);
    homePosition_ = home;

    auto* item =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("shooterbase.png"),
                                       engine::Sprite::createWithSpriteFrameName("shooterbase.png"),
                                       engine::MenuItem::bind(this, &Shooter::onShooterPositionChangeMenu));
    engine::Menu* menu = engine::Menu::create({item});
    menu->setZOrder(kBaseMenuZ);
    // A replay builds the button again; the old one must not stay behind to take taps.
    if (stage_ != nullptr)
        stage_->removeChildByTag(kBaseMenuTag);

    slideX_ = place.kind == ShooterMove::Slide;
    slideY_ = false;
    // One value with two meanings: for a slide its x and y are the lowest and highest x the
    // shooter may take, for a second spot it is a point on the stage.
    secondPosition_ = place.value;
    if (place.kind == ShooterMove::SecondSpot && stage_ != nullptr) {
        menu->setPosition(place.value);
        stage_->addChild(menu, kBaseMenuZ, kBaseMenuTag);
    }
}

void Shooter::onShooterPositionChangeMenu(engine::Ref*) {
    playSound("sound/click.mp3");
    changeShooterPosition();
    // The move has only been started, so isAtHome still tells where the shooter comes from. The
    // button goes to the spot being left, ready to call the shooter back.
    if (engine::Node* button = stage_ != nullptr ? stage_->getChildByTag(kBaseMenuTag) : nullptr)
        button->setPosition(isAtHome() ? homePosition_ : secondPosition_);
}

// ---- geometry ------------------------------------------------------------------------------

bool Shooter::isInSwapSquare(const engine::Vec2& touch, const engine::Vec2& shooterPosition) {
    const engine::Rect square(shooterPosition.x - kSwapHalfSide, shooterPosition.y - kSwapHalfSide,
                              2 * kSwapHalfSide, 2 * kSwapHalfSide);
    return square.containsPoint(touch);
}

float Shooter::rotationToward(const engine::Vec2& from, const engine::Vec2& to) {
    // Minus turns atan2's counterclockwise angle into a clockwise rotation, and the 90 makes
    // rotation 0 point straight down. A target straight below gives -(-90) - 90 = 0, one to the
    // right -0 - 90 = -90, one straight above -90 - 90 = -180.
    return -(std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi) - 90;
}

engine::Vec2 Shooter::firingDirection(float rotation) {
    return Ball::heading(firingAngle(rotation));
}

bool Shooter::isAtHome() const {
    // A distance with a tolerance, since a position reached by a move need not equal the home
    // position to the last bit.
    return getPosition().distance(homePosition_) <= kHomeTolerance;
}

// ---- per frame -----------------------------------------------------------------------------

void Shooter::update(float dt) {
    const float rotation = getRotation();
    const engine::Vec2 position = getPosition();
    const engine::Vec2 direction = firingDirection(rotation);
    // The queue is placed anew from the shooter's position and rotation in each update, so it
    // follows every slide, turn and change of spot without further calls.
    if (reserveBall_)
        reserveBall_->setPosition(kReservePark);
    if (nextBall_)
        nextBall_->setPosition(position - direction * kPreviewDistance);
    if (currentBall_)
        currentBall_->setPosition(position + direction * kMuzzleDistance);
    for (Ball* ball : {reserveBall_.get(), nextBall_.get(), currentBall_.get()}) {
        if (ball == nullptr)
            continue;
        ball->setRotation(rotation + 90);
        ball->nextFrame(1);
    }

    // The update is off from a shot until the next ball has loaded, so the aim time stands still
    // then too, not only while the countdowns are held.
    if (!countdownsHeld_)
        aimTime_ -= dt;
    engine::Node* parent = layer();
    // The line is looked up by its tag each time, so no pointer is left behind when it is removed.
    auto* line =
        parent != nullptr ? dynamic_cast<engine::Sprite*>(parent->getChildByTag(kAimLineTag)) : nullptr;
    if (aimTime_ > 0 && line != nullptr) {
        line->setRotation(rotation);
        setAimColor(line);
    }
    if (aimTime_ <= 0) {
        // Back to exactly 0: a rest below zero would be taken off the next time granted by
        // enableAim.
        aimTime_ = 0;
        if (line != nullptr)
            line->removeFromParent();
    }
}

// ---- touch, firing, loading, swapping --------------------------------------------------------

bool Shooter::handleTouch(const engine::Vec2& location) {
    engine::Vec2 position = getPosition();
    // Tested before the slide, so a tap on the shooter swaps and neither moves nor fires. The
    // result is false for a swap and true for a touch used to aim, even if fire then refuses
    // because the shooter is locked.
    if (isInSwapSquare(location, position)) {
        swapBall();
        return false;
    }
    if (slideX_ || slideY_) {
        // Starting from home keeps the other axis at its home value. With a range of 100 to 600, a
        // touch at x = 700 puts the shooter at 600.
        position = homePosition_;
        if (slideX_)
            position.x = std::clamp(location.x, secondPosition_.x, secondPosition_.y);
        if (slideY_)
            position.y = std::clamp(location.y, secondPosition_.x, secondPosition_.y);
        setPosition(position);
    }
    // Must follow the slide: the angle is measured from the shooter's new position.
    aimAt(location);
    fire();
    return true;
}

void Shooter::aimAt(const engine::Vec2& location) {
    setRotation(rotationToward(getPosition(), location));
}

void Shooter::fire() {
    // Puts the balls at the new muzzle and preview spots before shoot reads their positions. A
    // step of 0 seconds takes nothing off the aim time.
    update(0);
    shoot();
}

void Shooter::setBarrelFrame(const char* frameName) {
    // An unknown frame name leaves the barrel's present picture in place.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName))
        barrelSprite_->setDisplayFrame(frame);
}

void Shooter::jerkBarrel() {
    setBarrelFrame("shooter2.png");
    // A jerk still running would leave the barrel off its rest place when the new one ends.
    barrelSprite_->stopActionByTag(kJerkTag);
    barrelSprite_->setPosition({0, 0});
    auto* jerk = engine::MoveBy::create(kJerkSeconds, kBarrelJerk);
    engine::Action* action = barrelSprite_->runAction(engine::Sequence::create(jerk, jerk->reverse()));
    action->setTag(kJerkTag);
}

void Shooter::loadIntoSlot(Ball* ball, float scale) const {
    ball->setScale(scale);
    if (layer() != nullptr)
        layer()->addChild(ball, kQueueZ);
}

void Shooter::shoot() {
    // Locked from one shot until enableShooterCallback, so touches within the fire interval fire
    // nothing.
    if (!canShoot_)
        return;
    canShoot_ = false;
    unscheduleUpdate();
    playSound("sound/shoot.mp3");

    Ball* fresh = getAllowedColorBall();
    fresh->setPosition(kNewBallPark);
    loadIntoSlot(fresh, kReserveScale);

    // Holds the ball while its slot is given to the next one; flyingBalls takes it further down.
    engine::RefPtr<Ball> fired = currentBall_;
    // A swap still under way would carry the fired ball back to the muzzle it had before
    // this touch (far away after a slide) and fight the loading move of the next ball.
    fired->stopActionByTag(kSwapMoveTag);
    nextBall_->stopActionByTag(kSwapMoveTag);
    // Read before the slots move up: this is where the former reserve ball has to arrive.
    const engine::Vec2 previewSpot = nextBall_->getPosition();
    currentBall_ = nextBall_;
    nextBall_ = reserveBall_;
    reserveBall_ = fresh;

    jerkBarrel();
    // This is the former reserve ball. It fades out first, so its long way in from the parking
    // place is not seen, and fades in at the preview spot.
    nextBall_->runAction(engine::Sequence::create(engine::FadeOut::create(0.01f),
                                                  engine::MoveTo::create(kFireInterval, previewSpot),
                                                  engine::FadeIn::create(0.01f)));
    // These two flags mark a ball that is still loading; reloadDisallowedBalls relies on them to
    // end the loading early.
    currentBall_->setMovingToMuzzle(true);
    currentBall_->setAtMuzzle(false);
    // The goal is the fired ball's position as it is now, at the muzzle, so it must be read before
    // that ball starts to fly. The ball is handed to the callback because a swap may have put
    // another one in the current slot by then.
    currentBall_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFireInterval, fired->getPosition()),
        engine::CallFuncO::create([this](engine::Ref* ball) { shootFinishedCallback(ball); }, currentBall_)));

    // A ball swapped in and fired before the swap's sizes are set still flies full size.
    fired->setScale(kCurrentScale);
    LevelManager* manager = level_.get();
    manager->flyingBalls.push_back(fired);
    // The heading is fixed at the moment of the shot; turning the shooter afterwards does not bend
    // the flight.
    fired->setFlyAngle(firingAngle(getRotation()));
    fired->scheduleUpdate();
    fired->setZOrder(kFlyingZ);

    // A function ball takes its trail colour from its function type, other balls from their ball
    // type.
    const int tintType = Ball::isFunctionBall(fired.get()) ? fired->functionType() : fired->ballType();
    auto* trail = engine::MotionStreak::create(kTrailFade, kTrailMinSegment, kTrailWidth,
                                               Ball::getColor(tintType), "Light.png");
    trail->setPosition(fired->getPosition());
    if (layer() != nullptr)
        layer()->addChild(trail, kTrailZ);
    // The ball carries its trail with it, so the trail can be reached from the ball while it
    // flies.
    fired->setUserObject(trail);

    // Runs on the shooter and not on the loading ball, so the lock still ends on time when
    // reloadDisallowedBalls stops that ball's actions.
    runAction(engine::Sequence::create(engine::DelayTime::create(kFireInterval),
                                       engine::CallFunc::create([this] { enableShooterCallback(); })));
}

void Shooter::shootFinishedCallback(engine::Ref* ball) {
    // The sizes change only on arrival, so the balls travel at the size of the slot they left.
    nextBall_->setScale(kNextScale);
    currentBall_->setScale(kCurrentScale);
    // One arrow is used up per loaded ball: with 3 granted, the next three balls to load become
    // arrows. The stock ball is given back first, while the ball still has the type that is about
    // to be overwritten.
    if (arrowTimes_ > 0) {
        arrowTimes_ -= 1;
        level_->giveBackStockBall(currentBall_);
        currentBall_->setBallType(BallTypeNone);
        currentBall_->setCanRevert(false);
        currentBall_->resetBallType(BallTypeArrow);
    }
    // The loading moves are over, so the update may place the queue again.
    scheduleUpdate();
    if (auto* arrived = dynamic_cast<Ball*>(ball)) {
        arrived->setAtMuzzle(true);
        arrived->setMovingToMuzzle(false);
    }
    setBarrelFrame("shooter1.png");
}

void Shooter::enableShooterCallback() {
    // A level paused or ended within the fire interval keeps the shooter locked.
    const LevelManager* manager = level_.get();
    canShoot_ = manager->levelState != LevelState::Paused && manager->isInPlay();
}

void Shooter::swapBall() {
    playSound("sound/swapball.mp3");
    jerkBarrel();
    // 2 * 0.1 = 0.2 seconds, the barrel's way out and back; the sizes and the barrel's picture
    // change when it is at rest.
    runAction(engine::Sequence::create(engine::DelayTime::create(2 * kJerkSeconds),
                                       engine::CallFunc::create([this] { swapBallFinishedCallback(); })));
    currentBall_->runAction(engine::MoveTo::create(kJerkSeconds, nextBall_->getPosition()))
        ->setTag(kSwapMoveTag);
    nextBall_->runAction(engine::MoveTo::create(kJerkSeconds, currentBall_->getPosition()))
        ->setTag(kSwapMoveTag);
    // The slots change at once and not when the moves end, so a shot during the swap fires the
    // ball just swapped in. It must stay below the two moves, which read the positions by the old
    // slots.
    std::swap(currentBall_, nextBall_);
}

void Shooter::swapBallFinishedCallback() {
    nextBall_->setScale(kNextScale);
    currentBall_->setScale(kCurrentScale);
    setBarrelFrame("shooter1.png");
}

// ---- the colour rule -------------------------------------------------------------------------

Ball* Shooter::getAllowedColorBall() const {
    // With the rule off the ball keeps the type it was created with; with the rule on it gets a
    // colour drawn from those the rule knows.
    Ball* ball = Ball::create();
    const ColorRule& rule = level_->colorRule;
    if (rule.on)
        ball->resetBallType(rule.drawColor());
    return ball;
}

bool Shooter::isBallTypeAllowed(const Ball* ball) const {
    return level_->colorRule.allows(ball);
}

void Shooter::reloadDisallowedBalls() {
    LevelManager* manager = level_.get();
    // Pointers to the slots, so the loop can replace the members themselves, each with the size
    // that belongs to its place.
    const struct {
        engine::RefPtr<Ball>* slot;
        float scale;
    } slots[] = {{&reserveBall_, kReserveScale}, {&nextBall_, kNextScale}, {&currentBall_, kCurrentScale}};
    for (const auto& [slot, scale] : slots) {
        // Keeps the old ball alive until its place has been copied and it has been handed to the
        // manager.
        engine::RefPtr<Ball> old = *slot;
        if (isBallTypeAllowed(old))
            continue;
        if (slot == &currentBall_ && old && old->movingToMuzzle() && !old->atMuzzle()) {
            // Its loading move must not finish later on a ball that has left the queue.
            old->stopAllActions();
            // Stopping the actions also dropped this callback, without which the per-frame update
            // would stay off and the barrel would keep its firing picture.
            shootFinishedCallback(old);
        }
        Ball* replacement = getAllowedColorBall();
        if (old) {
            // The new ball takes over the old one's place and angle, so the exchange does not make
            // the queue jump.
            replacement->setPosition(old->getPosition());
            replacement->setRotation(old->getRotation());
            manager->addToCachedBallArray(old);
        }
        loadIntoSlot(replacement, scale);
        *slot = replacement;
    }
}

// ---- aim line, arrows, lightning -------------------------------------------------------------

void Shooter::enableAim(float seconds) {
    // Time adds up: 4 seconds left and 10 granted make 14. A line already on the stage is kept, so
    // there is never a second one under the tag.
    aimTime_ += seconds;
    engine::Node* parent = layer();
    if (parent == nullptr || parent->getChildByTag(kAimLineTag) != nullptr)
        return;
    auto* line = engine::Sprite::createWithSpriteFrameName("aimline.png");
    // Fixed at its top middle, the line hangs down from the shooter at rotation 0, the direction
    // rotationToward counts from.
    line->setAnchorPoint({0.5f, 1.0f});
    line->setScaleY(kAimLineScaleY);
    line->setPosition(level_->shooterPosition());
    parent->addChild(line, kAimLineZ, kAimLineTag);
}

void Shooter::setAimColor(engine::Sprite* line) {
    // A function ball has no ball colour to show, so the line keeps the colour it had.
    if (line == nullptr || !currentBall_ || Ball::isFunctionBall(currentBall_.get()))
        return;
    line->setColor(Ball::getColor(currentBall_->ballType()));
}

void Shooter::addArrowTimes(int n) {
    arrowTimes_ += n;
}

void Shooter::forgetPowerUps() {
    arrowTimes_ = 0;
    // The line itself goes with the next update, which finds no time left.
    aimTime_ = 0;
}

void Shooter::createLightning(const engine::Color3B& colour, float duration, float rotation) {
    auto* animation = engine::Animation::create();
    for (int i = 1; i <= 6; ++i)
        animation->addSpriteFrameWithName("light" + std::to_string(i) + ".png");
    animation->setDelayPerUnit(kLightningFrameDelay);
    // Only whole loops count: a duration of 0.5 gives 0.5 / 0.06 = 8.3, so 8 loops, and one below
    // 0.06 gives 0.
    animation->setLoops(static_cast<unsigned>(std::floor(duration / kLightningLoopSeconds)));

    auto* bolt = engine::Sprite::createWithSpriteFrameName("light1.png");
    // Fixed at its left end, the bolt starts at the shooter, and both its rotation and its stretch
    // work outward from there.
    bolt->setAnchorPoint({0, 0.5f});
    bolt->setPosition(getPosition());
    bolt->setColor(colour);
    bolt->setRotation(rotation);
    bolt->setScaleX(kLightningScaleX);
    // Added beside the shooter and not to it, so a later turn of the shooter does not swing the
    // bolt.
    if (getParent() != nullptr)
        getParent()->addChild(bolt, kLightningZ);
    bolt->runAction(
        engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
    playSound("sound/lightning.mp3");
}

// ---- the two spots ---------------------------------------------------------------------------

void Shooter::changeShooterPosition() {
    // Anywhere beyond the home tolerance counts as away, also in the middle of a move, and then
    // the target is home. The elastic ease swings past the target before it settles.
    const engine::Vec2 target = isAtHome() ? secondPosition_ : homePosition_;
    runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(kSpotMoveSeconds, target), kSpotMovePeriod));
}

// ---- state dump ------------------------------------------------------------------------------

namespace {

// A queue ball, or with `flight` a flying one and its heading.
void writeBall(oxakit::JsonWriter& w, const Ball* ball, bool flight = false) {
    if (ball == nullptr) {
        // The caller has already written a key or opened an array, so an empty slot still needs a
        // value.
        w.null();
        return;
    }
    w.beginObject();
    w.field("ballType", ball->ballType());
    w.field("functionType", ball->functionType());
    w.field("x", static_cast<double>(ball->getPositionX()));
    w.field("y", static_cast<double>(ball->getPositionY()));
    if (flight)
        w.field("flyAngle", static_cast<double>(ball->flyAngle()));
    w.endObject();
}

} // namespace

void Shooter::dumpState(oxakit::JsonWriter& w) const {
    // Takes the level manager's firing, combo and sweep values along with the shooter's own, so
    // the manager must exist when the dump is made. Each key has to be followed by exactly one
    // value, object or array.
    const LevelManager* manager = level_.get();
    w.beginObject();
    w.key("shooter").beginObject();
    w.field("x", static_cast<double>(getPositionX()));
    w.field("y", static_cast<double>(getPositionY()));
    w.field("rotation", static_cast<double>(getRotation()));
    w.field("canShoot", canShoot_);
    w.key("current");
    writeBall(w, currentBall_);
    w.key("next");
    writeBall(w, nextBall_);
    w.key("reserve");
    writeBall(w, reserveBall_);
    w.field("aimTime", static_cast<double>(aimTime_));
    w.field("arrowTimes", static_cast<double>(arrowTimes_));
    w.field("colorFilterOn", manager->colorRule.on);
    w.key("colorPresent").beginArray();
    for (bool present : manager->colorRule.present)
        w.value(present);
    w.endArray();
    w.endObject();

    w.key("flyingBalls").beginArray();
    for (const auto& ball : manager->flyingBalls)
        writeBall(w, ball, true);
    w.endArray();
    w.field("comboCount", manager->comboCount);
    w.field("maxCombo", manager->maxCombo);
    w.field("forceAttract", manager->forceAttract());
    w.key("attractedBalls").beginArray();
    // Attracted balls sit on the chain's curve, so their index there stands for their position.
    for (const auto& ball : manager->attractedBalls)
        w.value(ball->curveIndex());
    w.endArray();
    w.field("pushPairs", static_cast<int>(manager->pushPairs.size()));
    w.key("emitters").beginArray();
    for (const engine::ParticleSystem* emitter :
         {manager->firstEmitter.get(), manager->secondEmitter.get()}) {
        if (emitter == nullptr)
            continue;
        w.beginObject();
        // Missing emitters are left out, so the array has from zero to two entries; the tag, not
        // the place in the array, tells them apart.
        w.field("index", emitter->getTag());
        w.field("active", emitter->isActive());
        w.endObject();
    }
    w.endArray();
    w.field("levelCleared", manager->levelCleared);
    w.key("sweepSteps").beginArray();
    for (int steps : LevelManager::sweepSteps)
        w.value(steps);
    w.endArray();
    w.endObject();
}
