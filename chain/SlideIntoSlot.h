// The slide of a shot that has struck a chain into its slot there. The slot is reckoned from
// a chain ball (the struck ball or the one behind it) and rides along with it while the chain
// moves on underneath, so the shot ends beside the balls it hit even in the fast roll-in.
#pragma once

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "engine/Action.h"
#include "engine/RefPtr.h"

class SlideIntoSlot : public engine::ActionInterval {
  public:
    // Moves a Ball over `duration` seconds to the slot `offset` indices from `anchor` in
    // `chain`, keeping its curveIndex on the slot.
    static SlideIntoSlot* create(float duration, DLinkList* chain, Ball* anchor, int offset);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    // A step of the anchor larger than this is no motion of the chain (the ball has left it
    // and come back as a new one): the slot stays where it was.
    static constexpr int kLargestStep = 56;

  private:
    bool init(float duration, DLinkList* chain, Ball* anchor, int offset);
    // The slot's track index, following the anchor while it stays in the chain.
    int slot();

    engine::RefPtr<DLinkList> chain_;
    engine::RefPtr<Ball> anchor_;
    int offset_ = 0;
    int anchorIndex_ = 0;
    bool anchorLost_ = false;
    engine::Vec2 start_;
};
