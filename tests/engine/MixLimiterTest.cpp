// The mix's limiter: quiet sound back at full loudness, loud overlaps held under full scale
// without a clipped sample, and the gain back to full once the burst is over.
#include "engine/backend/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::MixLimiter;

// A stereo sine of `amplitude` (16-bit units) lasting `seconds`.
std::vector<int16_t> tone(float amplitude, float seconds, float hz = 440) {
    std::vector<int16_t> samples;
    for (int i = 0; i < static_cast<int>(seconds * 44100); ++i) {
        const auto v = static_cast<int16_t>(amplitude * std::sin(2 * 3.14159265f * hz * i / 44100.0f));
        samples.push_back(v);
        samples.push_back(v);
    }
    return samples;
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(MixLimiter, QuietSoundComesBackAtFullLoudness) {
    MixLimiter limiter;
    std::vector<int16_t> quiet = tone(4000, 0.1f); // one sound at half volume
    limiter.process(quiet.data(), static_cast<int>(quiet.size()));
    EXPECT_NEAR(peakOf(quiet), 8000, 10);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiter, LoudOverlapsStayUnderFullScaleAndTheGainRecovers) {
    MixLimiter limiter;
    // Three loud sounds at once, mixed at half volume: 1.35 of full scale after make-up.
    std::vector<int16_t> burst = tone(22000, 0.3f);
    limiter.process(burst.data(), static_cast<int>(burst.size()));
    EXPECT_LE(peakOf(burst), static_cast<int>(MixLimiter::kCeiling) + 1);
    EXPECT_GT(peakOf(burst), 25000) << "held down, not silenced";
    EXPECT_LT(limiter.gain(), 1.0f);

    std::vector<int16_t> after = tone(3000, 0.6f);
    limiter.process(after.data(), static_cast<int>(after.size()));
    EXPECT_GT(limiter.gain(), 0.99f) << "back to full gain";
}

} // namespace
