// Eases: wrap an interval action and reshape its progress curve. EaseElasticOut overshoots
// and settles; every ease maps 0 to 0 and 1 to 1 exactly.
#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }

  protected:
    bool initWithAction(ActionInterval* inner);
    // The reshaped progress for linear progress t.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// t^rate (EaseIn), t^(1/rate) (EaseOut), and the two halves joined (EaseInOut).
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseInOut : public ActionEase {
  public:
    static EaseInOut* create(ActionInterval* inner, float rate);

  protected:
    float ease(float t) const override;
    float rate_ = 2;
};

class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

// Pulls back a little before going (In) or runs past and comes back (Out).
class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

// A decaying spring; `period` (default 0.3) sets how fast it oscillates.
class EaseElasticOut : public ActionEase {
  public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

  protected:
    float ease(float t) const override;
    float period_ = 0.3f;
};

class EaseElasticIn : public ActionEase {
  public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);

  protected:
    float ease(float t) const override;
    float period_ = 0.3f;
};

class EaseBounceOut : public ActionEase {
  public:
    static EaseBounceOut* create(ActionInterval* inner);

  protected:
    float ease(float t) const override;
};

} // namespace engine
