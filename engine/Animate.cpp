// Animate: picks the frame for the current time of the current loop.
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Animation.h"
#include "engine/Sprite.h"

namespace engine {

// Maps the time fraction of a running interval to a frame of the animation and shows it on the
// sprite. init() works out once where each frame starts within a loop and makes the duration cover
// all loops; update() searches that table and touches the sprite only when the frame or the loop
// changes. startWithTarget() has to come first, since it resets what counts as shown and saves the
// frame that stop() puts back.
Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    return autoreleased(a, a->init(animation));
}

Animate::~Animate() = default;

bool Animate::init(Animation* animation) {
    if (!animation)
        return false;
    animation_ = animation;
    const float totalUnits = animation->getTotalDelayUnits();
    float units = 0;
    for (const auto& frame : animation->getFrames()) {
        // Delay units 1, 2, 1 give the starts 0, 0.25 and 0.75. A total of zero puts each start at
        // 0 instead of dividing by zero.
        frameStarts_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame.delayUnits;
    }
    const unsigned loops = std::max(1u, animation->getLoops());
    return initWithDuration(animation->getDuration() * static_cast<float>(loops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so a restarted action sets its frame again on the first update.
    shownFrame_ = -1;
    shownLoop_ = 0;
    originalFrame_ = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        std::fprintf(stderr, "engine: Animate runs on sprites only; the target is not one\n");
        return;
    }
    if (animation_->getRestoreOriginalFrame())
        originalFrame_ = sprite->displayFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty())
        return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Position within the current loop; the end of the last loop shows the last frame. A
    // boundary reached up to kEdge early (float rounding of the step sums) counts as reached.
    constexpr float kEdge = 1e-4f;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    const float loopTime = clamped * static_cast<float>(loops);
    // With 2 loops, t = 0.5 gives loopTime 1 and so loop 1; the min keeps t = 1, where loopTime is
    // 2, in loop 1 as well.
    const unsigned loop = std::min(loops - 1, static_cast<unsigned>(loopTime + kEdge));
    // A loop counted as reached slightly early would give a tiny negative position, hence the max
    // with 0.
    const float within = clamped >= 1 ? 1 : std::max(0.0f, loopTime - static_cast<float>(loop));
    // Finds the first frame that starts later; the one before it is current. With starts 0, 0.25,
    // 0.75 and position 0.5 that is index 2, so frame 1 shows.
    auto next = std::upper_bound(frameStarts_.begin(), frameStarts_.end(), within + kEdge);
    const int index = std::max(0, static_cast<int>(next - frameStarts_.begin()) - 1);
    if (index == shownFrame_ && loop == shownLoop_)
        return;
    shownFrame_ = index;
    shownLoop_ = loop;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)].spriteFrame);
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setDisplayFrame(originalFrame_);
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

} // namespace engine
