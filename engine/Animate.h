// Plays an Animation on a Sprite: shows each frame for its share of the duration, loops
// as the animation says, and puts the original frame back at the end if asked to.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

  protected:
    bool init(Animation* animation);

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    std::vector<float> frameStarts_; // start of each frame as a fraction of one loop
    int shownFrame_ = -1;
    unsigned shownLoop_ = 0;
};

} // namespace engine
