// The slide of a shot into a slot that moves with its chain.
#include "chain/SlideIntoSlot.h"

#include <algorithm>
#include <cstdlib>

#include "track/CurvePoint.h"

// Blends a ball from its starting position toward a track point looked up afresh on each update.
// Creation records the anchor's track index, the start records the ball's position, and updates
// need both.
SlideIntoSlot* SlideIntoSlot::create(float duration, DLinkList* chain, Ball* anchor, int offset) {
    auto* action = new SlideIntoSlot();
    return engine::autoreleased(action, action->init(duration, chain, anchor, offset));
}

bool SlideIntoSlot::init(float duration, DLinkList* chain, Ball* anchor, int offset) {
    // An empty track would make the last index -1 and give the clamp in slot() reversed bounds.
    if (chain == nullptr || chain->curvePoints == nullptr || chain->curvePoints->empty() || anchor == nullptr)
        return false;
    chain_ = chain;
    anchor_ = anchor;
    offset_ = offset;
    anchorIndex_ = anchor->curveIndex();
    return initWithDuration(duration);
}

void SlideIntoSlot::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

int SlideIntoSlot::slot() {
    if (!anchorLost_) {
        const bool inChain = chain_->GetNode(anchor_) != nullptr;
        if (inChain && std::abs(anchor_->curveIndex() - anchorIndex_) <= kLargestStep) {
            anchorIndex_ = anchor_->curveIndex();
        } else {
            // The loss is final: even if the anchor rejoins the chain, the last accepted index
            // stays in use.
            anchorLost_ = true;
        }
    }
    const int last = static_cast<int>(chain_->curvePoints->size()) - 1;
    // Keeps the slot on the track: anchor index 3 with offset -56 gives -53, clamped to 0.
    return std::clamp(anchorIndex_ + offset_, 0, last);
}

void SlideIntoSlot::update(float t) {
    auto* ball = dynamic_cast<Ball*>(target_);
    if (ball == nullptr)
        return;
    const int index = slot();
    const CurvePoint& point = curvePointAt(*chain_->curvePoints, index);
    ball->setCurveIndex(index);
    ball->setRotation(90 - point.angle);
    // Since start_ stays fixed, t = 1 lands exactly on the slot's current point, however far it
    // has moved.
    ball->setPosition(engine::Vec2::lerp(start_, point.position, t));
}
