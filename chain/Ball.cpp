// The marble: kinds and pictures, rolling frames, placement on a track, the flight step,
// the explosion and the function-ball lifetime.
#include "chain/Ball.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "chain/DLinkList.h"
#include "chain/FunctionBallKinds.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "framework/OxaUtility.h"
#include "track/BallPalette.h"

// Carries a marble through its life: dressed by kind, moved along a curve by index or flown
// freely, then exploded, shrunk or let out of play. Two fields decide how it looks: ballType_ is
// the colour, and a functionType_ laid over it makes it a function ball for a while. Such a ball
// waits in checkBoundaryUpdate until it is well inside the view, then restoreBallTypeUpdate counts
// down and resetBallType dresses it in its colour again. What a level has to learn goes out
// through levelHooks, which may be unset.
static_assert(kBallPalette.size() == Ball::kColorCount && kFirstColourBallType == BallTypeColor1,
              "the palette has a row for each colour ball type");

namespace {

constexpr int kHaloZ = 300;
constexpr int kIconZ = 301;
constexpr float kBoundaryInset = 56;
constexpr float kPi = 3.1415926f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
}

// The rolling frames are looked up once; a frame missing from the atlas is asked for again
// next time rather than remembered as missing.
engine::SpriteFrame* rollingFrame(int colour, int frameIndex_) {
    static std::array<engine::RefPtr<engine::SpriteFrame>, Ball::kColorCount * Ball::kRollingFrameCount>
        frames;
    // Colours count from 1 and frames from 0, one row of frames per colour, so colour 2, frame 0
    // is the first slot of the second row.
    engine::RefPtr<engine::SpriteFrame>& slot = frames[(colour - 1) * Ball::kRollingFrameCount + frameIndex_];
    if (!slot)
        slot = frameNamed(Ball::rollingFrameName(colour, frameIndex_));
    return slot.get();
}

float drawUnit() {
    return Ball::levelHooks.uniformDraw ? Ball::levelHooks.uniformDraw()
                                        : oxakit::OxaUtility::uniformRandom();
}

} // namespace

BallLevelHooks Ball::levelHooks;

// ---- kinds ------------------------------------------------------------------------------

int Ball::getRandomBallType() {
    // A draw of exactly 1 would land one past the last colour; min folds it back.
    return std::min(BallTypeColor1 + static_cast<int>(drawUnit() * kColorCount),
                    static_cast<int>(BallTypeColor7));
}

int Ball::getRandomFunctionBallType() {
    float r = drawUnit();
    // A draw of 0.37 gives offset 3. A draw of 1 gives offset 10, which the next line limits to
    // the arrow.
    int type = BallTypePause + static_cast<int>(r * 10);
    return std::min(type, static_cast<int>(BallTypeArrow));
}

engine::Vec2 Ball::heading(float degrees) {
    return engine::Vec2::forAngle(degrees * kPi / 180);
}

bool Ball::isFunctionBall(int type) {
    return type >= BallTypePause && type <= BallTypeArrow;
}

bool Ball::isFunctionBall(const Ball* ball) {
    return ball != nullptr && isFunctionBall(ball->functionType_);
}

bool Ball::isColorBallType(int type) {
    return type >= BallTypeColor1 && type <= BallTypeColor7;
}

engine::Color3B Ball::getColor(int type) {
    if (isFunctionBall(type))
        return functionBallKind(type).tint;
    if (const BallPaint* paint = ballPaint(type))
        return {paint->base.r, paint->base.g, paint->base.b};
    return {100, 100, 100};
}

std::string Ball::rollingFrameName(int colour, int frameIndex_) {
    char name[24];
    // Frames count from 0 but the names from 1, in two digits: colour 3, frame 8 is "b0309.png"
    // and frame 9 is "b0310.png".
    if (frameIndex_ <= 8) {
        std::snprintf(name, sizeof name, "b0%d0%d.png", colour, frameIndex_ + 1);
    } else {
        std::snprintf(name, sizeof name, "b0%d%d.png", colour, frameIndex_ + 1);
    }
    return name;
}

