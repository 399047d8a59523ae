// Turns real elapsed time into a whole number of fixed simulation steps: an accumulator
// that catches up at most a few steps after a stall and drops the rest, so a slow frame
// never makes the next one slower.
#pragma once

namespace engine {

class FixedStepClock {
  public:
    explicit FixedStepClock(double stepSeconds = 1.0 / 60.0, int maxCatchUpSteps = 4)
        : step_(stepSeconds), maxSteps_(maxCatchUpSteps) {}

    // Adds real time that has passed and returns how many steps to run now (0..max).
    int advance(double elapsedSeconds) {
        if (elapsedSeconds > 0)
            accumulated_ += elapsedSeconds;
        // Half a microsecond of slack: a 60 Hz display's frame is a hair shorter than 1/60 s
        // on some clocks, and should still give exactly one step per frame.
        int steps = static_cast<int>((accumulated_ + 5e-7) / step_);
        if (steps > maxSteps_) {
            steps = maxSteps_;
            accumulated_ = 0; // a stall: forget the backlog instead of spiralling
        } else {
            accumulated_ -= steps * step_;
            if (accumulated_ < 0)
                accumulated_ = 0;
        }
        return steps;
    }

    // Forgets pending time, e.g. after the loop was paused in the background.
    void reset() { accumulated_ = 0; }

    double stepSeconds() const { return step_; }
    void setStepSeconds(double seconds) { step_ = seconds > 0 ? seconds : step_; }
    // Seconds until the next step is due (for sleeping when there is no vsync).
    double timeUntilNextStep() const { return accumulated_ >= step_ ? 0 : step_ - accumulated_; }

  private:
    double step_;
    int maxSteps_;
    double accumulated_ = 0;
};

} // namespace engine
