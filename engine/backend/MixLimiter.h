// The last stage of the sound mix: the player mixes every channel at half volume (so that
// overlapping sounds have room before the mixer's own hard clip), and this stage brings the
// mix back to full loudness while a peak limiter keeps it under full scale. The gain drops
// at once when a louder peak comes and recovers over about a tenth of a second, so a
// combo's burst of sounds is turned down smoothly instead of clipping.
#pragma once

#include <cstdint>

namespace engine {

class MixLimiter {
  public:
    // The gain that undoes the half volume of the channels.
    static constexpr float kMakeUp = 2.0f;
    // The highest output, a little under full scale.
    static constexpr float kCeiling = 0.9f * 32767.0f;

    explicit MixLimiter(int sampleRate = 44100, int channels = 2);

    // Processes interleaved 16-bit samples in place (`count` samples in all).
    void process(int16_t* samples, int count);
    float gain() const { return gain_; }

  private:
    int channels_;
    float release_; // share of the way back to full gain per frame
    float gain_ = 1.0f;
};

} // namespace engine