std::string Ball::pictureName(int ballType_, int functionType_) {
    char name[32];
    if (isFunctionBall(functionType_)) {
        const FunctionBallKind& picture = functionBallKind(functionType_);
        // A function ball shows its colour only when its kind has coloured pictures and there is a
        // colour beneath. Otherwise the shared "fb" picture of the kind is used.
        if (picture.colourless || !isColorBallType(ballType_)) {
            std::snprintf(name, sizeof name, "fb%s.png", picture.pictureSuffix);
        } else {
            // Colour types lie just above 50, so type 53 gives "b03" and the suffix.
            std::snprintf(name, sizeof name, "b0%d%s.png", ballType_ - 50, picture.pictureSuffix);
        }
        return name;
    }
    if (ballType_ == BallTypeTail)
        return "balltail.png";
    if (isColorBallType(ballType_))
        return rollingFrameName(ballType_ - 50, 0);
    return "";
}

// ---- creation ---------------------------------------------------------------------------

Ball::Ball() : ballType_(getRandomBallType()) {
    setRotation(90);
}

// A function type is not stored here. The ball draws a random colour, which is what init dresses;
// functionType_ is set when initBallWithType is called with the function type.
Ball::Ball(int type) : ballType_(isFunctionBall(type) ? getRandomBallType() : type) {
    setRotation(90);
}

Ball* Ball::create() {
    auto* ball = new Ball();
    return engine::autoreleased(ball, ball->init());
}

Ball* Ball::createWithType(int type) {
    auto* ball = new Ball(type);
    return engine::autoreleased(ball, ball->init());
}

bool Ball::init() {
    if (!Sprite::init())
        return false;
    flyAngle_ = 0;
    flySpeed_ = kDefaultFlySpeed;
    alive_ = true;
    functionTime_ = 0;
    canRevert_ = true;
    fromStock_ = false;
    movingToMuzzle_ = false;
    atMuzzle_ = false;
    setAnchorPoint({0.5f, 0.5f});
    initBallWithType(ballType_);
    return true;
}

// A function type is laid over the colour, which stays in ballType_ for the way back. A colour
// type replaces ballType_ but leaves functionType_ alone, so a caller that wants a plain ball
// clears that first.
void Ball::initBallWithType(int type) {
    if (isFunctionBall(type)) {
        functionType_ = type;
        engine::Sprite* halo = engine::Sprite::createWithSpriteFrame(frameNamed("haloblue.png"));
        halo->setAnchorPoint({0.5f, 0.5f});
        halo->setPosition(28, 28);
        // One blink takes 1.5 seconds: half fading out, half dark, half fading in.
        halo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeOut::create(0.5f), engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f))));
        addChild(halo, kHaloZ, kHaloTag);
        const FunctionBallKind& picture = functionBallKind(type);
        // The icon starts at five times its size in the ball's own colour, shrinks to normal in
        // 1.5 seconds and removes itself. Without a colour there is nothing to tint, so none is
        // shown.
        if (ballType_ != BallTypeNone && picture.icon != nullptr) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrame(frameNamed(picture.icon));
            icon->setColor(getColor(ballType_));
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setPosition(29, 29);
            icon->setScale(5.0f);
            icon->runAction(
                engine::Sequence::create(engine::ScaleTo::create(1.5f, 1.0f), engine::RemoveSelf::create()));
            addChild(icon, kIconZ);
        }
        if (type == BallTypeArrow && ballType_ == BallTypeNone)
            removeChildByTag(kHaloTag);
    } else {
        ballType_ = type;
    }
    // Comes after both branches because the picture depends on both fields. If the atlas lacks the
    // frame, the ball keeps the picture it had.
    if (engine::SpriteFrame* frame = frameNamed(pictureName(ballType_, functionType_)))
        setDisplayFrame(frame);
    // Tests the field and not `type`, so a ball recoloured while it still has a function starts
    // its boundary watch again.
    if (isFunctionBall(functionType_))
        schedule(&Ball::checkBoundaryUpdate, 0);
}

