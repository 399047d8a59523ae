// The scheduler: per-frame updates by priority and interval timers, for any Ref target.
// One step = Scheduler::update(dt): updates (priority ascending, equal priority in order of
// scheduling), then timers in order of scheduling. Changes made from inside a callback
// (schedule, unschedule, pause) take effect from the next step.
#pragma once

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Names one timer of a target: a member function `void T::fn(float)` or a string.
class TimerKey {
  public:
    template <class T> static TimerKey of(void (T::*fn)(float)) {
        static_assert(sizeof(fn) <= sizeof(std::array<unsigned char, 16>));
        TimerKey key;
        key.type_ = &typeid(T);
        std::memcpy(key.bytes_.data(), &fn, sizeof(fn));
        return key;
    }
    static TimerKey named(std::string name) {
        TimerKey key;
        key.name_ = std::move(name);
        return key;
    }

    bool operator==(const TimerKey& o) const {
        return type_ == o.type_ && bytes_ == o.bytes_ && name_ == o.name_;
    }
    std::size_t hash() const;

  private:
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 16> bytes_{};
    std::string name_;
};

class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // Reserved for the engine's own per-step work (the action manager runs first).
    static constexpr int kPrioritySystem = INT_MIN;
    // A timer fires when its accumulated time is within this much of its interval.
    static constexpr double kTolerance = 1e-6;

    Scheduler();
    ~Scheduler() override;

    // Advances one step of `dt` seconds (multiplied by the time scale).
    void update(float dt);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Interval timers. The timer fires on the step at which the time accumulated since it
    // was scheduled (or since it last fired) reaches `interval`, passing that accumulated
    // time as dt; the overshoot carries over; at most once per step; interval 0 = every step.
    // `delay` postpones the first firing; `repeat` counts the firings after the first.
    // Scheduling an existing (target, key) only changes its interval. `paused` is the
    // target's state when the scheduler does not know the target yet.
    void schedule(Callback callback, Ref* target, const TimerKey& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    template <class T>
    void schedule(void (T::*fn)(float), T* target, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0, bool paused = false) {
        schedule([target, fn](float dt) { (target->*fn)(dt); }, target, TimerKey::of(fn), interval, repeat,
                 delay, paused);
    }
    void unschedule(const TimerKey& key, const Ref* target);
    template <class T> void unschedule(void (T::*fn)(float), const T* target) {
        unschedule(TimerKey::of(fn), target);
    }
    bool isScheduled(const TimerKey& key, const Ref* target) const;

    // Per-step updates: called every step with the step's dt, lower priority first.
    // A target has at most one update; scheduling it again keeps the first one.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused = false);
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Every timer and the update of `target`, and what the scheduler knows of it.
    void unscheduleAllForTarget(const Ref* target);
    // Everything except the engine's own (kPrioritySystem) updates.
    void unscheduleAll();

    // A paused target's timers and update neither fire nor accumulate time.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Number of live timers (for statistics and tests).
    std::size_t timerCount() const;

  private:
    struct TargetState;
    struct Timer;
    struct UpdateEntry;
    struct TimerId {
        const Ref* target;
        TimerKey key;
        bool operator==(const TimerId&) const = default;
    };
    struct TimerIdHash {
        std::size_t operator()(const TimerId& id) const;
    };

    TargetState& stateFor(const Ref* target, bool paused);
    void releaseStateIfUnused(const Ref* target);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_; // sorted by (priority, order)
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<TimerId, Timer*, TimerIdHash> timerIndex_;
    std::unordered_map<const Ref*, UpdateEntry*> updateIndex_;
    std::unordered_map<const Ref*, std::unique_ptr<TargetState>> targets_;
    unsigned long long nextOrder_ = 0;
    float timeScale_ = 1;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace engine
