// Animation: the frame list and its timing.
#include "engine/Animation.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

// Collects sprite frames with their delay units and sums the units, from which the length of one
// run follows. Frames given directly, by cached name or by picture file all pass through
// addSpriteFrame(), which drops nulls, so each stored entry has a frame.
Animation* Animation::create() {
    auto* animation = new Animation();
    return autoreleased(animation, true);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    // The frames above took the default of one unit, so three frames at 0.5 seconds make a run of
    // 1.5 seconds.
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame)
        frames_.push_back({frame, delayUnits});
}

bool Animation::addSpriteFrameWithName(const std::string& frameName, float delayUnits) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    // A name that was not found arrives here as null and is dropped, so only the return value
    // tells the caller.
    addSpriteFrame(frame, delayUnits);
    return frame != nullptr;
}

bool Animation::addSpriteFrameWithFileName(const std::string& file, float delayUnits) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture)
        return false;
    // The rectangle starts at the origin and spans the content size, so the frame covers the whole
    // texture.
    addSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())), delayUnits);
    return true;
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (const Frame& frame : frames_)
        units += frame.delayUnits;
    return units;
}

} // namespace engine
