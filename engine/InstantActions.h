// Actions that act at once when reached: callbacks, visibility, placement, removal.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> callback);
    void update(float t) override;

  protected:
    std::function<void()> callback_;
};

// Calls back with the target node.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void update(float t) override;

  protected:
    std::function<void(Node*)> callback_;
};

// Calls back with `object`, which the action keeps alive until it is destroyed.
class CallFuncO : public ActionInstant {
  public:
    static CallFuncO* create(std::function<void(Ref*)> callback, Ref* object);
    void update(float t) override;

  protected:
    std::function<void(Ref*)> callback_;
    RefPtr<Ref> object_;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* reverse() const override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float t) override;

  protected:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

  protected:
    bool cleanup_ = true;
};

} // namespace engine
