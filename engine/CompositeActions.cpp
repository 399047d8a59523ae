// Sequence, Spawn, Repeat and RepeatForever. Parts are driven through update(t) from the
// composite's own clock, so the time one part overshoots goes to the next.
#include "engine/CompositeActions.h"

#include <algorithm>

namespace engine {

namespace {

// Builds larger actions out of smaller ones by translating the composite's time into each part's
// own fraction. Sequence, Spawn and Repeat drop or refuse null parts when created, then take each
// part through startWithTarget(), update() and stop() in that order, with flags and counters
// recording how far each has come. Their stop() therefore ends only parts still running, including
// the last one, which update() leaves open. RepeatForever has no total duration, so it steps its
// inner action directly and restarts it when done.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (FiniteTimeAction* a : actions)
        if (a)
            parts.emplace_back(a);
    return parts;
}

// Reverses each part, or gives an empty list if one cannot be reversed.
std::vector<FiniteTimeAction*> reversedParts(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& part : parts) {
        FiniteTimeAction* r = part->reverse();
        if (!r)
            return {};
        reversed.push_back(r);
    }
    return reversed;
}

constexpr double kTolerance = ActionInterval::kTolerance;

} // namespace

// ---- Sequence --------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleased(s, s->init(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_ = withoutNulls(actions);
    double total = 0;
    // Keeps running totals: durations 1, 2 and 0.5 give the ends 1, 3 and 3.5, the last being the
    // sequence's duration.
    for (const auto& part : parts_)
        ends_.push_back(total += part->getDuration());
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part starts here; update() starts each one when its time comes, so a part sees the target
    // as the earlier parts left it.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::startPart(std::size_t index) {
    parts_[index]->startWithTarget(target_);
    currentStarted_ = true;
}

void Sequence::update(float t) {
    if (parts_.empty())
        return;
    // With parts of 1 and 2 seconds, t = 0.5 is 1.5 seconds: the first part is finished and the
    // second gets (1.5 - 1) / 2 = 0.25.
    const double time = static_cast<double>(t) * getDuration();
    // Finish every part whose end has been reached; the last part is finished by stop().
    while (current_ + 1 < parts_.size() && time + kTolerance >= ends_[current_]) {
        // One long step can pass over a part that never ran. It is still started, brought to its
        // end and stopped, so its effect is not lost.
        if (!currentStarted_)
            startPart(current_);
        parts_[current_]->update(1);
        parts_[current_]->stop();
        currentStarted_ = false;
        ++current_;
    }
    // Remembered before starting, because an instant last part must be updated only on the call
    // that starts it, not on later ones.
    const bool justStarted = !currentStarted_;
    if (justStarted)
        startPart(current_);
    FiniteTimeAction* part = parts_[current_];
    const double start = current_ == 0 ? 0 : ends_[current_ - 1];
    if (part->getDuration() > 0)
        part->update(static_cast<float>((time - start) / part->getDuration()));
    else if (justStarted)
        part->update(1); // an instant last part runs once, when reached
}

void Sequence::stop() {
    // Ends the part in progress, whether the sequence ran out or was cut short. Parts not yet
    // reached were never started and get no stop().
    if (currentStarted_ && current_ < parts_.size())
        parts_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reversedParts(parts_);
    // reversedParts() gives an empty list on failure, but also for a sequence without parts, so
    // the sizes are compared.
    if (reversed.size() != parts_.size())
        return nullptr;
    // The order must flip along with the parts: A then B becomes reversed B, then reversed A.
    std::reverse(reversed.begin(), reversed.end());
    return Sequence::create(reversed);
}

// ---- Spawn -----------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleased(s, s->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    parts_ = withoutNulls(actions);
    float longest = 0;
    for (const auto& part : parts_)
        longest = std::max(longest, part->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per part, cleared on each start so that the spawn can run again. update() and
    // stop() index this list, so they need a start first.
    finished_.assign(parts_.size(), false);
    for (auto& part : parts_)
        part->startWithTarget(target);
}

void Spawn::update(float t) {
    // With parts of 1 and 3 seconds, t = 0.5 is 1.5 seconds: the first part is finished, and the
    // second gets 1.5 / 3 = 0.5.
    const double time = static_cast<double>(t) * getDuration();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* part = parts_[i];
        const double d = part->getDuration();
        // A part shorter than the spawn finishes at its own end; the longest ones follow t
        // (which an ease may carry past 1) and finish in stop().
        if (d <= 0 || (d < getDuration() && time + kTolerance >= d)) {
            part->update(1);
            part->stop();
            // From here on both update() and stop() pass this part over, so it is stopped once per
            // run.
            finished_[i] = true;
        } else {
            part->update(static_cast<float>(time / d));
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i])
            parts_[i]->stop();
    // Marking all parts finished keeps a repeated stop() from stopping them again.
    finished_.assign(parts_.size(), true);
    ActionInterval::stop();
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reversedParts(parts_);
    if (reversed.size() != parts_.size())
        return nullptr;
    return Spawn::create(reversed);
}

// ---- Repeat ----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    auto* r = new Repeat();
    return autoreleased(r, r->init(inner, times));
}

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
    if (!inner)
        return false;
    inner_ = inner;
    times_ = times;
    // A 2-second action repeated 3 times lasts 6 seconds.
    return initWithDuration(inner->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    const double d = inner_->getDuration();
    if (d <= 0) {
        // An instant inner action: all its runs happen when the repeat is reached.
        for (; completed_ < times_; ++completed_) {
            inner_->startWithTarget(target_);
            inner_->update(1);
            inner_->stop();
        }
        // completed_ now equals times_, so further updates in the same run do nothing.
        return;
    }
    const double time = static_cast<double>(t) * getDuration();
    // With d = 2 and 3 times, t = 0.75 is 4.5 seconds: two runs are finished and the third gets
    // (4.5 - 4) / 2 = 0.25. The last run is never finished in this loop; it stays open until
    // stop().
    while (completed_ + 1 < times_ && time + kTolerance >= (completed_ + 1) * d) {
        // The run in progress must not be started again, but runs passed over whole within one
        // step still need their start.
        if (!innerRunning_)
            inner_->startWithTarget(target_);
        inner_->update(1);
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    // Reached only when times_ is 0, since the loop above stops one short of times_; the inner
    // action then never starts.
    if (completed_ >= times_)
        return;
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->update(static_cast<float>((time - completed_ * d) / d));
}

void Repeat::stop() {
    if (innerRunning_)
        inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? Repeat::create(r, times_) : nullptr;
}

// ---- RepeatForever ---------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    auto* r = new RepeatForever();
    return autoreleased(r, r->init(inner));
}

bool RepeatForever::init(ActionInterval* inner) {
    if (!inner)
        return false;
    inner_ = inner;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone())
        return;
    // Taken before the restart, while the inner action still holds the finished run's time. If a
    // 1-second action has reached 1.25, the extra 0.25 goes into the next run, so the rhythm does
    // not drift.
    const double overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // At most one restart per step, so a zero-length inner action runs once per step.
    if (overshoot > kTolerance && inner_->getDuration() > 0)
        inner_->step(static_cast<float>(overshoot));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

} // namespace engine
