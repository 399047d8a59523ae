// A small deterministic random source for visual effects (particles), separate from the
// game's own lrand48 stream so effects never change what the game draws.
#pragma once

#include <cstdint>

namespace engine {

class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed = 0x9e3779b97f4a7c15ull) { reseed(seed); }

    void reseed(std::uint64_t seed) { state_ = seed; }

    // splitmix64: fast, full-period, good enough for spray and sparkle.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

  private:
    std::uint64_t state_;
};

} // namespace engine
