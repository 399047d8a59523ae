// Deterministic randomness for the recipes: a seeded generator and smooth gradient
// noise. Nothing here reads the clock, so every run draws the same pictures and sounds.
#pragma once

#include <cstdint>

namespace content {

// SplitMix64: small, fast, and the same sequence on every platform.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                     // [0, 1)
    double uniform(double lo, double hi); // [lo, hi)
    int range(int lo, int hi);            // lo .. hi inclusive
    double gaussian();                    // mean 0, deviation 1

  private:
    std::uint64_t state_;
};

// Seed mixed from a recipe name, so recipes never share streams by accident.
std::uint64_t seedFrom(const char* text, std::uint64_t salt = 0);

// Gradient noise in about -1 .. 1, smooth, with integer lattice `seed`.
double noise2(double x, double y, std::uint32_t seed);
double noise3(double x, double y, double z, std::uint32_t seed);

// Fractal sums of octaves (lacunarity 2, gain 0.5), normalised to about -1 .. 1.
double fbm2(double x, double y, int octaves, std::uint32_t seed);
double fbm3(double x, double y, double z, int octaves, std::uint32_t seed);

// Cellular noise: distances (in cell units) to the nearest and second-nearest of one
// jittered feature point per unit cell; f2 - f1 is small along the cell borders.
struct Cellular {
    double f1, f2;
    std::uint32_t id; // hash of the nearest point's cell, for per-cell variation
};
Cellular cellular2(double x, double y, std::uint32_t seed);

} // namespace content
