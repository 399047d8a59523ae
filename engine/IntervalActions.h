// The timed actions on one node: move, scale, rotate, fade, tint, and a plain delay.
// "To" actions read their start value from the target when they start; "By" actions add
// a delta and can be reversed.
#pragma once

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, const Vec2& position);
    Vec2 start_, end_;
};

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* reverse() const override;

  protected:
    bool init(float duration, const Vec2& delta);
    Vec2 start_, delta_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, float scaleX, float scaleY);
    Vec2 start_, end_;
};

// Multiplies the scale; the reverse divides it.
class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* reverse() const override;

  protected:
    bool init(float duration, float scaleX, float scaleY);
    Vec2 start_, factor_;
};

// Turns the short way round to `degrees` (clockwise positive).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, float degrees);
    float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* reverse() const override;

  protected:
    bool init(float duration, float deltaDegrees);
    float start_ = 0, delta_ = 0;
};

// Changes the target's own opacity (0..255) to a value.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, std::uint8_t opacity);
    std::uint8_t start_ = 255, end_ = 255;
};

// FadeTo 255; reverses to FadeOut.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FiniteTimeAction* reverse() const override;
};

// FadeTo 0; reverses to FadeIn.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FiniteTimeAction* reverse() const override;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    bool init(float duration, const Color3B& color);
    Color3B start_, end_;
};

// Waits; its reverse is another delay of the same length.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* reverse() const override;
};

} // namespace engine
