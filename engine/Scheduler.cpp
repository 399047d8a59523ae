// The scheduler. Entries live in vectors walked by index; during a step, removals only mark
// entries and additions wait in pending lists, and both are applied after the step.
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The shifted seed makes the result depend on the order in which parts are mixed in, so callers
// must combine them in a fixed order.
std::size_t combineHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Keeps the target alive while its callback runs (the callback may remove it from its parent).
class RetainDuringCall {
  public:
    explicit RetainDuringCall(Ref* target) : target_(target) {
        if (target_)
            target_->retain();
    }
    ~RetainDuringCall() {
        if (target_)
            target_->release();
    }
    RetainDuringCall(const RetainDuringCall&) = delete;
    RetainDuringCall& operator=(const RetainDuringCall&) = delete;

  private:
    Ref* target_;
};

} // namespace

std::size_t TimerKey::hash() const {
    std::uint64_t words[2];
    // Copying the bytes into integers avoids reading them through a pointer of the wrong type or
    // alignment; bytes_ must hold at least the 16 bytes taken here.
    std::memcpy(words, bytes_.data(), sizeof(words));
    std::size_t h = std::hash<const void*>()(type_);
    h = combineHash(h, std::hash<std::uint64_t>()(words[0]));
    h = combineHash(h, std::hash<std::uint64_t>()(words[1]));
    return name_.empty() ? h : combineHash(h, std::hash<std::string>()(name_));
}

// One record is shared by the timers and the update of a target, so pausing is a single flag.
// targets_ owns it through a unique_ptr, which keeps its address stable for the pointers held in
// the entries.
struct Scheduler::TargetState {
    bool paused = false;
    int users = 0;              // live timers and update of the target
    std::vector<Timer*> timers; // its live timers
};

struct Scheduler::Timer {
    TimerId id;
    Callback callback;
    Ref* target;
    // Valid only while the timer is live: removal may destroy the state, so `removed` has to be
    // tested before this is followed.
    TargetState* state;
    double interval;
    double delay;
    double elapsed = 0;
    bool waitingForDelay;
    // Firings after the first: 0 fires once, 2 fires three times, and kRepeatForever never runs
    // out.
    unsigned repeat;
    unsigned firings = 0;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Ref* target;
    Callback callback;
    int priority;
    unsigned long long order;
    TargetState* state;
    bool removed = false;
};

std::size_t Scheduler::TimerIdHash::operator()(const TimerId& id) const {
    return combineHash(std::hash<const void*>()(id.target), id.key.hash());
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// `paused` counts only when the target has no record yet; a known target keeps its current flag.
Scheduler::TargetState& Scheduler::stateFor(const Ref* target, bool paused) {
    auto& slot = targets_[target];
    if (!slot) {
        slot = std::make_unique<TargetState>();
        slot->paused = paused;
    }
    return *slot;
}

void Scheduler::releaseStateIfUnused(const Ref* target) {
    auto it = targets_.find(target);
    // A paused target is remembered so that what it schedules later starts paused too.
    if (it != targets_.end() && it->second->users == 0 && !it->second->paused)
        targets_.erase(it);
}

void Scheduler::schedule(Callback callback, Ref* target, const TimerKey& key, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!callback)
        return;
    TimerId id{target, key};
    // Scheduling a live key again changes only its interval. The new callback, repeat count and
    // delay are ignored, and the time already elapsed is kept.
    if (auto it = timerIndex_.find(id); it != timerIndex_.end()) {
        it->second->interval = std::max(0.0f, interval);
        return;
    }
    TargetState& state = stateFor(target, paused);
    ++state.users;
    // A positive delay replaces the first interval: delay 2 with interval 0.5 is first due after 2
    // seconds, then every 0.5. Negative values count as 0.
    auto timer =
        std::make_unique<Timer>(Timer{id, std::move(callback), target, &state, std::max(0.0f, interval),
                                      std::max(0.0f, delay), 0, delay > 0, repeat});
    // The index holds a plain pointer, which stays valid when the owning unique_ptr moves from the
    // pending list to the main one.
    timerIndex_.emplace(id, timer.get());
    state.timers.push_back(timer.get());
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

// The timer is only marked and stays in its list until compact(), so this may be called while the
// lists are being walked. Its key leaves the index at once and can be scheduled again. The state
// is updated before releaseStateIfUnused, which may destroy it.
void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed)
        return;
    timer->removed = true;
    timerIndex_.erase(timer->id);
    std::erase(timer->state->timers, timer);
    --timer->state->users;
    releaseStateIfUnused(timer->target);
    needsCompaction_ = true;
}

void Scheduler::unschedule(const TimerKey& key, const Ref* target) {
    auto it = timerIndex_.find(TimerId{target, key});
    if (it != timerIndex_.end())
        removeTimer(it->second);
}

bool Scheduler::isScheduled(const TimerKey& key, const Ref* target) const {
    return timerIndex_.count(TimerId{target, key}) != 0;
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    // Each target has at most one update; a second request is ignored, even with another priority
    // or callback.
    if (!callback || updateIndex_.count(target))
        return;
    TargetState& state = stateFor(target, paused);
    ++state.users;
    auto entry = std::make_unique<UpdateEntry>(
        UpdateEntry{target, std::move(callback), priority, nextOrder_++, &state});
    updateIndex_.emplace(target, entry.get());
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        // Lower priorities run first, and upper_bound places a new entry after its equals: adding
        // 0 to -1, 0, 0, 5 puts it just before the 5.
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                    [](int p, const auto& e) { return p < e->priority; });
        updates_.insert(pos, std::move(entry));
    }
}