void Ball::resetBallType(int type) {
    // The old actions, timers and children go first; otherwise a second halo would lie over the
    // first and an earlier countdown would run on.
    stopAllActions();
    unscheduleAllSelectors();
    removeAllChildren();
    initBallWithType(type);
}

void Ball::resetData() {
    setScale(1.0f);
    setOpacity(255);
    functionType_ = 0;
    canRevert_ = true;
    fromStock_ = false;
    atMuzzle_ = false;
    movingToMuzzle_ = false;
    stopAllActions();
    unscheduleAllSelectors();
}

// ---- on a track -------------------------------------------------------------------------

void Ball::setCurrentPositionInCurve(int index) {
    // The ball rolls as many frames as it moves curve points, so this needs the old curveIndex_:
    // from 10 to 13 is three frames on, from 13 to 12 one back.
    if (index > curveIndex_) {
        nextFrame(index - curveIndex_);
    } else if (index < curveIndex_) {
        previousFrame(curveIndex_ - index);
    }
    curveIndex_ = index;
    // Without a curve the index is still kept, but the ball stays where it is.
    if (chain_ == nullptr || chain_->curvePoints == nullptr)
        return;
    const CurvePoint& point = curvePointAt(*chain_->curvePoints, index);
    setPosition(point.position);
    setRotation(-point.angle);
    const bool covered =
        chain_->crossSections != nullptr &&
        isUnderCrossSection(std::span<const CrossSectionRange>(*chain_->crossSections), curveIndex_);
    const int z = covered ? stage::kCoveredBall : stage::kBall;
    // Set only on a change, since a ball changes layer just where it enters or leaves a covered
    // stretch.
    if (getZOrder() != z)
        setZOrder(z);
}

void Ball::nextFrame(int n) {
    // Only plain colour balls have rolling frames; a function ball or the tail keeps its single
    // picture.
    if (!isColorBallType(ballType_) || functionType_ != 0)
        return;
    frameIndex_ = (frameIndex_ + n) % frameCount_;
    showRollingFrame();
}

void Ball::previousFrame(int n) {
    if (!isColorBallType(ballType_) || functionType_ != 0)
        return;
    // C++ keeps the sign of a negative remainder, hence the second step. With 10 frames, going 5
    // back from frame 2 gives -3, then 7.
    frameIndex_ = ((frameIndex_ - n) % frameCount_ + frameCount_) % frameCount_;
    showRollingFrame();
}

void Ball::showRollingFrame() {
    if (engine::SpriteFrame* frame = rollingFrame(ballType_ - 50, frameIndex_))
        setDisplayFrame(frame);
}

// ---- in flight --------------------------------------------------------------------------

void Ball::update(float) {
    if (!alive_) {
        unscheduleUpdate();
        return;
    }
    const engine::Vec2 before = getPosition();
    // flySpeed_ is a distance per update, not per second; the elapsed time is not used.
    setPosition(before + heading(flyAngle_) * flySpeed_);
    if (auto* trail = dynamic_cast<engine::Node*>(getUserObject()))
        trail->setPosition(getPosition());
    // Tests the position before this step, so the ball is still moved across the edge and is ended
    // by the following update.
    if (before.x < kPlayLeft || before.x > kPlayRight || before.y < kPlayBottom || before.y > kPlayTop) {
        // Keeps the ball alive until the end of the block, even if the hook drops the last other
        // reference.
        engine::RefPtr<Ball> self(this);
        // Cleared before the hook runs, so an explode() called from there does nothing, and the
        // next update unschedules itself.
        alive_ = false;
        removeStreak();
        if (levelHooks.leftPlay)
            levelHooks.leftPlay(this);
    }
}

void Ball::removeStreak() {
    if (auto* trail = dynamic_cast<engine::Node*>(getUserObject())) {
        trail->removeFromParent();
        setUserObject(nullptr);
    }
}

