// A flip-book for Animate: sprite frames, each shown for a number of delay units, the
// length of one unit, how many times the whole runs, and whether the sprite gets its
// original frame back at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
  public:
    static Animation* create();
    // Every frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    // Null frames are skipped.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    // The frame of that name from SpriteFrameCache; false (nothing added) when there is none.
    bool addSpriteFrameWithName(const std::string& frameName, float delayUnits = 1);
    // A whole picture file as one frame; false when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& file, float delayUnits = 1);

    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits;
    };
    const std::vector<Frame>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    float getTotalDelayUnits() const;
    // Seconds for one run through the frames.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

  private:
    Animation() = default;

    std::vector<Frame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