void Scheduler::removeUpdate(UpdateEntry* entry) {
    if (entry->removed)
        return;
    entry->removed = true;
    updateIndex_.erase(entry->target);
    --entry->state->users;
    releaseStateIfUnused(entry->target);
    needsCompaction_ = true;
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end())
        removeUpdate(it->second);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return updateIndex_.count(target) != 0;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    auto state = targets_.find(target);
    if (state == targets_.end())
        return;
    // The copy is also needed because removeTimer erases from the very vector that would be
    // walked.
    std::vector<Timer*> timers = state->second->timers; // removal may drop the state
    for (Timer* timer : timers)
        removeTimer(timer);
    unscheduleUpdate(target);
    // Erased by key, since the iterator may already be invalid. This also forgets a paused flag,
    // which releaseStateIfUnused would have kept.
    targets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& timer : *list)
            removeTimer(timer.get());
    // Updates at kPrioritySystem survive, and their states with them, because their user count
    // stays above zero. Paused states without users are dropped below.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& entry : *list)
            if (entry->priority != kPrioritySystem)
                removeUpdate(entry.get());
    std::erase_if(targets_, [](const auto& kv) { return kv.second->users == 0; });
}

void Scheduler::pauseTarget(const Ref* target) {
    // An unknown target gets a record here, so whatever it schedules later starts paused.
    stateFor(target, true).paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    it->second->paused = false;
    releaseStateIfUnused(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

std::size_t Scheduler::timerCount() const {
    // Counts live timers, including those waiting in the pending list, but not removed ones still
    // awaiting compaction.
    return timerIndex_.size();
}

void Scheduler::update(float dt) {
    if (updating_) {
        std::fprintf(stderr, "engine: Scheduler::update called from inside a step; ignored\n");
        return;
    }
    dt *= timeScale_;
    compact(); // removals made since the last step
    // From here additions go to the pending lists, so callbacks can't reallocate the vectors under
    // the loops below.
    updating_ = true;

    for (const auto& entry : updates_) {
        // The flags are read just before each call, so a callback that removes or pauses a later
        // target takes effect within the same step.
        if (entry->removed || entry->state->paused)
            continue;
        RetainDuringCall hold(entry->target);
        entry->callback(dt);
    }

    for (const auto& owned : timers_) {
        Timer& timer = *owned;
        if (timer.removed || timer.state->paused)
            continue;
        timer.elapsed += dt;
        double due = timer.waitingForDelay ? timer.delay : timer.interval;
        if (timer.elapsed + kTolerance < due)
            continue;

        // The callback receives the whole time since the last count began, so this is read before
        // the subtraction. With interval 0.5 and 0.55 elapsed it gets 0.55, and 0.05 carries over.
        // A timer fires at most once a step: with 2.0 elapsed, 1.5 remains and is worked off in
        // later steps.
        float passed = static_cast<float>(timer.elapsed);
        // The overshoot carries over; an every-step timer just restarts its count.
        timer.elapsed = due > 0 ? timer.elapsed - due : 0;
        timer.waitingForDelay = false;
        ++timer.firings;
        // A last firing leaves the schedule before the call, so the callback may schedule
        // the same key afresh.
        bool last = timer.repeat != kRepeatForever && timer.firings > timer.repeat;
        // Removal only marks the entry, so the timer and its callback still exist for the call
        // below.
        if (last)
            removeTimer(&timer);
        RetainDuringCall hold(timer.target);
        timer.callback(passed);
    }

    updating_ = false;
    compact();
}

// Destroying a callback can destroy what it captured (a node, whose destructor unschedules
// its timers), so removed entries are collected first and destroyed once the lists are whole.
void Scheduler::compact() {
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    auto collect = [](auto& list, auto& dead) {
        for (auto& e : list)
            if (e->removed)
                dead.push_back(std::move(e));
        // Moving an entry out leaves a null pointer, and erasing the nulls keeps the remaining
        // entries in order.
        std::erase(list, nullptr);
    };
    if (needsCompaction_) {
        collect(timers_, deadTimers);
        collect(updates_, deadUpdates);
        // Cleared before the dead entries are destroyed at the end of the function, so removals
        // made by their destructors set it again for the next compaction.
        needsCompaction_ = false;
    }
    std::vector<std::unique_ptr<Timer>> newTimers;
    newTimers.swap(pendingTimers_);
    // An entry scheduled and removed within the same step goes straight to the dead list and never
    // runs.
    for (auto& timer : newTimers)
        (timer->removed ? deadTimers : timers_).push_back(std::move(timer));
    std::vector<std::unique_ptr<UpdateEntry>> newUpdates;
    newUpdates.swap(pendingUpdates_);
    for (auto& entry : newUpdates) {
        if (entry->removed) {
            deadUpdates.push_back(std::move(entry));
            continue;
        }
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                    [](int p, const auto& e) { return p < e->priority; });
        updates_.insert(pos, std::move(entry));
    }
}

} // namespace engine