// ---- leaving play -----------------------------------------------------------------------

void Ball::explode() {
    if (!alive_)
        return;
    alive_ = false;
    // removeFromParent or the burst hook may release the ball while this method is still using it.
    engine::RefPtr<Ball> self(this);
    engine::Node* parent = getParent();
    // A function ball goes without an effect and without the burst hook. A colour ball is not
    // removed here: it stays with its parent unless the hook takes it away.
    if (isFunctionBall(functionType_)) {
        removeFromParent();
        return;
    }
    if (parent != nullptr) {
        engine::Sprite* burst = engine::Sprite::createWithSpriteFrame(frameNamed("explode1.png"));
        burst->setPosition(getPosition());
        burst->setScale(2.0f);
        engine::Animation* animation = engine::Animation::create();
        for (int i = 1; i <= 4; ++i)
            animation->addSpriteFrameWithName("explode" + std::to_string(i) + ".png");
        animation->setDelayPerUnit(0.05f);
        burst->runAction(
            engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
        // Added to the parent and not to the ball, so that the effect plays on when the ball is
        // gone.
        parent->addChild(burst, stage::kPopup);

        engine::Node* shards = engine::Node::create();
        shards->setAnchorPoint({0.5f, 0.5f});
        // The fade runs on the holder, which has no picture of its own; the shards fade only
        // because opacity is passed down.
        shards->setCascadeOpacityEnabled(true);
        shards->setCascadeColorEnabled(true);
        const std::string shardName = "balltype/" + std::to_string(ballType_) + ".png";
        // Four corners and the centre. Scaling the holder to 2 also spreads the shards, from 8 to
        // 16 units off centre, in the 0.2 seconds the four burst frames take.
        for (engine::Vec2 offset : {engine::Vec2(8, 8), engine::Vec2(-8, 8), engine::Vec2(-8, -8),
                                    engine::Vec2(8, -8), engine::Vec2(0, 0)}) {
            engine::Sprite* shard = engine::Sprite::createWithSpriteFrame(frameNamed(shardName));
            shard->setPosition(offset);
            shards->addChild(shard);
        }
        shards->setPosition(getPosition());
        shards->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 2.0f)),
            engine::RemoveSelf::create()));
        parent->addChild(shards, stage::kPopup);
    }
    if (levelHooks.burst)
        levelHooks.burst(this);
}

void Ball::shrink() {
    // Re-dressed as a plain ball half-way, it would stop the shrink and stay on screen.
    canRevert_ = false;
    runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.01f),
        engine::CallFuncN::create([this](engine::Node* node) { shrinkCallback(node); })));
}

void Ball::shrinkCallback(engine::Node*) {
    removeFromParent();
}

// ---- function-ball lifetime -------------------------------------------------------------

void Ball::checkBoundaryUpdate(float) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 p = getPosition();
    // In a view 1280 wide starting at 0, x has to lie from 56 to 1224. The countdown starts only
    // then, so time spent outside the view does not count.
    if (p.x >= origin.x + kBoundaryInset && p.x <= origin.x + size.width - kBoundaryInset &&
        p.y >= origin.y + kBoundaryInset && p.y <= origin.y + size.height - kBoundaryInset) {
        unschedule(&Ball::checkBoundaryUpdate);
        schedule(&Ball::restoreBallTypeUpdate, 0);
    }
}

void Ball::restoreBallTypeUpdate(float dt) {
    functionTime_ += dt;
    // Once reverting is forbidden the countdown ends for good, unless the ball is dressed as a
    // function ball again.
    if (!canRevert_) {
        unschedule(&Ball::restoreBallTypeUpdate);
        return;
    }
    if (functionTime_ >= kRevertSeconds) {
        unschedule(&Ball::restoreBallTypeUpdate);
        functionTime_ = 0;
        // Has to be cleared before the reset, which would otherwise choose the function picture
        // again and restart the boundary watch.
        functionType_ = 0;
        resetBallType(ballType_);
    }
}
