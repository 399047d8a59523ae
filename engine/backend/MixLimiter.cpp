// MixLimiter: make-up gain and a peak limiter with instant attack and a smooth release.
#include "engine/backend/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// Scales the mix frame by frame: the loudest sample of a frame sets one gain for all its channels,
// which keeps the stereo balance, and the gain carries over from one call to the next.
constexpr float kReleaseSeconds = 0.1f;
}

// At 44100 Hz release_ is 1 - exp(-1 / 4410), about 0.00023 a frame. At least one channel is
// needed, or process() would not advance.
MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::process(int16_t* samples, int count) {
    for (int frame = 0; frame + channels_ <= count; frame += channels_) {
        int peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(static_cast<int>(samples[frame + c])));
        const float loud = static_cast<float>(peak) * kMakeUp;
        // A peak of 32767 gives loud 65534 and wanted 29490.3 / 65534 = 0.45; peaks up to 14745
        // need no cut.
        const float wanted = loud > kCeiling ? kCeiling / loud : 1.0f;
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        const float scale = kMakeUp * gain_;
        for (int c = 0; c < channels_; ++c) {
            const float out = std::clamp(static_cast<float>(samples[frame + c]) * scale, -kCeiling, kCeiling);
            samples[frame + c] = static_cast<int16_t>(std::lround(out));
        }
    }
}

} // namespace engine
